/*
 * Drives the login scene: it restores the remembered region and email, wires the form, shows the
 * announcement and signs the player in by account or as a guest. StateBegin runs the setup steps
 * in a fixed order, and the four flags they raise let WaitForSceneInitialize finish. Picking a
 * region goes through SetupLoginIP, which sets the IPLogin address for the site links and the
 * official login. Both logins store their token in TCPconnection::Token before GoSelectPlayerScene
 * saves the choices and starts the bundle routine. HTTP callbacks and listeners hold a Ref and do
 * nothing once the scene has gone.
 */
#include "entry/LoginManager.h"

#include <cmath>
#include <exception>
#include <regex>
#include <utility>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "entry/Annc_JsonBundle.h"
#include "entry/GuestLogin_JsonBundle.h"
#include "entry/GuestRequestLogin_JsonBundle.h"
#include "entry/LoginMessage.h"
#include "entry/LoginRequest_JsonBundle.h"
#include "entry/LoginResponse_JsonBundle.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/audio/AudioController.h"
#include "shell/loop/AssetBundleDownloader.h"
#include "shell/loop/AssetBundleLoader.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/ERRORCODE.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/states/SceneStateController.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpConnection;
using Quorvale::HttpConnection::HttpForm;
using Quorvale::HttpConnection::HttpMethod;

namespace {

// Shared by the whole process and not tied to one scene. While it is empty, TodayNumber takes the
// date from DateTime::Now.
std::function<engine::DateTime()> g_dateSource;
engine::StaticReset g_reset([] { g_dateSource = nullptr; });

// An empty text counts as blank. The loop variable is unsigned because std::isspace is undefined
// for negative values, which UTF-8 bytes can give as plain char.
bool IsBlank(const std::string& text) {
    for (unsigned char c : text) {
        if (!std::isspace(c)) return false;
    }
    return true;
}

// Cuts white space at both ends and keeps it inside: " a b " gives "a b". In a text of blanks
// only, begin runs up to end and the result is empty.
std::string Trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// A field that is not wired up reads as empty, so the blank checks refuse it just like a field
// left unfilled.
std::string TextOf(const engine::InputField* field) {
    return field != nullptr ? field->text() : std::string();
}

HttpConnection::Header VersionHeader() {
    return {{HttpConnection::kVersionHeader, engine::Application::version()}};
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

LoginManager::LoginManager() : netConfig(NetConfig::FromContent()) {}

// Gives month and day two decimal digits each below the year, so month 3 and day 7 end the number
// in 0307. Later days therefore give larger numbers, which the comparison in GetMessage depends
// on.
int LoginManager::TodayNumber() {
    engine::DateTime today = g_dateSource ? g_dateSource() : engine::DateTime::Now();
    return today.year * 10000 + today.month * 100 + today.day;
}

void LoginManager::SetDateSource(std::function<engine::DateTime()> source) {
    g_dateSource = std::move(source);
}

int LoginManager::ParseLangChoice(const std::string& choice) {
    // Lenient: a saved choice that is no small number reads as English.
    std::string text = Trim(choice);
    // Three digits at most keep value far from overflow. "2" and " 2 " give 2 and "12" gives 12,
    // while "1000", "-1" and "2a" give 0. Whether the drop-down has such an entry is not tested
    // here.
    if (text.empty() || text.size() > 3) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Escapes byte by byte for a query string: "zh TW" gives "?lang=zh%20TW", and a character that
// takes two bytes in UTF-8 gives two escapes. The escapes stay right only while the list of plain
// characters leaves out those with a meaning in a query, such as & and %.
std::string LoginManager::AnnouncementQuery(const std::string& lang) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "?lang=";
    for (unsigned char c : Trim(lang)) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then the low half: byte 0x2F gives 2 and F. Because c is unsigned,
            // both indexes stay within 0 to 15 for bytes above 0x7F too.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

void LoginManager::StateBegin() {
    // Release what earlier scenes loaded; the next bundle load takes the language bundle again.
    if (auto* loader = QZVScript::AssetBundleLoader::Instance()) loader->UnloadAssetBundle();
    if (auto* bundles = AssetBundleManager::instance()) bundles->isFirst = true;
    if (auto* downloader = QZVScript::AssetBundleDownloader::Instance()) downloader->InitProgress();
    engine::AssetBundle::UnloadAllAssetBundles();

    _qzvjsUserLang.emplace(folderName, "userLang", UserLangData{});
    if (std::optional<UserLangData> saved = _qzvjsUserLang->Load()) {
        _userlangdata = *saved;
    } else {
        // Nothing readable was saved, so the default record is written at once and user_lang
        // starts from it.
        _userlangdata = UserLangData{};
        _qzvjsUserLang->InputData = _userlangdata;
        _qzvjsUserLang->Save();
    }
    engine::Log::Error("_langdata.userLang=" + _userlangdata.userLang);
    user_lang = _userlangdata.userLang;

    ISceneManager::StateBegin();
    // Needed before the setup calls below: SetupLoginIP writes NowServerID into the client, and
    // GetMessage sends its request through it.
    httpConnection = HttpConnection::instance();

    if (dropdownLang != nullptr) {
        // Without notifying: the language drop-down's own listener would save and reload the scene.
        dropdownLang->SetValueWithoutNotify(user_lang.empty() ? 0 : ParseLangChoice(user_lang));
        // The value is read back from the control instead of reusing the parsed number. For a
        // choice outside 0 to 2 the texts keep what the members already hold.
        int shown = dropdownLang->value();
        if (shown >= 0 && shown <= 2) {
            UserLangTexts::Replace({{ErrorTitle, "ErrorTitle"},
                                    {ErrorSelectService, "selectSevice"},
                                    {ErrorLoginMessage, "ErrorLoginMessage"},
                                    {strUserLang, "UserLang"},
                                    {m_title, "TipTitle"},
                                    {m_memo, "GuestLogin"},
                                    {strbtnConfirm, "Confirm"},
                                    {strbtnCacnel, "Cacnel"}});
        }
    }

    // The order of these calls counts. The region is restored before SetCheckEvent fires the
    // region listener for the current value, and Open_Login empties the input fields, so
    // SetupRememberAccount can fill in the email only after it.
    SetupRememberRegion();
    SetCheckEvent();
    SetVersion();
    Open_Login();
    GetMessage();
    SetupRememberAccount();
}

// The absolute sine keeps alpha between 0 and 1. It reaches 0 twice in each sine period, so at a
// speed of 1 the text pulses about every 3.14 s.
void LoginManager::StateUpdate() {
    if (txt_pressAny == nullptr) return;
    alpha = std::fabs(std::sin(speed * engine::Time::time()));
    txt_pressAny->color.a = alpha;
}

// Forgets the day saved by CloseAnnouncement, so the next GetMessage asks for the announcement
// again.
void LoginManager::OnFrame() {
    if (world().input().GetKeyDown("A")) engine::PreferenceStore::DeleteKey(kNotOpenAnncKey);
}

// Finishes on the next frame at the earliest, and then only when the region, event, version and
// account steps have each set their flag. A new early return in one of those steps that skips its
// flag would leave isInitialize unset.
engine::Task LoginManager::WaitForSceneInitialize() {
    co_await engine::NextFrame{};
    co_await engine::WaitUntil(
        [this] { return isRememberRegion && isCheckEvent && isVersion && isRememberAccount; });
    isInitialize = true;
}

void LoginManager::SetupRememberRegion() {
    _qzvjsRegion.emplace(folderName, "Region", RegionData{});
    if (std::optional<RegionData> saved = _qzvjsRegion->Load()) {
        _regiondata = *saved;
        if (dropdownServer != nullptr) dropdownServer->SetValue(_regiondata.Region);
    }
    // Set with or without a saved region, because the waiting routine needs to know that the step
    // has run, not that it found data.
    isRememberRegion = true;
}

void LoginManager::SetCheckEvent() {
    engine::Ref<LoginManager> self(this);
    if (dropdownServer != nullptr) {
        dropdownServer->onValueChanged.AddListener([self](int n) {
            if (LoginManager* me = self.get()) me->SetupLoginIP(n);
        });
        // Adding a listener does not run it, so the event is fired once by hand. Without this,
        // IPLogin would stay unset until the player changed the region.
        dropdownServer->onValueChanged.Invoke(dropdownServer->value());
    }

    // Copies ErrorTitle as it stands now, so the replacement of texts in StateBegin has to come
    // before this call. An error code without an entry leaves the memo empty.
    noServerRecord_ = Message_JsonBundle{};
    noServerRecord_.Title = ErrorTitle;
    noServerRecord_.Level = "0";
    noServerRecord_.Memo = ERRORCODE::Instance().Lookup("E-001-04").value_or("");
    noServerRecord_.Err = "E-001-04";

    // IPLogin is read when the button is pressed, not when the listener is added, so the link
    // follows the region chosen last. With no matching region the address is blank and the
    // prepared error appears instead.
    auto openSite = [self](const char* page) {
        LoginManager* me = self.get();
        if (me == nullptr) return;
        if (IsBlank(me->IPLogin)) {
            if (PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem())
                GameLoop::ShowPopupMessage("PopupError",
                                           popups->GetError(me->noServerRecord_, "Retry", "Cancel"));
            return;
        }
        engine::Application::OpenURL(me->IPLogin + page);
    };
    uIEventManager.BtnEventAddListener(btn_ForgotPassword, [openSite] { openSite("/password/reset"); });
    uIEventManager.BtnEventAddListener(btn_Register, [openSite] { openSite("/register"); });
    uIEventManager.BtnEventAddListener(btn_Login, [self] {
        if (LoginManager* me = self.get()) me->Click_Login();
    });
    uIEventManager.BtnEventAddListener(btn_GuestLogin, [self] {
        if (LoginManager* me = self.get()) me->GuestLoginConfirm();
    });

    uIEventManager.InputFieldEndEditEventAddListener(inputUsernameRe, [self](const std::string&) {
        if (LoginManager* me = self.get())
            me->CheckField(me->inputUsernameRe, me->imageContainer_userRe, me->isAccount, false);
    });
    uIEventManager.InputFieldEndEditEventAddListener(inputPasswordRe, [self](const std::string&) {
        if (LoginManager* me = self.get())
            me->CheckField(me->inputPasswordRe, me->ImageContainer_passRe, me->isPassword, false);
    });
    uIEventManager.InputFieldEndEditEventAddListener(inputPasswordCheckRe, [self](const std::string&) {
        if (LoginManager* me = self.get())
            me->CheckField(me->inputPasswordCheckRe, me->ImageContainer_confirmRe, me->isCheck, true);
    });
    isCheckEvent = true;
}

// Judges one registration field when its editing ends: the email pattern applies to
// inputUsernameRe, the password pattern to the other two. With repeat set, the text must also
// equal the first password as it stands at that moment. The flag is the caller's own member,
// passed by reference, and the mark shows the same result.
void LoginManager::CheckField(engine::InputField* field, engine::Image* mark, bool& flag, bool repeat) {
    if (field == nullptr) return;
    const std::string& text = field->text();
    // An empty field is not judged as wrong; only its mark disappears.
    if (text.empty()) {
        ClearResult(mark);
        return;
    }
    bool valid;
    if (field == inputUsernameRe) {
        valid = IsFormat(text, kEmailPattern);
    } else {
        valid = IsFormat(text, kPasswordPattern);
        if (repeat) valid = valid && text == TextOf(inputPasswordRe);
    }
    flag = valid;
    CheckResult(valid, mark);
}

bool LoginManager::IsFormat(const std::string& text, const std::string& pattern) {
    // The length is tested before the regex, because common std::regex implementations recurse
    // along the text and a very long one can exhaust the stack, which the catch below could not
    // stop.
    if (text.size() > kMaxCheckedFieldBytes) return false;
    try {
        std::regex re(pattern, std::regex::ECMAScript);
        std::smatch match;
        // regex_search accepts a match anywhere in the text, so a pattern needs its own ^ and $ to
        // cover the whole field. A malformed pattern throws when re is built and counts as no
        // match.
        return std::regex_search(text, match, re);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("LoginManager.IsFormat Failed!: ") + e.what());
        return false;
    }
}

void LoginManager::CheckResult(bool result, engine::Image* image) {
    if (image == nullptr) return;
    image->sprite = result ? spriteSuccess : spriteFail;
    image->color = result ? colorSuccess : colorFail;
}

// Hides the mark through alpha alone and keeps its other colour channels; CheckResult sets the
// full colour again at the next judgement.
void LoginManager::ClearResult(engine::Image* image) {
    if (image == nullptr || image->color.a == 0.f) return;
    image->color = engine::Color{image->color.r, image->color.g, image->color.b, 0.f};
}

void LoginManager::SetVersion() {
    if (VersionText != nullptr) VersionText->text = "V" + engine::Application::version();
    isVersion = true;
}

void LoginManager::audioLoginAudio() {
    GameLoop* shell = GameLoop::Instance();
    // A missing shell and a missing audio controller both end in the warning below, and the login
    // scene goes on without music.
    AudioController* audio = shell != nullptr ? shell->audioController() : nullptr;
    if (audio == nullptr) {
        engine::Log::Warning(
            "LoginManager.audioLoginAudio: no audio controller; the login music does not play");
        return;
    }
    audio->PlayAudio(AudioController::AudioType::Music, 0, true);
}

void LoginManager::Open_Login() {
    audioLoginAudio();
    if (Login != nullptr) Login->SetActive(true);
    ClearAllInput();
}

void LoginManager::ClearAllInput() {
    for (engine::InputField* field :
         {inputUsername, inputPassword, inputUsernameRe, inputPasswordRe, inputPasswordCheckRe}) {
        if (field != nullptr) field->SetText("");
    }
}

// An empty saved email means "not remembered", since GoSelectPlayerScene saves it that way when
// the toggle is off. The toggle thus comes back as the player left it at the last login with an
// email.
void LoginManager::SetupRememberAccount() {
    _qzvjsUser.emplace(folderName, fileName, UserData{});
    std::optional<UserData> saved = _qzvjsUser->Load();
    bool remembered = saved && !saved->Email.empty();
    if (toggleRemember != nullptr) toggleRemember->SetIsOn(remembered);
    if (remembered && inputUsername != nullptr) inputUsername->SetText(saved->Email);
    if (saved) _userdata.Email = saved->Email;
    isRememberAccount = true;
}

// Matches the drop-down value against the entry's Index, not its place in the list, and takes the
// first hit.
void LoginManager::SetupLoginIP(int n) {
    for (const NetConfigData& entry : netConfig.listNetConfigData) {
        if (entry.Index != n) continue;
        IPLogin = entry.urlLogin;
        if (httpConnection != nullptr) httpConnection->NowServerID = entry.Index;
        return;
    }
    // Clearing the address makes the site buttons and the official login refuse, where the
    // previous region's address would otherwise stay in use.
    IPLogin.clear();
    engine::Log::Error("選擇伺服器 : 找不到資料" + std::to_string(n));
}

// The error's Level picks the popup here, unlike the input checks in Click_Login, which name
// "PopupError" themselves.
void LoginManager::ShowByLevel(const Message_JsonBundle& error, const std::string& btn1,
                               const std::string& btn2) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("LoginManager: no popup builder; the error is not shown");
        return;
    }
    GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level),
                               popups->GetError(error, btn1, btn2));
}

// Tests region, email and password in that order and reports the first one that fails: with no
// region and no email, only E-001-04 appears. A drop-down value of 0 or less counts as no region
// chosen.
void LoginManager::Click_Login() {
    Message_JsonBundle record;
    record.Title = ErrorTitle;
    record.Level = "0";
    bool refused = true;
    if (dropdownServer == nullptr || dropdownServer->value() <= 0) {
        record.Err = "E-001-04";
        record.Memo = ErrorSelectService;
    } else if (IsBlank(TextOf(inputUsername))) {
        record.Err = "E-901-01";
        record.Memo = ERRORCODE::Instance().Lookup("E-901-01").value_or("");
    } else if (IsBlank(TextOf(inputPassword))) {
        record.Err = "E-901-02";
        record.Memo = ERRORCODE::Instance().Lookup("E-901-02").value_or("");
    } else {
        refused = false;
    }
    if (refused) {
        if (PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem())
            GameLoop::ShowPopupMessage("PopupError", popups->GetError(record, "Retry", "Cancel"));
        return;
    }
    std::string error;
    // Both texts are sent as typed. The checks above only test for blanks and trim nothing, so
    // spaces around a password stay part of it.
    if (!LoginProcess(TextOf(inputUsername), TextOf(inputPassword), &error)) {
        // The click ends here: the error is the player's message, not a throw out of the handler.
        engine::Log::Error("LoginManager.Click_Login: " + error);
        GameLoop::ShowErrorMessage(ErrorLoginMessage, 0);
    }
}

// True means that a request was handed to the HTTP client, not that the player is logged in; the
// outcome arrives later in the callbacks. False means that nothing was sent, with the reason in
// error when the caller passed a pointer.
bool LoginManager::LoginProcess(const std::string& email, const std::string& password, std::string* error) {
    auto failWith = [error](std::string why) {
        if (error != nullptr) *error = std::move(why);
        return false;
    };
    if (httpConnection == nullptr) return failWith("no HTTP client");
    const auto& app = engine::Application::Current();
    engine::Ref<LoginManager> self(this);
    // The test server takes a JSON body at the shared Url_Server, the official one a form at the
    // region's own IPLogin. Both replies meet in OnLoginReply.
    if (httpConnection->IsDevelopment) {
        LoginRequest_JsonBundle request;
        request.Device = app.deviceUniqueIdentifier;
        request.DMod = app.deviceModel;
        request.DVer = app.operatingSystem;
        request.Mail = email;
        request.PW = password;
        request.Member = "1";
        request.ORG = "1";
        int region = dropdownServer != nullptr ? dropdownServer->value() : 0;
        // Region 1 gives "USD" and region 2 "RMB"; other regions, and a missing drop-down, send an
        // empty currency.
        request.Currency = region == 1 ? "USD" : region == 2 ? "RMB" : "";
        request.Lang = app.systemLanguage;
        request.GVer = app.version;
        request.UserLanguage = Trim(strUserLang);
        std::string api = httpConnection->GetAPI(APICode::Login);
        if (api.empty()) return failWith("no path for the account login");
        // The callback keeps its own copy of api, because OnLoginReply needs the path again to
        // build the error record for an unusable reply.
        httpConnection->SendData(
            httpConnection->Url_Server, api, HttpMethod::POST,
            [self, api](const std::string& body) {
                if (LoginManager* me = self.get()) me->OnLoginReply(body, api);
            },
            [self](const Message_JsonBundle& e) {
                if (LoginManager* me = self.get()) me->OnAccountLoginFailed(e, true);
            },
            Bytes(engine::JsonWriter::Write(request)), VersionHeader());
        return true;
    }
    // The password goes only over an encrypted connection.
    if (IPLogin.rfind("https://", 0) != 0)
        return failWith("the region's login server is not an https:// address");
    HttpForm form;
    form.AddField("email", email);
    form.AddField("password", password);
    form.AddField("Device", app.deviceUniqueIdentifier);
    form.AddField("DMod", app.deviceModel);
    form.AddField("DVer", app.operatingSystem);
    form.AddField("Lang", app.systemLanguage);
    form.AddField("GVer", app.version);
    form.AddField("UserLanguage", Trim(strUserLang));
    const std::string api = "/api/login";
    httpConnection->SendData(
        IPLogin, api, HttpMethod::POST,
        [self, api](const std::string& body) {
            if (LoginManager* me = self.get()) me->OnLoginReply(body, api);
        },
        [self](const Message_JsonBundle& e) {
            if (LoginManager* me = self.get()) me->OnAccountLoginFailed(e, false);
        },
        std::move(form), VersionHeader());
    return true;
}

void LoginManager::OnLoginReply(const std::string& body, const std::string& api) {
    LoginResponse_JsonBundle reply;
    // Token is looked at only after a successful read. A token of exactly kMaxTokenBytes still
    // passes; one byte more is refused.
    if (!engine::JsonReader::Read(body, reply) || reply.Token.empty() ||
        reply.Token.size() > kMaxTokenBytes) {
        // A 200 without a usable token is no login: fail as a reply without a readable record.
        engine::Log::Warning("LoginManager: the login reply holds no usable token");
        Message_JsonBundle e = httpConnection != nullptr ? httpConnection->ConnectionErrorRecord(api, true)
                                                         : Message_JsonBundle{};
        // Passes on which kind of server was asked, so that an unusable reply is cleaned up in the
        // same way as a failed request.
        OnAccountLoginFailed(e, httpConnection != nullptr && httpConnection->IsDevelopment);
        return;
    }
    // Stored first, so that the token is in place for whatever GoSelectPlayerScene sets going.
    TCPconnection::Token = reply.Token;
    GoSelectPlayerScene();
}

// Failed requests and unusable replies both end here. The loading canvas closes in either case,
// while the connect animation is switched off only for the test server.
void LoginManager::OnAccountLoginFailed(const Message_JsonBundle& error, bool development) {
    if (sceneStateController != nullptr) {
        sceneStateController->SetLoadCanvasClose();
        if (development) sceneStateController->SetConnectAnim(false);
    }
    ShowByLevel(error, strbtnConfirm, strbtnCacnel);
}

// The guest button is disabled before anything else, so a second press cannot start another
// request while one is under way. The early refusals below and the failed callback turn it on
// again through enableAgain.
void LoginManager::GuestLoginConfirm() {
    if (btn_GuestLogin != nullptr) btn_GuestLogin->interactable = false;
    engine::Ref<LoginManager> self(this);
    auto enableAgain = [self] {
        if (LoginManager* me = self.get(); me != nullptr && me->btn_GuestLogin != nullptr)
            me->btn_GuestLogin->interactable = true;
    };
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (dropdownServer == nullptr || dropdownServer->value() <= 0) {
        Message_JsonBundle record;
        record.Memo = ErrorSelectService;
        record.Err = "E-001-04";
        record.Level = "0";
        if (popups != nullptr)
            GameLoop::ShowPopupMessage("PopupError", popups->GetError(record, "Retry", "Cancel"));
        enableAgain();
        return;
    }
    if (httpConnection == nullptr) {
        engine::Log::Error("LoginManager.GuestLoginConfirm: no HTTP client");
        enableAgain();
        return;
    }
    const auto& app = engine::Application::Current();
    GuestRequestLogin_JsonBundle request;
    request.Device = app.deviceUniqueIdentifier;
    request.DMod = app.deviceModel;
    request.DVer = app.operatingSystem;
    request.Lang = app.systemLanguage;
    request.GVer = app.version;
    request.UserLanguage = Trim(strUserLang);
    std::string api = httpConnection->GetAPI(APICode::GuestLogin);
    // Serves both as the error callback of SendData and as the answer to a reply without a usable
    // token, so the two show the same kind of popup and both enable the button again.
    auto failed = [self, enableAgain](const Message_JsonBundle& e) {
        if (self.get() != nullptr) {
            // The connection popup's retry and close are the Level's own actions.
            if (PopupContentDataSystem* p = GameLoop::PopupContentDataSystem())
                GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(e.Level),
                                           p->GetError(e, "Retry", "Cancel"));
            enableAgain();
        }
    };
    httpConnection->SendData(
        httpConnection->Url_Server, api, HttpMethod::POST,
        [self, api, failed](const std::string& body) {
            LoginManager* me = self.get();
            if (me == nullptr) return;
            GuestLogin_JsonBundle reply;
            if (!engine::JsonReader::Read(body, reply) || reply.Token.empty() ||
                reply.Token.size() > kMaxTokenBytes) {
                engine::Log::Warning("LoginManager: the guest login reply holds no usable token");
                failed(me->httpConnection != nullptr ? me->httpConnection->ConnectionErrorRecord(api, true)
                                                     : Message_JsonBundle{});
                return;
            }
            // The token is stored before the notice appears, but the scene change waits for the
            // notice's action. The account login has no such stop and goes on at once.
            TCPconnection::Token = reply.Token;
            Message_JsonBundle notice;
            notice.Level = "-1";
            notice.Title = me->m_title;
            notice.Memo = me->m_memo;
            notice.Err = "";
            PopupContentDataSystem* p = GameLoop::PopupContentDataSystem();
            if (p == nullptr) {
                engine::Log::Error("LoginManager: no popup builder; the guest notice is not shown");
                return;
            }
            GameLoop::ShowPopupMessage("PopupError", p->GetError(notice, [self] {
                if (LoginManager* m = self.get()) m->GoSelectPlayerScene();
            }));
        },
        failed, Bytes(engine::JsonWriter::Write(request)), VersionHeader());
}

// Writes both records whether or not the toggle is on. With it off they are overwritten with
// region 0 and an empty email, which is how an earlier remembered choice gets forgotten.
void LoginManager::GoSelectPlayerScene() {
    if (toggleRemember != nullptr && toggleRemember->isOn()) {
        _regiondata.Region = dropdownServer != nullptr ? dropdownServer->value() : 0;
        _userdata.Email = TextOf(inputUsername);
        engine::Log::Info("Save email to local system");
    } else {
        _regiondata.Region = 0;
        _userdata.Email.clear();
    }
    // Runs after both branches, so the saved user record has an empty password even when the email
    // is remembered.
    _userdata.Password.clear();
    // The store is built anew around the updated record before Save; the one from the setup was
    // made with an empty UserData.
    _qzvjsUser.emplace(folderName, fileName, _userdata);
    _qzvjsUser->Save();
    _qzvjsRegion.emplace(folderName, "Region", _regiondata);
    _qzvjsRegion->Save();
    StartTask(DownloadAssetBundle());
}

engine::Task LoginManager::DownloadAssetBundle() {
    AssetBundleManager* bundles = AssetBundleManager::instance();
    if (bundles == nullptr) {
        engine::Log::Error(
            "LoginManager.DownloadAssetBundle: no bundle manager; role selection is not reached");
        co_return;
    }
    // On the persistent manager, so the routine outlives this scene.
    engine::TaskHandle routine = bundles->StartTask(bundles->Initialize_Routine());
    co_await routine;
}

// Counts presses per button and shows DevModeCG when all three counts equal their targets at the
// same time. The test is for equality: if a target is 3, a fourth press of that button overshoots
// it and hides the group again.
void LoginManager::DevEvent(int n) {
    if (n == 0) ++DevBtn0_Time;
    if (n == 1) ++DevBtn1_Time;
    if (n == 2) ++DevBtn2_Time;
    if (DevBtn0_Time == DevBtn0_target && DevBtn1_Time == DevBtn1_target && DevBtn2_Time == DevBtn2_target) {
        _isDev = true;
        if (DevModeCG != nullptr) DevModeCG->setAlpha(1.f);
    } else if (DevModeCG != nullptr && DevModeCG->alpha() == 1.f) {
        DevModeCG->setAlpha(0.f);
    }
    // Each press replaces the running countdown, so the counts are cleared time_3 after the last
    // press and not after the first.
    if (ResetDevTimesIEnum) StopTask(ResetDevTimesIEnum);
    ResetDevTimesIEnum = StartTask(ResetDevTimes());
}

engine::Task LoginManager::ResetDevTimes() {
    co_await time_3;
    engine::Log::Info("刷新");
    DevBtn0_Time = 0;
    DevBtn1_Time = 0;
    DevBtn2_Time = 0;
}

void LoginManager::GetMessage() {
    int today = TodayNumber();
    // CloseAnnouncement saves the day's number, which blocks the request until the date has moved
    // on. With nothing saved the default 0 lies below a real day number, and the request goes out.
    if (engine::PreferenceStore::GetInt(kNotOpenAnncKey, 0) >= today) return;
    if (httpConnection == nullptr) {
        engine::Log::Error("LoginManager.GetMessage: no HTTP client; no announcement");
        return;
    }
    std::string lang;
    if (LanguageManager* language = LanguageManager::Instance()) lang = language->GetText("UserLang");
    // The query needs some language, so a missing table or an empty "UserLang" text falls back to
    // English.
    if (lang.empty()) lang = "en-US";
    engine::Ref<LoginManager> self(this);
    httpConnection->SendData(
        httpConnection->Url_Server, httpConnection->GetAPI(APICode::Message) + AnnouncementQuery(lang),
        HttpMethod::GET,
        [self](const std::string& body) {
            LoginManager* me = self.get();
            // Having no announcement is normal: an empty body, an unreadable reply and an empty
            // list all end quietly. Only a failed request brings up a popup.
            if (me == nullptr || body.empty()) return;
            Annc_JsonBundle reply;
            if (!engine::JsonReader::Read(body, reply) || reply.list.empty()) return;
            LoginMessage* panel = me->message;
            if (panel == nullptr) {
                engine::Log::Error("LoginManager.GetMessage: no announcement panel");
                return;
            }
            panel->SetMessage(reply.list[0].content, reply.list[0].date);
            panel->init();
            panel->closeCb = [self](engine::CanvasGroup* cg, bool notOpen) {
                if (LoginManager* m = self.get()) m->CloseAnnouncement(cg, notOpen);
            };
            // The panel is activated after its text and closeCb are set, so it cannot be seen or
            // closed half prepared.
            panel->object()->SetActive(true);
            me->uIEventManager.FadeInOut(panel->cg, true, 0.5f, engine::Ease::Linear);
        },
        [self](const Message_JsonBundle& e) {
            if (LoginManager* me = self.get()) me->ShowByLevel(e, me->strbtnConfirm, me->strbtnCacnel);
        },
        VersionHeader());
}

// With notOpen set, today's number is saved and GetMessage stays quiet for the rest of the day.
// The next day's number is larger, so the announcement comes back without the key being cleared.
void LoginManager::CloseAnnouncement(engine::CanvasGroup* cg, bool notOpen) {
    uIEventManager.FadeInOut(cg, false, 0.5f, engine::Ease::Linear);
    if (notOpen) engine::PreferenceStore::SetInt(kNotOpenAnncKey, TodayNumber());
}
