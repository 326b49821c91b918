/*
 * Hooks the lobby's store button and the panel's back button to one fade helper, so they fade the
 * store entry panel in and out, and reads the saved language choice into user_lang.
 */
#include "shop/StoreMainLobbySystem.h"

#include "data/lang/UserLangTexts.h"
#include "engine/platform/Log.h"
#include "engine/tweens/Easing.h"
#include "engine/ui/Button.h"
#include "shell/ui/UIEventManager.h"

StoreMainLobbySystem::StoreMainLobbySystem() = default;
StoreMainLobbySystem::~StoreMainLobbySystem() { *alive_ = false; }

void StoreMainLobbySystem::Initialize() {
    _userlangdata = UserLangTexts::Load(_qzvjsUserLang, folderName);
    if (_userlangdata) user_lang = _userlangdata->userLang;
    // Handlers stay on the buttons, so each tests this weak pointer before it touches the object,
    // which may be gone.
    std::weak_ptr<bool> alive = alive_;
    auto fade = [this, alive](bool in) {
        return [this, alive, in] {
            if (!alive.expired() && uIEventManager != nullptr)
                uIEventManager->FadeInOut(canvasGroupStoreMainLobby, in, kFadeSeconds, engine::Ease::Linear);
        };
    };
    if (btnStore_MiainLobby != nullptr) btnStore_MiainLobby->onClick.AddListener(fade(true));
    if (btnBack_MiainLobby_Store != nullptr) btnBack_MiainLobby_Store->onClick.AddListener(fade(false));
    initialized_ = true;
}

void StoreMainLobbySystem::EventAdvertise() { engine::Log::Info("廣告導頁"); }
