#include "shell/states/SceneContent.h"

#include "engine/core/World.h"

SceneContent& SceneContent::Of(engine::World& world) { return world.Service<SceneContent>(); }

void SceneContent::SetStandIn(const std::string& sceneName, bool standIn) {
    if (standIn)
        standIns_.insert(sceneName);
    else
        standIns_.erase(sceneName);
}

bool SceneContent::HasContent(const std::string& sceneName) const {
    if (sceneName.empty() || !world_.scenes().Has(sceneName)) return false;
    return standIns_.count(sceneName) == 0;
}
