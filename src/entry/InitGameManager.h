#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"

namespace engine {
class CanvasGroup;
class Label;
class Slider;
}  // namespace engine
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class GameLoop;
struct AppVersion_JsonBundle;
struct Message_JsonBundle;

// The boot scene's manager: picks the game server before anything else wakes, loads the language
// table, wakes the shell and the HTTP client, shows the version, fades the black cover away, asks
// the server whether this version is still current, and then goes on to the login scene or leads
// the player to the update link.
class InitGameManager : public engine::Component {
public:
    enum class Platform : int32_t { Android = 0, 蒲公英 = 1 };
    enum class Sever : int32_t { 正式服 = 0, 測試服 = 1 };

    // Takes the build settings and the update links from the content (entry/BootConfig.json).
    InitGameManager();

    Platform _platform = Platform::Android;
    Sever _sever = Sever::正式服;
    Quorvale::HttpConnection::HttpConnection* httpConnection = nullptr;
    GameLoop* gameLoop = nullptr;
    engine::CanvasGroup* BlackFade_CG = nullptr;
    engine::Label* VersionText = nullptr;
    engine::Label* InitLoadingAction = nullptr;
    engine::Slider* InitLoadingSlider = nullptr;
    engine::Label* InitLoadingProgress = nullptr;
    engine::Label* InitLoadingContent = nullptr;
    engine::WaitSeconds time_1{1.f};
    engine::WaitSeconds time_2{2.f};
    bool gameIsFirstStart = true;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string TipTitle = "Tip";
    std::string UpdateMessage = "New Version，\n update the version on the official website?";
    std::string strbtnYes = "Yes";
    std::string strbtnNo = "No";

    // The two update links.
    std::string storeUrl;
    std::string downloadUrl;
    // Why the build's server entry is unusable; empty when SetSever found one.
    std::string serverConfigError;

    void SetSever();
    engine::Task Initialize_Routine();
    void Initialize();
    engine::Task SplashImage();
    void CheckVersion();
    // Opens the update link of the channel, then quits 1 s later.
    void NavigateToStore();
    // The update popups' button action. It runs on the persistent shell, so it still quits when
    // the boot scene is gone (the optional update's popup outlives it).
    static void NavigateToStore(Platform platform, const std::string& storeUrl,
                                const std::string& downloadUrl, engine::WaitSeconds wait);
    static engine::Task NavigateExit(engine::WaitSeconds wait);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void OnVersionReply(const std::string& body);
    // The error popup of a failed check; its retry asks again while the boot manager lives.
    static void OnVersionFailed(engine::Ref<InitGameManager> self, const Message_JsonBundle& error);
    void ShowUpdatePopup(bool forced);
    // Stops the boot: a popup naming the configuration, whose button quits.
    void StopForConfiguration();
};
