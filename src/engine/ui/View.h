#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A panel that shows and hides through the canvas group on its object (added when missing).
// Show activates the object, makes the group take presses and fades it in (from 0 when the
// object was inactive); Hide stops it taking presses at once, fades it out and then deactivates
// the object. Unanimated, both happen at once. A new Show or Hide replaces a running one.
// With showScaleFrom other than 1, showing also grows the object from that scale (out-back).
class View : public Component {
public:
    float showSeconds = 0.25f;
    float hideSeconds = 0.2f;
    float showScaleFrom = 1.f;
    UiEvent<> onShown;   // when Show is called
    UiEvent<> onHidden;  // when a hide has finished

    void Show(bool animated = true);
    void Hide(bool animated = true);
    void Toggle(bool animated = true);
    // Shown since the last Show, or (before any) active with a visible group.
    bool isShown() const;
    CanvasGroup* group();

private:
    void FinishHide();
    std::optional<bool> shown_;
    Tween tween_;
};

}  // namespace engine
