#pragma once
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "shell/states/ISceneManager.h"
#include "shell/states/SceneStateType.h"

// The loading scene's manager: after half a second it routes the name stored by
// GameLoop::ScenceTransform to the next scene state.
class LoadingManager : public ISceneManager {
public:
    void StateBegin() override;
    engine::Task loadingNextScene();
    // True for the names the router turns into a scene state.
    static bool Routes(const std::string& name);
    // The state type a name is routed to; none for a name not in the table.
    static std::optional<SceneStateType> RouteType(const std::string& name);
    // The scene a name leads to; empty when it leads to none (a name not in the table, or a state
    // type without a scene).
    static std::string RouteSceneName(const std::string& name);
};
