#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/math/Color.h"
#include "engine/platform/DateTime.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "entry/RegionData.h"
#include "net/config/NetConfig.h"
#include "net/http/Message_JsonBundle.h"
#include "shell/states/ISceneManager.h"
#include "shell/ui/UIEventManager.h"

namespace engine {
class Button;
class CanvasGroup;
class Dropdown;
class Image;
class InputField;
class Label;
class Object;
class Toggle;
}  // namespace engine
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class LoginMessage;

// The login scene's manager: the region and language choices, the account and guest logins, the
// remembered region and e-mail, the registration field marks, the daily announcement and the
// hidden developer panel. A login hands the token to the TCP client's static state, saves the
// remembered records and starts the bundle check, which ends in role selection.
class LoginManager : public ISceneManager {
public:
    // The remembered account, file "Email". The password is never filled.
    struct UserData {
        std::string Email;
        std::string Password;

        static constexpr auto Fields() {
            return std::make_tuple(std::pair{"Email", &UserData::Email},
                                   std::pair{"Password", &UserData::Password});
        }
    };

    // Presses that open the developer panel, one count per hidden button.
    static constexpr int DevBtn0_target = 3;
    static constexpr int DevBtn1_target = 2;
    static constexpr int DevBtn2_target = 1;
    // Longer field texts are invalid without running the patterns (typed text comes from outside).
    static constexpr size_t kMaxCheckedFieldBytes = 256;
    static constexpr const char* kNotOpenAnncKey = "NotOpenAnnc";
    // A longer token in a login reply is refused: it would go out with every later request.
    static constexpr size_t kMaxTokenBytes = 4096;
    static constexpr const char* kEmailPattern =
        R"(^[\w\.]{1,32}@[a-zA-Z0-9]{1,20}\.[a-zA-Z0-9]{1,20}(.[a-zA-Z0-9]{1,20})?$)";
    static constexpr const char* kPasswordPattern = R"(^(?=.*[A-Za-z])(?=.*\d)[A-Za-z\d]{8,20}$)";

    LoginManager();

    Quorvale::HttpConnection::HttpConnection* httpConnection = nullptr;
    NetConfig netConfig;
    engine::Dropdown* dropdownServer = nullptr;
    engine::Dropdown* dropdownLang = nullptr;
    std::string IPLogin;
    engine::Image* txt_pressAny = nullptr;
    float alpha = 1.f;
    float speed = 2.f;
    engine::Button* btn_Login = nullptr;
    engine::Button* btn_GuestLogin = nullptr;
    engine::Button* btn_ForgotPassword = nullptr;
    engine::Button* btn_Register = nullptr;
    engine::Object* Login = nullptr;
    engine::Toggle* toggleContract = nullptr;
    engine::Toggle* toggleRemember = nullptr;
    engine::InputField* inputUsername = nullptr;
    engine::InputField* inputPassword = nullptr;
    engine::InputField* inputUsernameRe = nullptr;
    engine::InputField* inputPasswordRe = nullptr;
    engine::InputField* inputPasswordCheckRe = nullptr;
    engine::Image* imageContainer_userRe = nullptr;
    engine::Image* ImageContainer_passRe = nullptr;
    engine::Image* ImageContainer_confirmRe = nullptr;
    std::string spriteSuccess = "login/mark_ok";
    std::string spriteFail = "login/mark_fail";
    engine::Color colorSuccess{0.2f, 0.8f, 0.3f, 1.f};
    engine::Color colorFail{0.9f, 0.2f, 0.2f, 1.f};
    LoginMessage* message = nullptr;
    bool isAccount = false;
    bool isPassword = false;
    bool isCheck = false;
    bool isRemember = false;
    std::optional<QZV_Script::QZVJsonManager<UserData>> _qzvjsUser;
    std::optional<QZV_Script::QZVJsonManager<RegionData>> _qzvjsRegion;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    UserData _userdata;
    RegionData _regiondata;
    UserLangData _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string fileName = "Email";
    engine::Label* VersionText = nullptr;
    UIEventManager uIEventManager;
    int DevBtn0_Time = 0;
    int DevBtn1_Time = 0;
    int DevBtn2_Time = 0;
    bool _isDev = false;
    engine::WaitSeconds time_3{3.f};
    // Absent in a release build: the scene builder leaves the panel out.
    engine::CanvasGroup* DevModeCG = nullptr;
    bool isRememberRegion = false;
    bool isCheckEvent = false;
    bool isVersion = false;
    bool isRememberAccount = false;
    std::string user_lang;
    std::string ErrorTitle = "Warnning";
    std::string ErrorSelectService = "Select your service";
    std::string ErrorLoginMessage = "Login failed. Check your info.";
    std::string strUserLang = "en-US";
    std::string m_title = "Tip";
    std::string m_memo =
        "Logging in to play the game with a guest account. It is recommended to apply for an official "
        "account to ensure the security of account information!";
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    engine::TaskHandle ResetDevTimesIEnum;

    void StateBegin() override;
    void StateEnd() override {}
    void StateUpdate() override;

    void SetupRememberRegion();
    void SetCheckEvent();
    void SetVersion();
    void Open_Login();
    void ClearAllInput();
    void GetMessage();
    void SetupRememberAccount();
    void Click_Login();
    // False, with the reason, when the request cannot be built or sent; nothing is sent then.
    bool LoginProcess(const std::string& email, const std::string& password, std::string* error = nullptr);
    void GuestLoginConfirm();
    void GoSelectPlayerScene();
    engine::Task DownloadAssetBundle();
    static bool IsFormat(const std::string& text, const std::string& pattern);
    void CheckResult(bool result, engine::Image* image);
    void ClearResult(engine::Image* image);
    void SetupLoginIP(int n);
    void DevEvent(int n);
    engine::Task ResetDevTimes();
    void audioLoginAudio();

    // The saved language choice as the drop-down's value: a non-number reads as 0.
    static int ParseLangChoice(const std::string& choice);
    // The announcement's query: "?lang=" and the code, trimmed and percent-encoded.
    static std::string AnnouncementQuery(const std::string& lang);
    // Today as yyyyMMdd; tests replace the date source (reset with the statics).
    static int TodayNumber();
    static void SetDateSource(std::function<engine::DateTime()> source);

protected:
    void OnFrame() override;
    engine::Task WaitForSceneInitialize() override;

private:
    void CheckField(engine::InputField* field, engine::Image* mark, bool& flag, bool repeat);
    void ShowByLevel(const Message_JsonBundle& error, const std::string& btn1, const std::string& btn2);
    void OnLoginReply(const std::string& body, const std::string& api);
    void OnAccountLoginFailed(const Message_JsonBundle& error, bool development);
    void CloseAnnouncement(engine::CanvasGroup* cg, bool notOpen);
    Message_JsonBundle noServerRecord_;
};
