#pragma once
#include "shell/states/ISceneState.h"

// The customer-service scene's state; it forwards its steps to the scene's manager. Nothing builds
// it until the scene has a state type, a scene name and a route.
class CustomerServiceState : public ISceneState {
public:
    explicit CustomerServiceState(SceneStateController* Controller) : ISceneState(Controller) {}
    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override;
};
