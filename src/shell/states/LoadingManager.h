#pragma once
#include <string>

#include "engine/tasks/Task.h"
#include "shell/states/ISceneManager.h"

// The loading scene's manager: after half a second it routes the name stored by
// GameLoop::ScenceTransform to the next scene state.
class LoadingManager : public ISceneManager {
public:
    void StateBegin() override;
    engine::Task loadingNextScene();
    // True for the names the router turns into a scene state.
    static bool Routes(const std::string& name);
};
