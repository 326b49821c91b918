/*
 * Wires the back button to a change to the lobby scene when the state begins, and logs a line on
 * each update. A missing button is logged and the state still begins.
 */
#include "shell/placeholders/PlayerInfoManager.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "shell/loop/GameLoop.h"

void PlayerInfoManager::StateBegin() {
    ISceneManager::StateBegin();
    if (engine::Button* back = btnBack.get()) {
        back->onClick.AddListener([] {
            // The shell is looked up at the click, and the lambda captures nothing, so it holds no
            // pointer to this manager.
            if (auto* shell = GameLoop::Instance()) shell->ScenceTransform("MainLobby");
        });
    } else {
        engine::Log::Error("PlayerInfoManager: btnBack is not set");
    }
}

void PlayerInfoManager::StateUpdate() { engine::Log::Info("PlayerInfoManager StateUpdate"); }
