/*
 * Stores episode and stage and derives isFromAdv from them.
 */
#include "shell/states/FormationState.h"

FormationState::FormationState(SceneStateController* controller, int32_t InputEpisode, int32_t InputStages)
    : ISceneState(controller),
      episode(InputEpisode),
      stages(InputStages),
      isFromAdv(InputEpisode != -1 && InputStages != -1) {}
