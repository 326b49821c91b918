/*
 * Declares a state overriding begin, end and update, so none stays the base's no-op.
 */
#pragma once
#include "shell/states/ISceneState.h"

class BackpackPetsState : public ISceneState {
public:
    explicit BackpackPetsState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
    void StateEnd() override;
    void StateUpdate() override;
};
