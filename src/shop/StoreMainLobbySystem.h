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
class StoreSellSystem;
class StoreShopSystem;

// The store entry panel, handed the two shops built before it. For now only what the lobby hub
// calls; its fades come with the shops' own work.
class StoreMainLobbySystem {
public:
    void Initialize();

    StoreSellSystem* storeSellSystem = nullptr;
    StoreShopSystem* storeShopSystem = nullptr;
    UIEventManager* uIEventManager = nullptr;
    engine::CanvasGroup* canvasGroupStoreMainLobby = nullptr;
    engine::Button* btnStore_MiainLobby = nullptr;

    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
