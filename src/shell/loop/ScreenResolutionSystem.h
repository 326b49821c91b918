#pragma once

namespace engine {
class Component;
}

// Applies a screen resolution one frame later; nothing in the game calls it.
class ScreenResolutionSystem {
public:
    explicit ScreenResolutionSystem(engine::Component* host) : host_(host) {}
    void SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate);

private:
    engine::Component* host_;
};
