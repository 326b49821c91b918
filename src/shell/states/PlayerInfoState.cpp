/*
 * Forwards begin to the manager, while update just logs.
 */
#include "shell/states/PlayerInfoState.h"

#include "engine/platform/Log.h"

void PlayerInfoState::StateBegin() { ForwardBegin(); }

void PlayerInfoState::StateUpdate() { engine::Log::Info("PlayerInfoState StateUpdate"); }
