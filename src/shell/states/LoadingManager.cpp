/*
 * Routes the scene name stored in the shell to a new scene state. StateBegin starts a task that
 * waits, looks the name up through RouteType and hands the matching state to the controller.
 * Routes and RouteSceneName answer from the same table, so a name they accept is one the task can
 * follow.
 */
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
    // Runs first: it throws when the scene has no main camera, and then no routing starts.
    ISceneManager::StateBegin();
    StartTask(loadingNextScene());
}

std::optional<SceneStateType> LoadingManager::RouteType(const std::string& name) {
    struct Route {
        const char* name;
        SceneStateType type;
    };
    static constexpr Route kRoutes[] = {{"Login", SceneStateType::LoginState},
                                        {"SelectPlayer", SceneStateType::SelectPlayerState},
                                        {"MainLobby", SceneStateType::MainLobbyState},
                                        {"BattleStory", SceneStateType::BattleStoryState},
                                        {"Entertainment", SceneStateType::EntertainmentState},
                                        {"SlotMachine", SceneStateType::SlotState},
                                        {"GuessNumber", SceneStateType::GuessState},
                                        {"StartGame", SceneStateType::StartGameState}};
    // Names must match exactly, including case: "Login" is found, "login" gives none.
    for (const Route& route : kRoutes) {
        if (name == route.name) return route.type;
    }
    return std::nullopt;
}

bool LoadingManager::Routes(const std::string& name) { return RouteType(name).has_value(); }

std::string LoadingManager::RouteSceneName(const std::string& name) {
    std::optional<SceneStateType> type = RouteType(name);
    return type ? SceneStateController::GetSceneName(*type) : std::string();
}

engine::Task LoadingManager::loadingNextScene() {
    GameLoop* shell = GameLoop::Instance();
    // Checked before the wait, so with nothing to go on to the task ends at once.
    if (shell == nullptr || shell->nextScene().empty()) {
        engine::Log::Warning("LoadingManager: no scene name to go on to; the loading scene stays");
        co_return;
    }
    co_await engine::WaitSeconds(0.5f);
    // Fetched again because the shell may have gone while the task was suspended.
    shell = GameLoop::Instance();
    if (shell == nullptr) co_return;
    SceneStateController* c = shell->sceneStateController();
    // Read after the wait, so a name stored during that half second is the one followed.
    const std::string& name = shell->nextScene();
    std::unique_ptr<ISceneState> state;
    // No table entry has the type LoadingState, so this fallback leads to the default case and
    // nothing else does.
    SceneStateType type = RouteType(name).value_or(SceneStateType::LoadingState);
    switch (type) {
        case SceneStateType::LoginState:
            state = std::make_unique<LoginState>(c);
            break;
        case SceneStateType::SelectPlayerState:
            state = std::make_unique<SelectPlayerState>(c);
            break;
        case SceneStateType::MainLobbyState:
            state = std::make_unique<MainLobbyState>(c);
            break;
        case SceneStateType::BattleStoryState:
            state = std::make_unique<BattleStoryState>(c);
            break;
        case SceneStateType::EntertainmentState:
            state = std::make_unique<EntertainmentState>(c);
            break;
        // "SlotMachine" and "GuessNumber" share one state class; the type passed to SetState is
        // what tells them apart.
        case SceneStateType::SlotState:
        case SceneStateType::GuessState:
            state = std::make_unique<SlotMachineState>(c);
            break;
        case SceneStateType::StartGameState:
            state = std::make_unique<StartGameState>(c);
            break;
        // An unknown name still installs a state, a fresh LoadingState, so SetState never receives
        // a null pointer.
        default:
            engine::Log::Error("LoadingManager: no scene named \"" + name + "\"; the loading scene stays");
            type = SceneStateType::LoadingState;
            state = std::make_unique<LoadingState>(c);
            break;
    }
    // Ownership of the state passes to the controller here.
    c->SetState(std::move(state), type);
}
