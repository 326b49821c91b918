/*
 * Passes begin on to ForwardBegin, while each update just logs a line.
 */
#include "shell/states/RankingState.h"

#include "engine/platform/Log.h"

void RankingState::StateBegin() { ForwardBegin(); }

void RankingState::StateUpdate() { engine::Log::Info("RankingState StateUpdate"); }
