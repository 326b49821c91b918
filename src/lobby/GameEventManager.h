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

// The exchange events. For now only what the lobby hub calls: built with its references and
// started; the event pages come with their own work.
class GameEventManager {
public:
    void Initialize();
    // (Re)loads the exchange tables of the shown events and rebuilds the board list.
    void SetEventReward();

    WatchUIManager* watch = nullptr;
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    UIEventManager* uIEventManager = nullptr;

    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
