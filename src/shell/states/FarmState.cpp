/*
 * Logs on update; begin and end never reach the manager.
 */
#include "shell/states/FarmState.h"

#include "engine/platform/Log.h"

void FarmState::StateUpdate() { engine::Log::Info("FarmState StateUpdate"); }
