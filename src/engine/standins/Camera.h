#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

class RenderTexture;
class World;

// A camera over the whole screen. It looks along +z of its object's world turn (x right, y up,
// z forward; Euler angles in degrees applied z, then x, then y). World placement follows
// Object::position: parents' offsets and angles add up, scale does not apply.
// Cameras draw in order of depth, then creation. The main camera is the first active one tagged
// "MainCamera" in that order. A base camera keeps a stack of overlay cameras drawn after it.
class Camera : public Component {
public:
    enum class RenderType { Base, Overlay };
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view's height
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;
    RenderType renderType = RenderType::Base;
    // What the view is cleared to before anything is drawn.
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    // Where Render() draws; none: nowhere, as the headless screen is not drawn every frame.
    RenderTexture* targetTexture = nullptr;

    // Draws the camera's view into its target texture once; false (logged) with no target.
    bool Render();

    // The overlay cameras drawn after this one, in order; destroyed ones drop out.
    std::vector<Camera*> cameraStack() const;
    void AddToStack(Camera* overlay);
    void ClearStack() { stack_.clear(); }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Vector3 forward() const;
    Vector3 up() const;
    Vector3 right() const;
    Vector3 eulerAngles() const;

    // Screen pixels (origin bottom left) to a ray from the camera; a screen point with z, the
    // distance along the view, to the world; a world point to screen pixels with z the distance.
    Ray RayThroughScreen(Vector2 screen) const;
    Vector3 ScreenToWorld(Vector3 screen) const;
    Vector3 WorldToScreen(Vector3 world) const;

    // Screen pixels (origin bottom left) that hold a world box around its centre, and the
    // centre's distance along the view.
    struct ScreenBounds {
        float x = 0.f, y = 0.f, width = 0.f, height = 0.f, depth = 0.f;
    };
    // None when a corner lies behind the camera or the whole box is off the screen.
    std::optional<ScreenBounds> BoundsOnScreen(Vector3 center, Vector3 size) const;

    // The build index of the scene that holds the camera; -1 when it survives scene loads
    // (or belongs to no loaded scene).
    int sceneBuildIndex() const;

    static Camera* main();
    static Camera* main(World& world);
    // Active, enabled cameras in draw order.
    static std::vector<Camera*> allCameras(World& world);

    // Turns a vector by Euler angles (degrees), z then x then y.
    static Vector3 Rotate(Vector3 eulerDegrees, Vector3 v);
    // Euler angles (degrees, no roll) that turn +z to the direction; zero for a zero direction.
    static Vector3 LookRotation(Vector3 direction);

private:
    std::vector<Ref<Camera>> stack_;
};

}  // namespace engine
