#include "shell/states/LoadingManager.h"

#include <memory>

#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"
#include "shell/loop/GameLoop.h"
#include "shell/states/BattleStoryState.h"
#include "shell/states/EntertainmentState.h"
#include "shell/states/LoadingState.h"
#include "shell/states/LoginState.h"
#include "shell/states/MainLobbyState.h"
#include "shell/states/SceneStateController.h"
#include "shell/states/SelectPlayerState.h"
#include "shell/states/SlotMachineState.h"
#include "shell/states/StartGameState.h"

void LoadingManager::StateBegin() {
    ISceneManager::StateBegin();
    StartTask(loadingNextScene());
}

bool LoadingManager::Routes(const std::string& name) {
    static const char* const kNames[] = {"Login",         "SelectPlayer", "MainLobby",   "BattleStory",
                                         "Entertainment", "SlotMachine",  "GuessNumber", "StartGame"};
    for (const char* known : kNames) {
        if (name == known) return true;
    }
    return false;
}

engine::Task LoadingManager::loadingNextScene() {
    GameLoop* shell = GameLoop::Instance();
    if (shell == nullptr || shell->nextScene().empty()) {
        engine::Log::Warning("LoadingManager: no scene name to go on to; the loading scene stays");
        co_return;
    }
    co_await engine::WaitSeconds(0.5f);
    shell = GameLoop::Instance();
    if (shell == nullptr) co_return;
    SceneStateController* c = shell->sceneStateController();
    const std::string& name = shell->nextScene();
    std::unique_ptr<ISceneState> state;
    SceneStateType type = SceneStateType::LoadingState;
    if (name == "Login") {
        state = std::make_unique<LoginState>(c);
        type = SceneStateType::LoginState;
    } else if (name == "SelectPlayer") {
        state = std::make_unique<SelectPlayerState>(c);
        type = SceneStateType::SelectPlayerState;
    } else if (name == "MainLobby") {
        state = std::make_unique<MainLobbyState>(c);
        type = SceneStateType::MainLobbyState;
    } else if (name == "BattleStory") {
        state = std::make_unique<BattleStoryState>(c);
        type = SceneStateType::BattleStoryState;
    } else if (name == "Entertainment") {
        state = std::make_unique<EntertainmentState>(c);
        type = SceneStateType::EntertainmentState;
    } else if (name == "SlotMachine") {
        state = std::make_unique<SlotMachineState>(c);
        type = SceneStateType::SlotState;
    } else if (name == "GuessNumber") {
        state = std::make_unique<SlotMachineState>(c);
        type = SceneStateType::GuessState;
    } else if (name == "StartGame") {
        state = std::make_unique<StartGameState>(c);
        type = SceneStateType::StartGameState;
    } else {
        engine::Log::Error("LoadingManager: no scene named \"" + name + "\"; the loading scene stays");
        state = std::make_unique<LoadingState>(c);
    }
    c->SetState(std::move(state), type);
}
