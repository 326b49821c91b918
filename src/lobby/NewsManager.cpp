/*
 * Requests the news page from the server, fills its widgets from the reply and opens it, by itself
 * on the first start of a day and otherwise on a button press. Initialize wires the buttons,
 * compares the stored day with today and, if they differ, goes through SetNewsData. The answer
 * arrives later in OnNewsReply, which fades the page in, or in OnNewsFailed, which shows a popup
 * instead. Button listeners and reply callbacks check a weak token first, as they may run after
 * this object is gone.
 */
#include "lobby/NewsManager.h"

#include <functional>
#include <utility>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"
#include "engine/tweens/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "entry/LoginManager.h"
#include "lobby/GameEventManager.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/states/LoadingManager.h"
#include "shell/states/SceneContent.h"
#include "shell/ui/UIEventManager.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpConnection;
using Quorvale::HttpConnection::HttpMethod;

namespace {

// In UTF-8 the second and later bytes of a character have 10 as their top bits: 0x9C masked with
// 0xC0 gives 0x80 and matches, while a lead byte such as 0xE6 gives 0xC0 and does not.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

NewsManager::NewsManager() : _httpConnection(HttpConnection::instance()) {}

// Listeners left on the scene's widgets and replies still on their way find the token gone.
NewsManager::~NewsManager() { *alive_ = false; }

void NewsManager::LocalizeTexts() {
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userlangdata, user_lang}, folderName,
                                 {{strbtnConfirm, "Confirm"}, {strbtnCacnel, "Cacnel"}})) {
        // The page still works; its popup buttons stay in English.
        engine::Log::Error("NewsManager.Initialize: the language choice cannot be read; English texts");
    }
}

// The one way pages open and close here. Both the fade object and the page are needed; if either
// is missing, the page stays as it is and an error is logged.
void NewsManager::Fade(engine::CanvasGroup* group, bool in) {
    if (uIEventManager == nullptr || group == nullptr) {
        engine::Log::Error("NewsManager: no fade object or page; nothing fades");
        return;
    }
    uIEventManager->FadeInOut(group, in, kFadeSeconds, engine::Ease::Linear);
}

// The order matters: the listeners must be attached before the automatic opening, which works by
// firing the news button, and the date labels must be collected before a reply can fill them.
void NewsManager::Initialize() {
    if (canvasGroupNews != nullptr) {
        canvasGroupNews->setAlpha(0.f);
        canvasGroupNews->blocksRaycasts = false;
    }
    LocalizeTexts();

    std::weak_ptr<bool> alive = alive_;
    // Runs action on this panel unless it is gone.
    auto guarded = [this, alive](std::function<void(NewsManager&)> action) {
        // The returned callable owns its action but holds the token weakly, so a listener left on
        // a button does not keep the token alive.
        return [this, alive, action = std::move(action)] {
            if (!alive.expired()) action(*this);
        };
    };
    if (btnNews != nullptr) btnNews->onClick.AddListener(guarded([](NewsManager& m) { m.SetNewsData(); }));
    if (btnBack != nullptr)
        btnBack->onClick.AddListener(guarded([](NewsManager& m) { m.Fade(m.canvasGroupNews, false); }));
    if (btnEvent != nullptr) {
        // The event page opens even without the exchange-event panel; its boards are then not
        // loaded.
        btnEvent->onClick.AddListener(guarded([](NewsManager& m) {
            if (m.gameEventManager != nullptr)
                m.gameEventManager->SetEventReward();
            else
                engine::Log::Error("NewsManager: no exchange-event panel; its boards are not loaded");
            m.Fade(m.canvasGroupEventPage, true);
        }));
    }

    numbers.clear();
    // The order of this list decides which label receives which character in ShowDate.
    if (dateNumberParent != nullptr) numbers = dateNumberParent->GetComponentsInChildren<engine::Label>();
    for (engine::Label* label : numbers) label->text.clear();

    ReadData();
    const int today = LoginManager::TodayNumber();
    initialized_ = true;
    // Any other day, earlier ones included (a clock set back), opens the page again.
    if (_regiondata.data == today) return;
    // Firing the button takes the same path as a real press, including other listeners attached to
    // it.
    if (btnNews != nullptr) {
        btnNews->onClick.Invoke();
    } else {
        engine::Log::Error("NewsManager.Initialize: no news button; the news is requested directly");
        SetNewsData();
    }
    // Kept before any reply: a request that fails still uses up the day.
    _regiondata.data = today;
    WriteData();
}

// A file that cannot be loaded counts as day 0, which matches no real day, so the news opens.
void NewsManager::ReadData() {
    _qzvjsRegion.emplace(folderName, fileName, NewsDate{});
    _regiondata = _qzvjsRegion->Load().value_or(NewsDate{});
}

// Works without an earlier ReadData by creating the store itself. InputData has to be set before
// Save, as it carries the value to be written.
void NewsManager::WriteData() {
    if (!_qzvjsRegion) _qzvjsRegion.emplace(folderName, fileName, NewsDate{});
    _qzvjsRegion->InputData = _regiondata;
    if (!_qzvjsRegion->Save())
        engine::Log::Error("NewsManager.WriteData: \"" + fileName +
                           "\" was not written; the news opens again");
}

// Only sends the request; the page stays closed until OnNewsReply fades it in. The old text is
// cleared first, so it cannot be taken for the new news while the request is under way or after it
// fails.
void NewsManager::SetNewsData() {
    if (textContent != nullptr) textContent->text.clear();
    if (_httpConnection == nullptr) {
        engine::Log::Error("NewsManager.SetNewsData: no HTTP client; no news");
        return;
    }
    // The reply may come after the panel is destroyed, so both callbacks test this token before
    // touching it.
    std::weak_ptr<bool> alive = alive_;
    _httpConnection->SendData(
        _httpConnection->Url_Server, _httpConnection->GetAPI(APICode::NewsPage), HttpMethod::GET,
        [this, alive](const std::string& body) {
            if (!alive.expired()) OnNewsReply(body);
        },
        [this, alive](const Message_JsonBundle& error) {
            if (!alive.expired()) OnNewsFailed(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

// An empty body is dropped silently, with neither page nor popup. Otherwise the reply is checked
// in full before a widget changes, so a bad one never leaves the page half filled.
void NewsManager::OnNewsReply(const std::string& body) {
    if (body.empty()) return;
    News_JsonBundle reply;
    // Measured before parsing, so an oversized body never reaches the JSON reader; one of exactly
    // kMaxReplyBytes is accepted.
    const bool tooLarge = body.size() > kMaxReplyBytes;
    if (tooLarge)
        engine::Log::Error("NewsManager: a news reply of " + std::to_string(body.size()) +
                           " bytes is over the limit; ignored");
    if (tooLarge || !engine::JsonReader::Read(body, reply) || reply.jsonNotes.mismatched > 0) {
        // Handled as a failed request: the player learns the news did not come, and the button
        // asks again.
        Message_JsonBundle error;
        // Without a client the record keeps its default values, and the failure is still passed
        // on.
        if (_httpConnection != nullptr)
            error = _httpConnection->ConnectionErrorRecord(_httpConnection->GetAPI(APICode::NewsPage), true);
        OnNewsFailed(error);
        return;
    }
    ShowDate(reply.NewsDate);
    if (textContent != nullptr) textContent->text = reply.NewsContent;
    // The state is text, not a number: anything but exactly "1" hides the event button.
    if (btnEvent != nullptr) btnEvent->object()->SetActive(reply.ExcBtnState == "1");
    SetEntertain(reply.EventBtn);
    Fade(canvasGroupNews, true);
}

void NewsManager::ShowDate(const std::string& date) {
    // One character (not byte) to a label, as far as both reach; labels past the date keep theirs.
    size_t label = 0;
    for (size_t i = 0; i < date.size() && label < numbers.size();) {
        // Extends to the end of the character. For "5月", four bytes long, the first pass takes
        // byte 0 and the second bytes 1 to 3, filling two labels.
        size_t end = i + 1;
        while (end < date.size() && IsContinuationByte(date[end])) ++end;
        if (numbers[label] != nullptr) numbers[label]->text = date.substr(i, end - i);
        // A null label still uses up its character, so the later ones keep their places.
        ++label;
        i = end;
    }
}

// Maps the server's number to a route; an empty string means that no route is known for it.
std::string NewsManager::EntertainRoute(int eventBtn) {
    switch (eventBtn) {
        case 1:
            return "SlotMachine";
        case 2:
            return "GuessNumber";
        default:
            return "";
    }
}

// Sets up the game button anew for each reply. Zero or less hides it, and so does a route without
// playable content; in both cases the previous listener is already removed.
void NewsManager::SetEntertain(int eventBtn) {
    if (btnEntertain == nullptr) return;
    // Only this reply's action stays.
    if (entertainListener_ != 0) btnEntertain->onClick.RemoveListener(entertainListener_);
    // 0 marks that no listener is attached, so the next reply does not remove the same one twice.
    entertainListener_ = 0;
    if (eventBtn <= 0) {
        btnEntertain->object()->SetActive(false);
        return;
    }
    const std::string route = EntertainRoute(eventBtn);
    if (!route.empty() &&
        !SceneContent::Of(btnEntertain->world()).HasContent(LoadingManager::RouteSceneName(route))) {
        // The player would be taken to a scene with nothing in it and no way back.
        engine::Log::Info("NewsManager: \"" + route + "\" leads to no playable scene; its button is hidden");
        btnEntertain->object()->SetActive(false);
        return;
    }
    // Needed because an earlier reply may have hidden the button.
    btnEntertain->object()->SetActive(true);
    if (entertainText != nullptr) {
        LanguageManager* lang = LanguageManager::Instance();
        entertainText->text = lang != nullptr ? lang->GetText(eventBtn == 1 ? "strSlot" : "strNumber") : "";
    }
    std::weak_ptr<bool> alive = alive_;
    // Captures the route by value and not this object, so the press does not depend on later
    // changes to the panel.
    entertainListener_ = btnEntertain->onClick.AddListener([alive, route] {
        if (alive.expired() || route.empty()) return;
        if (GameLoop* shell = GameLoop::Instance()) shell->ScenceTransform(route);
    });
}

// Serves both failed requests and rejected replies. The error's level picks the popup, and the
// news page is not opened.
void NewsManager::OnNewsFailed(const Message_JsonBundle& error) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("NewsManager: no popup builder; the failure is not shown");
        return;
    }
    GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level),
                               popups->GetError(error, strbtnConfirm, strbtnCacnel));
}
