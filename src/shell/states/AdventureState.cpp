/*
 * Stores the requested episode and stage; adds no step behaviour.
 */
#include "shell/states/AdventureState.h"

AdventureState::AdventureState(SceneStateController* controller, int32_t InputEpisode, int32_t InputStages)
    : ISceneState(controller), episode(InputEpisode), stages(InputStages) {}
