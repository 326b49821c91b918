/*
 * A scene state that overrides begin and leaves update inherited.
 */
#pragma once
#include "core/ISceneState.h"

class CommunityState : public ISceneState {
public:
    explicit CommunityState(SceneStateController* controller) : ISceneState(controller) { }
    void StateBegin() override;
};
