/*
 * Declares a state overriding begin alone; other steps stay empty.
 */
#pragma once
#include "shell/states/ISceneState.h"

class CampWebState : public ISceneState {
public:
    explicit CampWebState(SceneStateController* controller) : ISceneState(controller) {}
    void StateBegin() override;
};
