#include "app/ServerOverride.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "net/http/HttpConnection.h"
#include "scenes/GameScenes.h"

using Quorvale::HttpConnection::HttpConnection;

void ServerOverride::Install(engine::World& world, const std::string& url) {
    world.scenes().Register(GameScenes::kBootSceneName, 0, [url](engine::World& w) {
        GameScenes::BuildBootScene(w);
        // The client this build made: the last one created (a persistent one may exist already).
        std::vector<HttpConnection*> clients = w.FindAllComponents<HttpConnection>(true);
        auto* override = w.CreateObject("ServerOverride")->AddComponent<ServerOverride>();
        override->url = url;
        override->httpConnection = clients.empty() ? nullptr : clients.back();
    });
}

std::string ServerOverride::Normalise(const std::string& url) {
    size_t scheme = url.rfind("https://", 0) == 0 ? 8 : url.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0) return {};
    std::string out = url;
    while (out.size() > scheme && out.back() == '/') out.pop_back();
    if (out.size() == scheme) return {};
    for (unsigned char c : out) {
        if (c <= ' ' || c == 0x7f) return {};
    }
    return out;
}

void ServerOverride::OnCreate() {
    if (httpConnection == nullptr) {
        engine::Log::Error("ServerOverride: no HTTP client in the boot scene");
        return;
    }
    httpConnection->Url_Server = url;
    // The bundles come from the same server ("/bundle/..."), as the local game server serves them.
    httpConnection->Url_BundleServer = url;
    engine::Log::Info("game server: " + url);
}
