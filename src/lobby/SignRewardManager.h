#pragma once
#include <string>
#include <vector>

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
namespace engine {
class Image;
class Label;
class Object;
}  // namespace engine
namespace Quorvale {
class IFarmContainer;
}

// The daily sign-in calendar. For now only what the lobby hub calls: built with the calendar's
// cells and started; the calendar's requests come with the sign-in's own work.
class SignRewardManager {
public:
    void Initialize();

    WatchUIManager* watch = nullptr;
    WatchUIManager* _WatchUIManager = nullptr;
    engine::Button* _buttonSign = nullptr;
    std::vector<engine::Button*> _SignBtns;
    std::vector<engine::Label*> _DayText;
    std::vector<engine::Image*> _RewardImage;
    std::vector<engine::Object*> _Re_SignCG, _Hints, _GetCG, _GetText;
    Quorvale::IFarmContainer* _farmContainer = nullptr;

    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
