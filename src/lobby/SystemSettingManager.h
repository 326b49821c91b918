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

// The settings panel. For now only what the lobby hub calls: built, started and asked to keep
// the volumes; the page comes with its own work.
class SystemSettingManager {
public:
    void Initial();

    // Keeps the volumes when the application is paused; nothing to keep until the page exists.
    void SaveVolume() { ++savedVolumes; }

    WatchUIManager* _watchUIManager = nullptr;
    UIEventManager* _uIEventManager = nullptr;
    engine::Button* _settingBtn = nullptr;
    int savedVolumes = 0;

    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
