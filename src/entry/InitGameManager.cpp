/*
 * Runs the boot sequence from the choice of server to the login scene. The constructor copies the
 * boot configuration, OnCreate gives the HTTP client its server entry, and OnFirstFrame wakes the
 * other objects and starts Initialize_Routine, which waits out the splash before CheckVersion
 * sends its request. A reply goes to OnVersionReply, which moves on to "Login", shows an update
 * popup or does both; failures go to OnVersionFailed. SetSever has to run before CheckVersion,
 * because serverConfigError and Url_Server decide there whether a request is sent at all.
 */
#include "entry/InitGameManager.h"

#include <simdjson.h>

#include <string_view>
#include <utility>
#include <vector>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "entry/AppVersion_JsonBundle.h"
#include "entry/BootConfig.h"
#include "net/http/HttpConnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

namespace {

// The record reader keeps a flag's default when the server sends it as another type, which
// would read a forced update as "current". A flag that is present must be true or false; a
// missing one reads as false. The text has already been read as a JSON object.
bool VersionFlagsAreBooleans(const std::string& body) {
    namespace od = simdjson::ondemand;
    // The parser and the padded copy must outlive document and object, which only point into them.
    // The on-demand reader also needs the spare bytes that padded_string keeps behind the text.
    od::parser parser;
    simdjson::padded_string text(body);
    od::document document;
    od::object object;
    if (parser.iterate(text).get(document) || document.get_object().get(object)) return false;
    for (auto member : object) {
        od::field field;
        std::string_view key;
        if (std::move(member).get(field) || field.unescaped_key().get(key)) return false;
        if (key != "IsNewVer" && key != "IsForceUpdate") continue;
        od::json_type type;
        if (field.value().type().get(type)) return false;
        if (type != od::json_type::boolean) {
            engine::Log::Warning("InitGameManager: the version reply's " + std::string(key) +
                                 " is neither true nor false");
            return false;
        }
    }
    // Also reached when neither flag occurs: {"Ver":"2"} passes, while {"IsNewVer":1} has already
    // failed above.
    return true;
}

}  // namespace

InitGameManager::InitGameManager() {
    BootConfig config = BootConfig::FromContent();
    // Numbers outside the enums survive these casts: a _platform of 7 ends in the default branch
    // of NavigateToStore, and a _sever other than 0 selects the test server.
    _platform = static_cast<Platform>(config._platform);
    _sever = static_cast<Sever>(config._sever);
    storeUrl = config.storeUrl;
    downloadUrl = config.downloadUrl;
}

void InitGameManager::OnCreate() { SetSever(); }

// A missing or empty server entry is only logged and recorded here; CheckVersion later turns the
// recorded text into the popup that stops the boot.
void InitGameManager::SetSever() {
    if (httpConnection == nullptr) {
        engine::Log::Error("InitGameManager: no HTTP client in the boot scene");
        return;
    }
    httpConnection->IsDevelopment = _sever != Sever::正式服;
    // The official server is entry 1, the test server entry 0.
    int number = httpConnection->IsDevelopment ? 0 : 1;
    std::optional<ServerConfigData> entry = httpConnection->SearchIPServerConfig(number);
    if (!entry || entry->IPServer.empty()) {
        // The message tells two cases apart: no entry for the number gives "no game-server entry",
        // and an entry whose IPServer is empty gives "no game-server address".
        serverConfigError = std::string("Configuration error: ") + ServerConfig::kContentFile +
                            " has no game-server " + (entry ? "address" : "entry") + " for NumberServer " +
                            std::to_string(number) + " (the " +
                            (httpConnection->IsDevelopment ? "test" : "official") + " server)";
        engine::Log::Error("InitGameManager: configuration error: " + serverConfigError);
        return;
    }
    // Text left from an earlier failed call would make CheckVersion stop the boot although the
    // entry is now usable.
    serverConfigError.clear();
    httpConnection->SetUrlOfServer(*entry);
}

void InitGameManager::OnFirstFrame() {
    if (LanguageManager* language = LanguageManager::Instance()) {
        language->loadLanguage();
    } else {
        engine::Log::Error("InitGameManager: no language table in the boot scene");
    }
    if (gameLoop != nullptr) gameLoop->object()->SetActive(true);
    if (httpConnection != nullptr) httpConnection->object()->SetActive(true);

    // Without a saved language the block is skipped and the popup texts keep the English defaults
    // of the members.
    std::optional<UserLangData> saved = UserLangTexts::Load(_qzvjsUserLang, folderName);
    if (saved && !saved->userLang.empty()) {
        _userlangdata = saved;
        user_lang = saved->userLang;
        UserLangTexts::Replace(
            {{TipTitle, "TipTitle"}, {UpdateMessage, "UpdateMessage"}, {strbtnYes, "Yes"}, {strbtnNo, "No"}});
    }
    StartTask(Initialize_Routine());
}

engine::Task InitGameManager::Initialize_Routine() {
    if (InitLoadingAction != nullptr) InitLoadingAction->text = "Initializing";
    Initialize();
    engine::TaskHandle splash = StartTask(SplashImage());
    co_await splash;
    if (InitLoadingAction != nullptr) InitLoadingAction->text = "Check Version";
    CheckVersion();
}

void InitGameManager::Initialize() {
    if (VersionText != nullptr) VersionText->text = "v" + engine::Application::version();
}

engine::Task InitGameManager::SplashImage() {
    if (BlackFade_CG != nullptr) {
        // The cover goes on blocking raycasts until the fade completes, so nothing beneath it can
        // be pressed early. The Ref lets the callback notice that the cover has gone in the
        // meantime.
        engine::Ref<engine::CanvasGroup> cover(BlackFade_CG);
        engine::Tweens::Fade(BlackFade_CG, 0.f, 2.f).SetEase(engine::Ease::InQuad).OnComplete([cover] {
            if (engine::CanvasGroup* group = cover.get()) group->blocksRaycasts = false;
        });
    } else {
        engine::Log::Error("InitGameManager: no black cover in the boot scene");
    }
    // This wait, not the end of the fade, decides when the version check starts. Both take 2 s
    // with the default time_2, and the wait runs even when there is no cover.
    co_await time_2;
}

// Runs after the splash and again from the retry of the error popup, so the preconditions are
// tested on each call and not just once at boot.
void InitGameManager::CheckVersion() {
    if (httpConnection == nullptr) {
        engine::Log::Error("InitGameManager: no HTTP client; the version is not checked");
        return;
    }
    if (!serverConfigError.empty() || httpConnection->Url_Server.empty()) {
        StopForConfiguration();
        return;
    }
    engine::Log::Info("InitGameManager: checking version " + engine::Application::version() + " with " +
                      httpConnection->Url_Server);
    // The reply can come after the scene has closed, so the callbacks look the manager up through
    // the Ref instead of keeping a bare this.
    engine::Ref<InitGameManager> self(this);
    // Before login: the version header only, no "Authorization".
    httpConnection->SendData(
        httpConnection->Url_Server, httpConnection->GetAPI(APICode::AppVer), HttpMethod::GET,
        [self](const std::string& body) {
            if (InitGameManager* manager = self.get()) {
                manager->OnVersionReply(body);
            } else {
                engine::Log::Warning("InitGameManager: version reply after the boot scene closed; ignored");
            }
        },
        [self](const Message_JsonBundle& error) { OnVersionFailed(self, error); },
        {{Quorvale::HttpConnection::HttpConnection::kVersionHeader, engine::Application::version()}});
}

// Once the body is accepted, the two flags give three outcomes. IsNewVer false goes to login
// whatever IsForceUpdate says; IsNewVer alone shows the prompt and goes to login; both together
// show the prompt and stay in the boot scene.
void InitGameManager::OnVersionReply(const std::string& body) {
    AppVersion_JsonBundle version;
    if (!engine::JsonReader::Read(body, version) || !VersionFlagsAreBooleans(body)) {
        // A 200 that is not a version record fails like a reply without a readable record.
        Message_JsonBundle error;
        if (httpConnection != nullptr)
            error = httpConnection->ConnectionErrorRecord(httpConnection->GetAPI(APICode::AppVer), true);
        // OnVersionFailed splits this into two parts: "3" becomes a new CheckVersion, and "2" gets
        // the popup builder's own action.
        error.Level = "3,2";
        OnVersionFailed(engine::Ref<InitGameManager>(this), error);
        return;
    }
    engine::Log::Info(std::string("InitGameManager: ") + (!version.IsNewVer ? "this version is current"
                                                          : version.IsForceUpdate
                                                              ? "a new version must be installed"
                                                              : "a new version is offered"));
    if (!version.IsNewVer) {
        if (GameLoop* shell = GameLoop::Instance()) shell->ScenceTransform("Login");
        return;
    }
    ShowUpdatePopup(version.IsForceUpdate);
    if (!version.IsForceUpdate) {
        if (GameLoop* shell = GameLoop::Instance()) shell->ScenceTransform("Login");
    }
}

void InitGameManager::ShowUpdatePopup(bool forced) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("InitGameManager: no popup builder; the update prompt is not shown");
        return;
    }
    Message_JsonBundle notice;
    notice.Title = TipTitle;
    notice.Memo = UpdateMessage;
    notice.Err = "";
    notice.Level = "-1";
    // Values, not this: the optional update's popup outlives the boot scene.
    PopupContentDataSystem::Action store = [platform = _platform, store = storeUrl, download = downloadUrl,
                                            wait = time_1] {
        NavigateToStore(platform, store, download, wait);
    };
    // A forced update offers the store action alone. The optional one passes two actions with two
    // button texts, and its second action is empty.
    if (forced) {
        GameLoop::ShowPopupMessage("PopupError", popups->GetError(notice, store));
    } else {
        GameLoop::ShowPopupMessage("PopupConnection",
                                   popups->GetError(notice, {store, nullptr}, strbtnYes, strbtnNo));
    }
}

// CheckVersion also comes here when Url_Server is empty without a recorded error, hence the
// general text as the first choice below.
void InitGameManager::StopForConfiguration() {
    std::string message =
        serverConfigError.empty()
            ? std::string("Configuration error: no game-server address (") + ServerConfig::kContentFile + ")"
            : serverConfigError;
    // Nothing is asked of an empty address; the only way on is to quit.
    GameLoop::ShowErrorMessage(message, 2);
}

// Static with a Ref, so that a failure arriving after the manager has gone can still be shown;
// only the ask-again action needs the living manager.
void InitGameManager::OnVersionFailed(engine::Ref<InitGameManager> self, const Message_JsonBundle& error) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("InitGameManager: no popup builder; the version error is not shown");
        return;
    }
    // "PopupError" whatever the Level. The ping code asks for the version again instead: a ping
    // alone would close the popup and leave the player on the splash with nothing to press.
    std::vector<PopupContentDataSystem::Action> actions;
    // The order of the parts sets the order of the actions: "3,2" puts asking again first and then
    // whatever SetContentDataAction gives for "2".
    for (const std::string& part : PopupContentDataSystem::SplitLevel(error.Level)) {
        if (part != "3") {
            for (auto& action : popups->SetContentDataAction(part)) actions.push_back(std::move(action));
            continue;
        }
        actions.push_back([self] {
            if (InitGameManager* manager = self.get()) {
                manager->CheckVersion();
            } else {
                engine::Log::Warning(
                    "InitGameManager: the boot scene closed; the version is not asked again");
            }
        });
    }
    GameLoop::ShowPopupMessage("PopupError", popups->GetError(error, std::move(actions), "Retry", "Cancel"));
}

void InitGameManager::NavigateToStore() { NavigateToStore(_platform, storeUrl, downloadUrl, time_1); }

void InitGameManager::NavigateToStore(Platform platform, const std::string& storeUrl,
                                      const std::string& downloadUrl, engine::WaitSeconds wait) {
    switch (platform) {
        case Platform::蒲公英:
            engine::Application::OpenURL(downloadUrl);
            break;
        case Platform::Android:
            engine::Application::OpenURL(storeUrl);
            break;
        default:
            engine::Log::Warning("InitGameManager: unknown update channel; no link opened");
            break;
    }
    // The quit follows even when no link was opened above. Without a shell, or when the shell does
    // not start the task, the game quits at once without the wait.
    GameLoop* shell = GameLoop::Instance();
    if (shell == nullptr || !shell->StartTask(NavigateExit(wait))) {
        engine::Log::Warning("InitGameManager: no shell to wait on; quitting now");
        engine::Application::Quit();
    }
}

// The wait is taken by value and so is copied into the coroutine's frame; the suspended task needs
// nothing from the caller or from a manager.
engine::Task InitGameManager::NavigateExit(engine::WaitSeconds wait) {
    co_await wait;
    engine::Application::Quit();
}
