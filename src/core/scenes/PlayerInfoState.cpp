/*
 * Forwards its begin; an update is logged and goes no further.
 */
#include "core/scenes/PlayerInfoState.h"

#include "engine/Log.h"

void PlayerInfoState::StateBegin() { ForwardBegin(); }

void PlayerInfoState::StateUpdate() {
    engine::Log::Info("PlayerInfoState StateUpdate");
}
