/*
 * Stores the given controller pointer and creates a UIEventManager of its own.
 */
#include "shell/widgets/BaseButtonEvent.h"

BaseButtonEvent::BaseButtonEvent(SceneStateController* Controller)
    : sceneStateController(Controller), uIEventManager(std::make_unique<UIEventManager>()) {}
