#pragma once
#include <functional>

#include "shell/widgets/BaseButtonEvent.h"

namespace engine {
class Button;
class Popup;
class View;
}  // namespace engine

// Binds buttons to showing, hiding or toggling views and popups (animated), or to an action. Each
// binding adds one click listener and keeps those already there.
class ButtonEventWatchMenu : public BaseButtonEvent {
public:
    explicit ButtonEventWatchMenu(SceneStateController* Controller) : BaseButtonEvent(Controller) {}

    void StateBegin() override {}
    void StateEnd() override {}
    void StateUpdate() override {}

    void AddSwitchSceneState(engine::Button* button, std::function<void()> action);
    void AddShowView(engine::Button* button, engine::View* view);
    void AddHideView(engine::Button* button, engine::View* view);
    void AddToggleView(engine::Button* button, engine::View* view);
    void AddShowPopup(engine::Button* button, engine::Popup* popup);
    void AddHidePopup(engine::Button* button, engine::Popup* popup);
};
