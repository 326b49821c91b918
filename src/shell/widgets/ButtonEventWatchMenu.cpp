/*
 * Attaches click listeners that show, hide or toggle a view or popup, or run a given action. The
 * view and popup methods go through Bind, which checks both pointers, keeps a handle to the target
 * and passes it to the caller's small function. AddSwitchSceneState has no target object and does
 * its own check.
 */
#include "shell/widgets/ButtonEventWatchMenu.h"

#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "engine/popups/Popup.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"

namespace {
// The target is held by handle: a view destroyed before the click is skipped.
template <class T, class Act>
void Bind(const char* what, engine::Button* button, T* target, Act act) {
    // A null here is logged under the caller's name and leaves the button without this listener.
    if (button == nullptr || target == nullptr) {
        engine::Log::Error(std::string("ButtonEventWatchMenu.") + what + ": no button or no target");
        return;
    }
    engine::Ref<T> ref(target);
    button->onClick.AddListener([ref, act] {
        if (T* t = ref.get()) act(t);
    });
}
}  // namespace

void ButtonEventWatchMenu::AddSwitchSceneState(engine::Button* button, std::function<void()> action) {
    if (button == nullptr) {
        engine::Log::Error("ButtonEventWatchMenu.AddSwitchSceneState: no button");
        return;
    }
    button->onClick.AddListener([action = std::move(action)] {
        // Calling an empty std::function throws, so with no action set the click does nothing.
        if (action) action();
    });
}

void ButtonEventWatchMenu::AddShowView(engine::Button* button, engine::View* view) {
    Bind("AddShowView", button, view, [](engine::View* v) { v->Show(true); });
}

void ButtonEventWatchMenu::AddHideView(engine::Button* button, engine::View* view) {
    Bind("AddHideView", button, view, [](engine::View* v) { v->Hide(true); });
}

void ButtonEventWatchMenu::AddToggleView(engine::Button* button, engine::View* view) {
    Bind("AddToggleView", button, view, [](engine::View* v) { v->Toggle(true); });
}

void ButtonEventWatchMenu::AddShowPopup(engine::Button* button, engine::Popup* popup) {
    Bind("AddShowPopup", button, popup, [](engine::Popup* p) { p->Show(true); });
}

void ButtonEventWatchMenu::AddHidePopup(engine::Button* button, engine::Popup* popup) {
    Bind("AddHidePopup", button, popup, [](engine::Popup* p) { p->Hide(true); });
}
