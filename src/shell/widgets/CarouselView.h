#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiRect;
}

// A row of items (the children with a rectangle) that the player swipes through one at a time.
// The current item is scaled to 1.3 and is the only interactable one. The row follows the finger
// while it is down and eases to the current item after a move. Item i stands at
// x = screenPosition + (image_width + contentOffset) * i, y = 0.
class CarouselView : public engine::Component {
public:
    static constexpr float kEaseSeconds = 0.333f;
    static constexpr float kRestyleSeconds = 0.2f;
    static constexpr float kCurrentScale = 1.3f;

    std::vector<engine::Ref<engine::UiRect>> Contents;
    engine::Ref<engine::UiRect> view_window;
    bool canSwipe = false;
    float image_width = 0.f;
    float lerpTimer = 0.f;
    float lerpPosition = 0.f;
    float mousePositionStartX = 0.f;
    float mousePositionEndX = 0.f;
    float dragAmount = 0.f;
    float screenPosition = 0.f;
    float lastScreenPosition = 0.f;
    float contentOffset = 30.f;
    int swipeThrustHold = 30;
    int current_index = 0;
    bool canUpdate = false;

    void Setup();
    void GoToIndexSmooth(int value);
    void GoToIndex(int value);
    void GoNextContent() { GoToIndexSmooth(current_index + 1); }
    void GoPreContent() { GoToIndexSmooth(current_index - 1); }
    int GetIndex() const { return current_index; }
    // Empties the carousel and destroys every item; Setup must run again before it works.
    void ClearObject();

protected:
    void OnCreate() override { Setup(); }
    void OnFrame() override;

private:
    float Spacing() const { return image_width + contentOffset; }
    bool InRange(int value) const { return value >= 0 && value < static_cast<int>(Contents.size()); }
    void Restyle();
    void PlaceItems();
    void SettleSwipe();
};
