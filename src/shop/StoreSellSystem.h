#pragma once
#include <string>

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class SceneStateController;
class UIEventManager;
class WatchUIManager;

// The sell shop. For now only what the lobby hub calls: built with its references and started;
// its tabs and trades come with the shops' own work.
class StoreSellSystem {
public:
    void Initialize();

    WatchUIManager* watchUIManager = nullptr;
    Quorvale::HttpConnection::HttpConnection* httpConnection = nullptr;
    UIEventManager* uIEventManager = nullptr;
    engine::Button* btnSell_MiainLobby_Store = nullptr;
    std::string pathSeed = "/seed", pathPet = "/pet", pathItem = "/item";

    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
