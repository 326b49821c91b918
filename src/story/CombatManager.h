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
namespace Quorvale {
class IFarmContainer;
}

// The lobby's chapter, level and team pages. For now only what the lobby hub calls: built with
// its references and started; the pages come with the combat work.
class CombatManager {
public:
    void Initialize();

    WatchUIManager* watchUIManager = nullptr;
    Quorvale::IFarmContainer* _farmCon = nullptr;
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    UIEventManager* uIEventManager = nullptr;
    std::string strbtnConfirm = "Confirm", strbtnCacnel = "Cancel", TipTitle = "Tip";
    std::string OnePetMessage = "At least one pet to play";
    float waitSeconds = 1.8f;

    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
