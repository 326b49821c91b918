/*
 * Passes begin on and answers each update with a log line.
 */
#include "core/scenes/RankingState.h"

#include "engine/Log.h"

void RankingState::StateBegin() { ForwardBegin(); }

void RankingState::StateUpdate() {
    engine::Log::Info("RankingState StateUpdate");
}
