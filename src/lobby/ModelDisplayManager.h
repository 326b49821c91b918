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
class WanderingSystem;

// The model display. The hub builds it and never starts it; its page comes with its own work.
class ModelDisplayManager {
public:
    void Initialize();

    WatchUIManager* mono = nullptr;
    WanderingSystem* _wanderingSystem = nullptr;

    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
