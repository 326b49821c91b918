/*
 * Logs one line per StateUpdate call and does nothing more.
 */
#include "shell/placeholders/TrialManager.h"

#include "engine/platform/Log.h"

void TrialManager::StateUpdate() { engine::Log::Info("TrialManager StateUpdate"); }
