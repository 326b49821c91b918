#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class ScenarioEngine;

// The script player's starter: points the engine at the server's scenario folder and, when
// loadOnCreation is set, loads the engine when it is created. A game's starter overrides the
// creation step.
class ScenarioStarter : public Component {
public:
    Ref<ScenarioEngine> engine;
    bool loadOnCreation = false;
    bool loadFailed = false;

    // The server's scenario folder, for the starter and its engine.
    void SetServerUrl(const std::string& url);
    const std::string& serverUrl() const { return serverUrl_; }
    // Loads the engine from the server folder; a failure sets loadFailed.
    void LoadEngine();

protected:
    void OnCreate() final { OnStarterCreate(); }
    virtual void OnStarterCreate();

private:
    std::string serverUrl_;
};

}  // namespace engine
