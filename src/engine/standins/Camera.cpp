/*
 * Converts between screen pixels and world space, and finds and orders the live cameras. The
 * conversions share one basis: forward, right and up each turn a unit axis by the summed Euler
 * angles of the object and its parents. RayThroughScreen, ScreenToWorld and WorldToScreen must
 * keep the same scaling of that basis, or a point would not map back to its own pixel. The order
 * set by allCameras decides which camera main returns.
 */
#include "engine/standins/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/UiRenderer.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}

// Angles (0, 90, 0) take +z to (1, 0, 0), so a positive yaw turns right; (90, 0, 0) takes it to
// (0, -1, 0), so a positive pitch looks down.
Vector3 Camera::Rotate(Vector3 e, Vector3 v) {
    float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    Vector3 a{v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};  // about z
    Vector3 b{a.x, a.y * cx - a.z * sx, a.y * sx + a.z * cx};  // about x
    return {b.x * cy + b.z * sy, b.y, -b.x * sy + b.z * cy};   // about y
}

Vector3 Camera::LookRotation(Vector3 d) {
    float length = d.magnitude();
    // Written as a negated comparison so that a NaN length is caught too.
    if (!(length > 1e-6f) || !std::isfinite(length)) return {};
    // Negated because a positive pitch looks down. The clamp stops rounding from pushing the ratio
    // past 1, where asin gives NaN. Straight up, (0, 1, 0), gives pitch -90 and yaw 0.
    float pitch = -std::asin(std::clamp(d.y / length, -1.f, 1.f));
    float yaw = std::atan2(d.x, d.z);
    return {pitch / kDegToRad, yaw / kDegToRad, 0.f};
}

std::vector<Camera*> Camera::cameraStack() const {
    std::vector<Camera*> out;
    for (auto& r : stack_) {
        if (Camera* c = r.get()) out.push_back(c);
    }
    return out;
}

void Camera::AddToStack(Camera* overlay) {
    // Null and the camera itself are ignored, but duplicates are not: a camera added twice is
    // listed twice.
    if (overlay != nullptr && overlay != this) stack_.emplace_back(overlay);
}

bool Camera::Render() {
    if (targetTexture == nullptr) {
        Log::Error("Camera.Render: " + object()->name() + " has no target texture");
        return false;
    }
    return UiRenderer::Render(world(), *this, *targetTexture);
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// Angles are added component by component up the parent chain: a parent at yaw 30 and a child at
// yaw 15 give 45.
Vector3 Camera::eulerAngles() const {
    Vector3 sum;
    for (const Object* o = object(); o != nullptr; o = o->parent()) sum = sum + o->localAngles;
    return sum;
}

Vector3 Camera::forward() const { return Rotate(eulerAngles(), {0.f, 0.f, 1.f}); }
Vector3 Camera::up() const { return Rotate(eulerAngles(), {0.f, 1.f, 0.f}); }
Vector3 Camera::right() const { return Rotate(eulerAngles(), {1.f, 0.f, 0.f}); }

Ray Camera::RayThroughScreen(Vector2 screen) const {
    // Maps the screen to -1..1 with 0 in the middle: on a screen 1000 pixels wide, x = 750 gives
    // 0.5.
    float nx = 2.f * screen.x / static_cast<float>(pixelWidth()) - 1.f;
    float ny = 2.f * screen.y / static_cast<float>(pixelHeight()) - 1.f;
    Vector3 pos = object()->position();
    if (orthographic) {
        Vector3 origin = pos + right() * (nx * orthographicSize * aspect()) + up() * (ny * orthographicSize);
        return {origin, forward()};
    }
    // Half the view's height at distance 1: a field of view of 60 degrees gives tan(30°), about
    // 0.577.
    float t = std::tan(fieldOfView * 0.5f * kDegToRad);
    Vector3 dir = forward() + right() * (nx * t * aspect()) + up() * (ny * t);
    return {pos, dir.normalized()};
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const {
    float nx = 2.f * screen.x / static_cast<float>(pixelWidth()) - 1.f;
    float ny = 2.f * screen.y / static_cast<float>(pixelHeight()) - 1.f;
    Vector3 pos = object()->position();
    if (orthographic) {
        return pos + right() * (nx * orthographicSize * aspect()) + up() * (ny * orthographicSize) +
               forward() * screen.z;
    }
    float t = std::tan(fieldOfView * 0.5f * kDegToRad);
    Vector3 dir = forward() + right() * (nx * t * aspect()) + up() * (ny * t);
    // The direction is left unnormalised on purpose: its forward part is 1, so screen.z measures
    // depth along the view, not the length of the slanted line. WorldToScreen returns the same
    // measure.
    return pos + dir * screen.z;
}

Vector3 Camera::WorldToScreen(Vector3 world) const {
    Vector3 v = world - object()->position();
    float z = Vector3::Dot(v, forward());
    float x = Vector3::Dot(v, right());
    float y = Vector3::Dot(v, up());
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = orthographicSize * aspect();
    } else {
        float t = std::tan(fieldOfView * 0.5f * kDegToRad);
        // Keeps the sign of z, so a point behind the camera comes out mirrored and callers need
        // the returned z to tell. Only a depth near zero is replaced, to avoid dividing by zero.
        float depthAbs = std::abs(z) > 1e-6f ? z : 1e-6f;
        halfH = depthAbs * t;
        halfW = halfH * aspect();
    }
    // A point at x = 0 lands at half the screen's width, and one at x = halfW at the full width.
    // Points outside the view give pixels beyond the screen, as nothing is clamped.
    float sx = (x / halfW + 1.f) * 0.5f * static_cast<float>(pixelWidth());
    float sy = (y / halfH + 1.f) * 0.5f * static_cast<float>(pixelHeight());
    return {sx, sy, z};
}

std::optional<Camera::ScreenBounds> Camera::BoundsOnScreen(Vector3 center, Vector3 size) const {
    Vector3 h = size * 0.5f;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    // The three low bits of k pick the side on x, y and z: k = 5 is the corner at +x, -y, +z.
    for (int k = 0; k < 8; ++k) {
        Vector3 corner{center.x + ((k & 1) ? h.x : -h.x), center.y + ((k & 2) ? h.y : -h.y),
                       center.z + ((k & 4) ? h.z : -h.z)};
        Vector3 s = WorldToScreen(corner);
        // One corner at or before the near plane drops the whole box, since dividing by such a
        // depth would distort the rectangle. An orthographic view does not divide by depth, so it
        // skips the test.
        if (!orthographic && s.z <= nearClipPlane) return std::nullopt;
        minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
    }
    const auto w = static_cast<float>(pixelWidth()), hgt = static_cast<float>(pixelHeight());
    if (minX > w || minY > hgt || maxX < 0.f || maxY < 0.f) return std::nullopt;
    // The rectangle is not clipped to the screen: a box half off the left edge has a negative x.
    return ScreenBounds{minX, minY, maxX - minX, maxY - minY, WorldToScreen(center).z};
}

int Camera::sceneBuildIndex() const {
    int handle = object()->scene();
    const SceneInfo& active = world().scenes().activeScene();
    // Only the active scene is compared, so a camera whose scene handle differs from it gives -1.
    if (handle == Object::kPersistentScene || !active.IsValid() || handle != active.handle) return -1;
    return active.buildIndex;
}

std::vector<Camera*> Camera::allCameras(World& world) {
    std::vector<Camera*> out;
    for (Camera* c : world.FindAllComponents<Camera>()) {
        if (c->isLive()) out.push_back(c);
    }
    // The sort must be stable: cameras of equal depth keep the order in which the world lists
    // them.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main(World& world) {
    for (Camera* c : allCameras(world)) {
        if (c->object()->HasTag(kMainCameraTag)) return c;
    }
    return nullptr;
}

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    return w ? main(*w) : nullptr;
}

}  // namespace engine
