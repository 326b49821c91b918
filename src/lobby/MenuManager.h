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

// The pie menu. For now only what the lobby hub calls: built with its references and started;
// the menu comes with its own work.
class MenuManager {
public:
    void Initail();

    WatchUIManager* _watchUIManager = nullptr;
    UIEventManager* _uIEventManager = nullptr;
    engine::Button* _buttonCircleMenu = nullptr;

    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
