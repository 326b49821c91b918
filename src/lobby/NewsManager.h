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
class GameEventManager;

// The news panel, handed the exchange events built before it. For now only what the lobby hub
// calls; the news page comes with its own work.
class NewsManager {
public:
    void Initialize();

    UIEventManager* uIEventManager = nullptr;
    GameEventManager* gameEventManager = nullptr;
    engine::Button* btnNews = nullptr;

    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
