/*
 * Builds popup texts and button actions from an error record. The record's Level is a
 * comma-separated list: SplitLevel cuts it up, PopupNameFor picks the template by the number of
 * parts, and SetContentDataAction turns known codes into callbacks. The GetError overloads put
 * these together with trimmed texts. A failed ping comes back through GetError, so its popup can
 * offer another ping.
 */
#include "shell/popups/PopupContentDataSystem.h"

#include "data/lang/UserLangTexts.h"
#include "data/prefs/QZVJsonManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"

// folderName is declared before _qzvjsUserLang, so it already holds its path when it is passed on
// here.
PopupContentDataSystem::PopupContentDataSystem(SceneStateController* controller)
    : sceneStateController(controller), _qzvjsUserLang(folderName, "userLang", UserLangData{}) {
    _userlangdata = _qzvjsUserLang.Load();
    user_lang = _userlangdata ? _userlangdata->userLang : std::string();
    // With no saved language the lookup is skipped without a warning and the captions keep their
    // English defaults.
    if (!user_lang.empty() &&
        !UserLangTexts::Replace(
            {{strRetry, "Retry"}, {strbtnCacnel, "Cacnel"}, {strbtnConfirm, "Confirm"}})) {
        engine::Log::Warning("PopupContentDataSystem: no language table; the captions stay English");
    }
    GetTCP();
}

void PopupContentDataSystem::GetTCP() {
    // Without a current world the reference is simply null.
    engine::World* w = engine::World::CurrentOrNull();
    tcp = engine::Ref<TCPconnection>(w ? w->FindFirstComponent<TCPconnection>() : nullptr);
}

// Gives at least one part: "1,2" yields "1" and "2", "1," yields "1" and an empty part, and an
// empty Level yields one empty part.
std::vector<std::string> PopupContentDataSystem::SplitLevel(const std::string& level) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = level.find(',', start);
        parts.push_back(level.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

std::string PopupContentDataSystem::PopupNameFor(const std::string& level) {
    return SplitLevel(level).size() == 1 ? "PopupError" : "PopupConnection";
}

void PopupContentDataSystem::ApplyCaptionRule(std::string& btn1, std::string& btn2) const {
    // One match is enough to replace both captions. The test is against the English words, so
    // callers pass "Retry" or "Cancel" and not a translated caption; pairs that match neither stay
    // as given.
    if (btn1 == "Retry" || btn2 == "Cancel") {
        btn1 = strRetry;
        btn2 = strbtnCacnel;
    }
}

engine::PopupContent PopupContentDataSystem::GetError(const Message_JsonBundle& eJsonBundle,
                                                      const std::string& _btn1, const std::string& _btn2) {
    return GetError(eJsonBundle, SetContentDataAction(eJsonBundle.Level), _btn1, _btn2);
}

engine::PopupContent PopupContentDataSystem::GetError(const Message_JsonBundle& eJsonBundle,
                                                      std::vector<Action> _action, const std::string& _btn1,
                                                      const std::string& _btn2) {
    std::string btn1 = _btn1;
    std::string btn2 = _btn2;
    ApplyCaptionRule(btn1, btn2);
    engine::PopupContent content;
    // The order is fixed: title, memo, error, first button, second button.
    content.texts = {Message_JsonBundle::CutText(eJsonBundle.Title),
                     Message_JsonBundle::CutText(eJsonBundle.Memo),
                     Message_JsonBundle::CutText(eJsonBundle.Err), Message_JsonBundle::CutText(btn1),
                     Message_JsonBundle::CutText(btn2)};
    content.actions = std::move(_action);
    return content;
}

engine::PopupContent PopupContentDataSystem::GetErrorThen(const Message_JsonBundle& eJsonBundle,
                                                          const std::string& _btn1, const std::string& _btn2,
                                                          Action then) {
    std::vector<Action> actions = SetContentDataAction(eJsonBundle.Level);
    // Padding gives the second button a callback too: Level "2" yields one quit action, and the
    // added empty one runs just `then`.
    if (actions.size() < 2) actions.resize(2);
    for (Action& action : actions) {
        // The old callback is moved into the closure before the closure replaces it, so the
        // wrapper calls the original and not itself.
        action = [action = std::move(action), then] {
            // Calling an empty std::function throws, hence both checks.
            if (action) action();
            if (then) then();
        };
    }
    return GetError(eJsonBundle, std::move(actions), _btn1, _btn2);
}

// Ignores Level: the popup gets three texts, no captions and the caller's single action.
engine::PopupContent PopupContentDataSystem::GetError(const Message_JsonBundle& eJsonBundle, Action _action) {
    engine::PopupContent content;
    content.texts = {Message_JsonBundle::CutText(eJsonBundle.Title),
                     Message_JsonBundle::CutText(eJsonBundle.Memo),
                     Message_JsonBundle::CutText(eJsonBundle.Err)};
    content.actions = {std::move(_action)};
    return content;
}

std::vector<PopupContentDataSystem::Action> PopupContentDataSystem::SetContentDataAction(
    const std::optional<std::string>& value) {
    std::vector<Action> actions;
    // A missing Level counts as "0", which matches no code and so gives no actions. Unknown parts
    // add nothing: "0,2" gives a list of one.
    std::vector<std::string> parts = SplitLevel(value.value_or("0"));
    _httpConnection = engine::Ref<Quorvale::HttpConnection::HttpConnection>(
        Quorvale::HttpConnection::HttpConnection::instance());
    for (const std::string& part : parts) {
        if (part == "1") {
            // Back through the persistent shell, never a second one from a reloaded boot scene.
            actions.push_back([] {
                if (GameLoop* shell = GameLoop::Instance()) {
                    shell->ScenceTransform("Login");
                } else {
                    engine::Log::Error("PopupContentDataSystem: no shell to go back to the login scene");
                }
            });
        } else if (part == "2") {
            actions.push_back([] { engine::Application::Quit(); });
        } else if (part == "3") {
            // The closure holds its own reference, resolved when the button is pressed; Ping
            // handles a client that is gone by then.
            actions.push_back([http = _httpConnection] { Ping(http.get()); });
        }
    }
    return actions;
}

void PopupContentDataSystem::Ping(Quorvale::HttpConnection::HttpConnection* http) {
    using namespace Quorvale::HttpConnection;
    if (http == nullptr) {
        engine::Log::Error("PopupContentDataSystem: no HTTP client for the ping");
        return;
    }
    http->SendData(http->Url_Server, http->GetAPI(APICode::Ping), HttpMethod::GET, nullptr,
                   [](const Message_JsonBundle& error) {
                       ::PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
                       if (popups == nullptr) return;
                       GameLoop::ShowPopupMessage(PopupNameFor(error.Level),
                                                  popups->GetError(error, "Retry", "Cancel"));
                   },
                   {{"Authorization", TCPconnection::Token}});
}
