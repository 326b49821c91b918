/*
 * Turns, scales and moves a model by touch, and spins it until it is first touched. OnFrame runs
 * FingerHandling, which follows the single touch, casts a ray to see whether the press lands on a
 * "3D_Item", and calls TouchAction for a one-finger turn or a pinch. TouchUnlocked holds a gesture
 * together: once set, it lasts until no finger is down, even if the ray leaves the model. A large
 * enough last step then starts a roll, which OnFrame lets die down.
 */
#include "shell/widgets/QZVTouchManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/standins/Camera.h"

namespace QZV_Script {
namespace {
using engine::Vector2;
using engine::Vector3;

constexpr float kRadToDeg = 180.f / 3.14159265358979f;

// Euler angles (z, then x, then y) of the turn whose columns are the turned unit axes.
Vector3 EulerOf(Vector3 cx, Vector3 cy, Vector3 cz) {
    // With R = Ry Rx Rz: m12 = -sin x, m02 / m22 give y, m10 / m11 give z (m_rc: row r, column c).
    float sx = std::clamp(-cz.y, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(cz.x, cz.z);
        z = std::atan2(cx.y, cy.y);
    } else {
        // Near x = 90 or -90 degrees, y and z turn about the same line and cannot be told apart,
        // so z is fixed at 0 and y takes the whole turn.
        y = std::atan2(-cx.z, cx.x);
        z = 0.f;
    }
    return {x * kRadToDeg, y * kRadToDeg, z * kRadToDeg};
}
}  // namespace

QZVTouchManager* QZVTouchManager::self = nullptr;

void QZVTouchManager::RotateInWorld(engine::Object* object, Vector3 e) {
    Vector3 own = object->localAngles;
    // The object's own turn comes first and e second, so e acts about the outer axes, not the
    // object's. EulerOf reads the angles back from the turned axes: a quarter turn about y sends z
    // to (1, 0, 0), and atan2(1, 0) gives 90.
    auto turned = [&](Vector3 axis) { return engine::Camera::Rotate(e, engine::Camera::Rotate(own, axis)); };
    object->localAngles = EulerOf(turned({1.f, 0.f, 0.f}), turned({0.f, 1.f, 0.f}), turned({0.f, 0.f, 1.f}));
}

void QZVTouchManager::OnCreate() {
    self = this;
    myTrans = object();
    ori_Pos = object()->position();
    ori_Rot = object()->localAngles;
    ori_Sca = object()->localScale;
}

void QZVTouchManager::OnDestroy() {
    // A newer instance may have taken over self, and its pointer must outlast this one.
    if (self == this) self = nullptr;
}

void QZVTouchManager::ResetModel() {
    StartRolling = false;
    // The model's top object: its world position is its local one.
    myTrans->localPosition = ori_Pos;
    myTrans->localAngles = ori_Rot;
    myTrans->localScale = ori_Sca;
    Touchyet = false;
}

void QZVTouchManager::OnFrame() {
    if (!StartDetect) return;
    engine::Camera* camera = ModelCamera.get();
    if (camera == nullptr) return;
    // False comes only in the frame that ends a gesture, so a roll set up there first moves the
    // model a frame later.
    if (!FingerHandling()) return;
    float dt = world().clock().deltaTime();
    if (!Touchyet) RotateInWorld(myTrans, camera->up() * (dt * ShowRotateSpeed));
    if (StartRolling) {
        // The loss is per frame, not per second: 10, 9.8, 9.604, and about half after 34 frames.
        decrease_speed *= 0.98f;
        RotateInWorld(myTrans, camera->up() * (-Roll_Speed.x * dt * decrease_speed));
        RotateInWorld(myTrans, camera->right() * (Roll_Speed.y * dt * decrease_speed));
    } else {
        decrease_speed = 10.f;
    }
}

bool QZVTouchManager::FingerHandling() {
    engine::Input& input = world().input();
    int count = input.touchCount();
    // The last single touch and how far it went since the frame before.
    OneTouch_deltaPos = {};
    if (count == 1) {
        OneTouch = input.GetTouch(0);
        // The finger must be the one kept from before, otherwise the gap between two fingers would
        // count as movement.
        if (OneTouch.phase == engine::Input::TouchPhase::Moved && OneTouch.fingerId == OneTouch_keep.fingerId)
            OneTouch_deltaPos = OneTouch.position - OneTouch_keep.position;
        OneTouch_keep = OneTouch;
    }
    if (TouchUnlocked && count == 1) {
        StartRolling = false;
        if (OneTouch.phase == engine::Input::TouchPhase::Moved) {
            ++CL_Times;
            if (!(CurrentPoint == Vector2{})) LastPoint = CurrentPoint;
            CurrentPoint = OneTouch.position;
        }
    }
    if (TouchUnlocked && count == 0) {
        // After a single move LastPoint is still zero, and the step would be the whole screen
        // position, so no roll starts. Moves at x 100 and then 130 give a step of 30, which rolls
        // if LimitRotate is below 30.
        if (CL_Times != 1) {
            Vector2 step = CurrentPoint - LastPoint;
            if (step.x > LimitRotate || step.x < -LimitRotate || step.y > LimitRotate ||
                step.y < -LimitRotate) {
                Roll_Speed = step;
                StartRolling = true;
            }
        }
        TouchUnlocked = false;
        CurrentPoint = LastPoint = {};
        CL_Times = 0;
        return false;
    }
    engine::Camera* camera = ModelCamera.get();
    ray = camera->RayThroughScreen(input.pointerPosition());
    bool struck = engine::Physics::Raycast(ray, hit);
    if (struck && input.GetPointer()) {
        if (hit.object != nullptr && hit.object->HasTag("3D_Item")) {
            TouchUnlocked = true;
            Touchyet = true;
            TouchAction();
        }
    } else if (TouchUnlocked) {
        TouchAction();
    }
    return true;
}

void QZVTouchManager::TouchAction() {
    engine::Camera* camera = ModelCamera.get();
    int count = world().input().touchCount();
    if (count == 1) {
        RotateInWorld(myTrans, camera->up() * (-OneTouch_deltaPos.x * Sensitivity));
        RotateInWorld(myTrans, camera->right() * (OneTouch_deltaPos.y * Sensitivity));
    } else if (count == 2) {
        Pinch();
    }
}

void QZVTouchManager::Pinch() {
    engine::Input& input = world().input();
    newTouch1 = input.GetTouch(0);
    newTouch2 = input.GetTouch(1);
    // A newly placed second finger, or either finger standing still, only renews the reference
    // positions; scaling needs both to have moved.
    if (newTouch2.phase == engine::Input::TouchPhase::Began || newTouch1.position == oldTouch1.position ||
        newTouch2.position == oldTouch2.position) {
        oldTouch1 = newTouch1;
        oldTouch2 = newTouch2;
        return;
    }
    oldDistance = (oldTouch2.position - oldTouch1.position).magnitude();
    newDistance = (newTouch2.position - newTouch1.position).magnitude();
    offset = newDistance - oldDistance;
    // Fingers going from 200 to 250 apart with ScaleRate 1 add 0.5 to each axis.
    scaleFactor = offset / (ScaleRate * 100.f);
    myTranslocalScale = myTrans->localScale;
    Finalscale = myTranslocalScale + Vector3{scaleFactor, scaleFactor, scaleFactor};
    auto within = [this](float v) { return v >= ScaleMin && v < ScaleMax; };
    // All three axes must fit, ScaleMin included and ScaleMax not, or the scale stays as it is.
    if (within(Finalscale.x) && within(Finalscale.y) && within(Finalscale.z))
        myTrans->localScale = Finalscale;
    oldTouch1 = newTouch1;
    oldTouch2 = newTouch2;
    Vector2 pointer = input.pointerPosition();
    mousePos = {pointer.x, pointer.y, 0.f};
    Pos = ModelCamera->ScreenToWorld(mousePos);
    Pos.z = 0.f;
    myTrans->localPosition = Pos;
}

}  // namespace QZV_Script
