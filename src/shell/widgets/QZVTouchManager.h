#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/platform/Input.h"
#include "engine/standins/Physics.h"

namespace engine {
class Camera;
}

namespace QZV_Script {

// Turns and zooms a 3D model by touch: one finger drags it round, a flick leaves it spinning and
// slowing, two fingers pinch its scale within limits; untouched, it turns slowly on its own.
class QZVTouchManager : public engine::Component {
public:
    using Touch = engine::Input::Touch;

    engine::Ref<engine::Camera> ModelCamera;
    float ShowRotateSpeed = 15.f;
    float Sensitivity = 0.5f;
    float ScaleRate = 1.f;
    float LimitRotate = 20.f;
    float ScaleMin = 1.f;
    float ScaleMax = 4.f;

    engine::Vector3 ori_Pos, ori_Rot, ori_Sca;
    engine::Vector2 CurrentPoint, LastPoint;
    engine::Vector2 Roll_Speed;
    float decrease_speed = 10.f;
    bool TouchUnlocked = false;
    bool StartRolling = false;
    bool StartDetect = false;
    engine::Ray ray;
    engine::RaycastHit hit;
    bool Touchyet = false;
    Touch OneTouch_keep, OneTouch;
    engine::Vector2 OneTouch_deltaPos;
    engine::Vector3 mousePos, Pos;
    Touch newTouch1, newTouch2, oldTouch1, oldTouch2, EmptyTouch;
    float oldDistance = 0.f, newDistance = 0.f, offset = 0.f, scaleFactor = 0.f;
    engine::Vector3 myTranslocalScale, Finalscale;
    engine::Object* myTrans = nullptr;
    int CL_Times = 0;

    static QZVTouchManager* self;

    void StartDisplay() { StartDetect = true; }
    void EndDisplay() { StartDetect = false; }
    void ResetModel();

    // Turns an object in world space by Euler angles (degrees, z then x then y) after its own turn.
    static void RotateInWorld(engine::Object* object, engine::Vector3 eulerDegrees);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    // False when the frame ends with the finger handling (a drag has just been let go).
    bool FingerHandling();
    void TouchAction();
    void Pinch();
};

}  // namespace QZV_Script
