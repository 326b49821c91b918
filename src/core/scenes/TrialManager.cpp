/*
 * Updating this manager writes a log line and nothing more.
 */
#include "core/scenes/TrialManager.h"

#include "engine/Log.h"

void TrialManager::StateUpdate() { engine::Log::Info("TrialManager StateUpdate"); }
