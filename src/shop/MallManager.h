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

// The exchange mall. Only the hub's mall builder, which nothing calls, builds it; for now it has
// only its start.
class MallManager {
public:
    void Initialize();

    WatchUIManager* watch = nullptr;
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    UIEventManager* uIEventManager = nullptr;
    SceneStateController* sceneStateController = nullptr;
    std::string strSeed = "Seed", strRedeem = "Redeem";

    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
