#pragma once

namespace engine {

class Camera;
class RenderTexture;
class World;

// Draws what a player would see of the UI model into an off-screen image, headless: the
// camera's clear colour, then the active root canvases bottom first (sorting order), each
// visible image as a rectangle of its colour (a sprite's name written in it, as sprites carry no
// picture here), each label's text in a real font, canvas-group alpha multiplied down, and a
// scroll view's content clipped to its viewport. Hidden popups are left out. Screen pixels
// scale to the target's size. Rotation is not applied, as in the UI model's placement.
class UiRenderer {
public:
    static constexpr const char* kFontFamily = "DejaVu Sans";

    // False (logged) when the target is empty or the drawing surface fails.
    static bool Render(World& world, const Camera& camera, RenderTexture& target);
    // The screen: the clear colour of the first camera in draw order (black with none).
    static bool RenderScreen(World& world, RenderTexture& target);
};

}  // namespace engine
