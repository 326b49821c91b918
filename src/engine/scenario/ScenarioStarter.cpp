/*
 * Passes the server folder on to the engine and starts its load, recording a failure in a flag for
 * others to poll.
 */
#include "engine/scenario/ScenarioStarter.h"

#include "engine/platform/Log.h"
#include "engine/scenario/ScenarioEngine.h"

namespace engine {

void ScenarioStarter::SetServerUrl(const std::string& url) {
    serverUrl_ = url;
    if (ScenarioEngine* e = engine.get()) e->serverUrl = url;
}

void ScenarioStarter::LoadEngine() {
    ScenarioEngine* e = engine.get();
    if (e == nullptr) {
        Log::Error("ScenarioStarter: no engine to load");
        loadFailed = true;
        return;
    }
    // Set again here because the engine may have been assigned after SetServerUrl ran.
    e->serverUrl = serverUrl_;
    Ref<ScenarioStarter> self(this);
    e->LoadEngine([self](const std::string&) {
        if (ScenarioStarter* s = self.get()) s->loadFailed = true;
    });
}

void ScenarioStarter::OnStarterCreate() {
    if (loadOnCreation) LoadEngine();
}

}  // namespace engine
