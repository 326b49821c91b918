/*
 * Runs once in the boot scene to load the language, wake the shell and HTTP client, and then load
 * the harness scene.
 */
#include "scenes/harness/SlotHarnessStart.h"

#include "data/lang/LanguageManager.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "net/http/HttpConnection.h"
#include "scenes/harness/SlotMachineHarnessScene.h"
#include "shell/loop/GameLoop.h"

void SlotHarnessStart::OnFirstFrame() {
    if (LanguageManager* language = LanguageManager::Instance()) language->loadLanguage();
    if (gameLoop != nullptr) gameLoop->object()->SetActive(true);
    // Woken before the load, because the harness scene's build may look up
    // HttpConnection::instance() to set addresses.
    if (httpConnection != nullptr) httpConnection->object()->SetActive(true);
    engine::Log::Info(std::string("SlotHarnessStart: loading ") + SlotMachineHarnessScene::kSceneName);
    world().scenes().LoadScene(SlotMachineHarnessScene::kSceneName);
}
