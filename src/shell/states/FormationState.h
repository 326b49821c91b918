/*
 * Declares a state holding an episode and stage, where -1 stands for none given.
 */
#pragma once
#include <cstdint>

#include "shell/states/ISceneState.h"

class FormationState : public ISceneState {
public:
    FormationState(SceneStateController* controller, int32_t InputEpisode, int32_t InputStages);

    int32_t episode = -1;
    int32_t stages = -1;
    bool isFromAdv = false;
};
