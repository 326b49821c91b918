/*
 * Passes begin on to ForwardBegin, while each update just logs a line.
 */
#include "shell/states/TrialState.h"

#include "engine/platform/Log.h"

void TrialState::StateBegin() { ForwardBegin(); }

void TrialState::StateUpdate() { engine::Log::Info("TrialState StateUpdate"); }
