#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine
class UIEventManager;
class StoreSellSystem;
class StoreShopSystem;

// The store entry panel: the lobby's store button fades it in, its back button out; its shop and
// sell buttons are the two shops' own (they fetch and open them).
class StoreMainLobbySystem {
public:
    static constexpr float kFadeSeconds = 0.5f;

    StoreMainLobbySystem();
    ~StoreMainLobbySystem();
    StoreMainLobbySystem(const StoreMainLobbySystem&) = delete;
    StoreMainLobbySystem& operator=(const StoreMainLobbySystem&) = delete;

    void Initialize();
    void EventAdvertise();

    StoreSellSystem* storeSellSystem = nullptr;
    StoreShopSystem* storeShopSystem = nullptr;
    UIEventManager* uIEventManager = nullptr;
    engine::CanvasGroup* canvasGroupStoreMainLobby = nullptr;
    engine::CanvasGroup* canvasGroupStoreShop = nullptr;
    engine::CanvasGroup* canvasGroupStoreSell = nullptr;
    engine::Button* btnStore_MiainLobby = nullptr;
    engine::Button* btnShop_MiainLobby_Store = nullptr;
    engine::Button* btnSell_MiainLobby_Store = nullptr;
    engine::Button* btnBack_MiainLobby_Store = nullptr;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;

    bool initialized() const { return initialized_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
};
