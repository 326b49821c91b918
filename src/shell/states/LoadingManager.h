#pragma once
#include "shell/states/ISceneManager.h"
#include "engine/tasks/Task.h"

// The loading scene's manager: after half a second it routes the name stored by
// GameLoop::ScenceTransform to the next scene state.
class LoadingManager : public ISceneManager {
public:
    void StateBegin() override;
    engine::Task loadingNextScene();
};
