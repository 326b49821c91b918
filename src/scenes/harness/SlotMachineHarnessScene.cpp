/*
 * Registers and builds the slot machine scene with a log-in tool added, and can replace the boot
 * scene with one that leads straight to it. InstallStart's boot scene finds the shell and client
 * and hands them to SlotHarnessStart, which loads kSceneName; the scene manager then calls Build.
 * Register must therefore have run before that load. A server address given to Register is applied
 * during Build, before the slot machine's own objects exist.
 */
#include "scenes/harness/SlotMachineHarnessScene.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "net/http/HttpConnection.h"
#include "park/harness/IndependenceTool.h"
#include "scenes/GameScenes.h"
#include "scenes/SlotMachineScene.h"
#include "scenes/harness/SlotHarnessStart.h"
#include "shell/loop/GameLoop.h"

using Quorvale::HttpConnection::HttpConnection;

namespace {

// "https://host:port" as a game-server entry's host and port; false when it is not one.
bool SplitHttpsUrl(const std::string& url, std::string& host, std::string& port) {
    // The match is case-sensitive and must begin the string.
    constexpr std::string_view scheme = "https://";
    if (url.rfind(scheme, 0) != 0) return false;
    std::string rest = url.substr(scheme.size());
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    // After trailing slashes are dropped, any slash left means a path, which a host and port entry
    // cannot hold.
    if (rest.empty() || rest.find('/') != std::string::npos) return false;
    // "host:8443" splits into "host" and "8443"; "host" alone leaves the port empty. The outputs
    // may be written even when the result is false, so use them only on true.
    size_t colon = rest.rfind(':');
    host = colon == std::string::npos ? rest : rest.substr(0, colon);
    port = colon == std::string::npos ? "" : rest.substr(colon + 1);
    return !host.empty();
}

// A rejected address changes nothing. An accepted one goes whole into the login entries, but split
// into host and port for the game servers; without an HttpConnection instance only the login
// entries change.
void PointAt(const std::string& serverUrl, IndependenceTool* tool) {
    std::string host, port;
    if (!SplitHttpsUrl(serverUrl, host, port)) {
        // The harness sends a password; it does so over https alone.
        engine::Log::Error("SlotMachineHarnessScene: " + serverUrl +
                           " is not an https://host[:port] address; the configured servers stay");
        return;
    }
    for (auto& entry : tool->netConfig.listNetConfigData) entry.urlLogin = serverUrl;
    if (HttpConnection* http = HttpConnection::instance()) {
        for (auto& entry : http->serverConfig.listServerConfigData) {
            entry.IPServer = host;
            entry.PortServer = port;
        }
    }
}

}  // namespace

void SlotMachineHarnessScene::Register(engine::World& world, const IndependenceToolSettings& settings,
                                       const std::string& serverUrl) {
    // Settings and address are captured by value, since the scene may be built long after the
    // caller's arguments are gone.
    world.scenes().Register(kSceneName, kBuildIndex,
                            [settings, serverUrl](engine::World& w) { Build(w, settings, serverUrl); });
}

void SlotMachineHarnessScene::Build(engine::World& w, const IndependenceToolSettings& settings,
                                    const std::string& serverUrl) {
    // First, so its first step sets the game server's address before the screen's fetches go out.
    auto* tool = w.CreateObject("IndependenceTool")->AddComponent<IndependenceTool>();
    tool->Configure(settings);
    // Follows Configure so that the given address is the last one written to the tool here.
    if (!serverUrl.empty()) PointAt(serverUrl, tool);
    SlotMachineScene::Build(w);
}

void SlotMachineHarnessScene::InstallStart(engine::World& world) {
    // Takes the boot scene's name and index 0, so whatever loads the boot scene by name gets this
    // one.
    world.scenes().Register(GameScenes::kBootSceneName, 0, [](engine::World& w) {
        GameScenes::BuildBootScene(w, false);
        auto* start = w.CreateObject("SlotHarnessStart")->AddComponent<SlotHarnessStart>();
        // Searched only after BuildBootScene has made the shell. If several are found the last is
        // used; if none, the pointer stays null and SlotHarnessStart skips it.
        std::vector<GameLoop*> shells = w.FindAllComponents<GameLoop>(true);
        std::vector<HttpConnection*> clients = w.FindAllComponents<HttpConnection>(true);
        start->gameLoop = shells.empty() ? nullptr : shells.back();
        start->httpConnection = clients.empty() ? nullptr : clients.back();
    });
}
