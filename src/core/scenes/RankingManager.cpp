/*
 * Logs each update and returns to the lobby through the loading scene, if a shell exists.
 */
#include "core/scenes/RankingManager.h"

#include "core/GameLoop.h"
#include "engine/Log.h"

void RankingManager::StateUpdate() { engine::Log::Info("RankingManager StateUpdate"); }

void RankingManager::BackToMainlobby() {
    if (auto* shell = GameLoop::Instance()) shell->ScenceTransform("MainLobby");
}
