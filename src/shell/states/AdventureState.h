/*
 * Declares a state carrying an episode and stage, with the base's empty steps.
 */
#pragma once
#include <cstdint>

#include "shell/states/ISceneState.h"

class AdventureState : public ISceneState {
public:
    AdventureState(SceneStateController* controller, int32_t InputEpisode, int32_t InputStages);

    int32_t episode = -1;
    int32_t stages = -1;
};
