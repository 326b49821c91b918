/*
 * Logs a line on each update and asks the shell, if there is one, for the lobby scene.
 */
#include "shell/placeholders/RankingManager.h"

#include "engine/platform/Log.h"
#include "shell/loop/GameLoop.h"

void RankingManager::StateUpdate() { engine::Log::Info("RankingManager StateUpdate"); }

void RankingManager::BackToMainlobby() {
    if (auto* shell = GameLoop::Instance()) shell->ScenceTransform("MainLobby");
}
