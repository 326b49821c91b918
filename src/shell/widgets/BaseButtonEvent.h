#pragma once
#include <memory>

#include "shell/ui/UIEventManager.h"

class SceneStateController;

// Base of the plain objects that bind a scene's buttons to views, popups and actions.
class BaseButtonEvent {
public:
    explicit BaseButtonEvent(SceneStateController* Controller);
    virtual ~BaseButtonEvent() = default;

    virtual void StateBegin() {}
    virtual void StateEnd() {}
    virtual void StateUpdate() {}

    SceneStateController* sceneStateController = nullptr;
    std::unique_ptr<UIEventManager> uIEventManager;
};
