/*
 * Logs a line per update without forwarding it any further.
 */
#include "core/scenes/FarmState.h"

#include "engine/Log.h"

void FarmState::StateUpdate() {
    engine::Log::Info("FarmState StateUpdate");
}
