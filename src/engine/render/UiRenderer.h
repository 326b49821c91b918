#pragma once

namespace engine {

class Camera;
class RenderTexture;
class World;

// Draws what a player would see into an off-screen image, headless: the camera's clear colour;
// through the camera, the 3D world farthest first (each MeshRenderer as a flat box at its
// projected place and size, in its colour times its material's "_BaseColor", named by its mesh
// and "_BaseMap"; each SpriteRenderer as a flat named tile, a masked one cut to the sprite masks
// or out of them), then the world's TextMesh labels at their screen points; then the active root
// canvases bottom first (sorting order), each visible image as a rectangle of its colour (a
// sprite as a neutral tile tinted by it, its name small in a corner, as sprites carry no picture
// here), each label's text in a real font with its rich-text tags drawn as styling, canvas-group
// alpha multiplied down, and a scroll view's content clipped to its viewport. A widget that takes
// no presses is drawn greyed. Hidden popups are left out. Screen pixels scale to the target's
// size. Rotation is not applied, as in the UI model's placement.
class UiRenderer {
public:
    // Latin from the first, Chinese (simplified and traditional) from the second.
    static constexpr const char* kFontFamily = "DejaVu Sans,WenQuanYi Micro Hei";

    struct Stats {
        int labels = 0;         // labels drawn with some text
        int missingGlyphs = 0;  // characters no font has, drawn as boxes
    };

    // False (logged) when the target is empty or the drawing surface fails.
    static bool Render(World& world, const Camera& camera, RenderTexture& target, Stats* stats = nullptr);
    // The screen: the clear colour of the first camera in draw order (black with none), the 3D
    // objects through the main camera.
    static bool RenderScreen(World& world, RenderTexture& target, Stats* stats = nullptr);
};

}  // namespace engine
