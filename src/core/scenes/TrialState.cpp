/*
 * Begin is forwarded, whereas update stops at a log line.
 */
#include "core/scenes/TrialState.h"

#include "engine/Log.h"

void TrialState::StateBegin() { ForwardBegin(); }

void TrialState::StateUpdate() {
    engine::Log::Info("TrialState StateUpdate");
}
