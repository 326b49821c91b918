/*
 * Drives the park's lobby: a carousel with one card per game, an introduction for the card in
 * view, and the fades between carousel and game. Initialize builds the cards from the data table,
 * then listens for page changes and button clicks. The current page number ties everything
 * together: it selects the card in the table and the panel in canvasGroupsGameCollection, so both
 * have to keep the same order. OpenGame and CloseGame mirror each other on the lobby, game and
 * balance panels.
 */
#include "park/EntertainmentMainLobbySystem.h"

#include <utility>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/tweens/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "net/http/HttpConnection.h"
#include "park/DataBaseEntertainmentMiainLobby.h"
#include "shell/audio/AudioController.h"
#include "shell/loop/GameLoop.h"
#include "shell/ui/UIEventManager.h"
#include "shell/widgets/QZVPageControl.h"

// The language is loaded first because InitializeScrollView already writes the first introduction,
// and UpdeteIntroduction tests user_lang. The owner has to wire the widgets, the card table and
// uIEventManager before the call.
void EntertainmentMainLobbySystem::Initialize() {
    httpConnection = Quorvale::HttpConnection::HttpConnection::instance();
    _userlangdata = UserLangTexts::Load(_qzvjsUserLang, folderName);
    user_lang = _userlangdata ? _userlangdata->userLang : "";
    InitializeUIComponent();
    InitializeCanvasGroupsGameCollection();
    InitializeScrollView();
    // Listeners hold the system weakly, so a page change or click after it is dropped does
    // nothing. As with any weak_from_this, the object must be owned by a shared_ptr for the lock
    // to succeed.
    std::weak_ptr<EntertainmentMainLobbySystem> self = weak_from_this();
    auto guarded = [self](void (*action)(EntertainmentMainLobbySystem&)) {
        return [self, action] {
            if (auto s = self.lock()) action(*s);
        };
    };
    // Attached after the carousel is set up; the first card does not depend on this event, because
    // InitializeScrollView updates the introduction itself.
    if (pageControl_MainLobby != nullptr)
        pageControl_MainLobby->PageEvent.AddListener(
            guarded([](EntertainmentMainLobbySystem& s) { s.UpdeteIntroduction(); }));
    if (uIEventManager != nullptr) {
        uIEventManager->BtnEventAddListener(btnLift, guarded([](EntertainmentMainLobbySystem& s) {
                                                if (s.pageControl_MainLobby != nullptr)
                                                    s.pageControl_MainLobby->FadeLeft();
                                            }));
        uIEventManager->BtnEventAddListener(btnRight, guarded([](EntertainmentMainLobbySystem& s) {
                                                if (s.pageControl_MainLobby != nullptr)
                                                    s.pageControl_MainLobby->FadeRight();
                                            }));
        uIEventManager->BtnEventAddListener(btnOpenGames,
                                            guarded([](EntertainmentMainLobbySystem& s) { s.OpenGame(); }));
        // Uses nothing of this system, only the shell, so it needs no guard.
        uIEventManager->BtnEventAddListener(btnBackMainScene, [] {
            if (GameLoop* shell = GameLoop::Instance()) shell->ScenceTransform("MainLobby");
        });
    } else {
        engine::Log::Error(
            "EntertainmentMainLobbySystem.Initialize: no UI event manager; its buttons do nothing");
    }
    GameLoop* shell = GameLoop::Instance();
    if (AudioController* audio = shell != nullptr ? shell->audioController() : nullptr)
        audio->PlayAudio(AudioController::AudioType::Music, kParkMusic, true);
}

// The lobby is the panel that starts open: visible and taking clicks. Inspection checks these same
// three values.
void EntertainmentMainLobbySystem::InitializeUIComponent() {
    if (canvasGroupEntertainmentMainLobby != nullptr) {
        canvasGroupEntertainmentMainLobby->setAlpha(1.f);
        canvasGroupEntertainmentMainLobby->interactable = true;
        canvasGroupEntertainmentMainLobby->blocksRaycasts = true;
    }
    if (textIntroduction__MainLobby != nullptr) textIntroduction__MainLobby->text.clear();
}

// The position is the page number: page 0 opens the lucky spin, page 1 the slot machine, and page
// 2 has no panel, so OpenGame refuses it. The pointers are copied here, so a panel wired later is
// not picked up.
void EntertainmentMainLobbySystem::InitializeCanvasGroupsGameCollection() {
    canvasGroupsGameCollection = {canvasGroupEntertainmentLuckySpin, canvasGroupEntertainmentSlotMachine,
                                  nullptr};
}

// The cards have to be in the strip before the page control's Initial runs, and the introduction
// comes last because it asks that control for its page.
void EntertainmentMainLobbySystem::InitializeScrollView() {
    CreateMainViwe();
    if (pageControl_MainLobby != nullptr) pageControl_MainLobby->Initial();
    UpdeteIntroduction();
}

// Adds one copy of the card template to the strip for each table entry. Existing cards are not
// removed, so a second call would add the whole set again.
void EntertainmentMainLobbySystem::CreateMainViwe() {
    if (dataBaseEntertainmentMiainLobby == nullptr || pageControl_MainLobby == nullptr) {
        engine::Log::Error(
            "EntertainmentMainLobbySystem.CreateMainViwe: no cards or no strip; the carousel is empty");
        return;
    }
    engine::UiRect* strip = pageControl_MainLobby->RectChild.get();
    if (strip == nullptr || !objCell_EntertainmentMiainLobby.valid()) {
        engine::Log::Error("EntertainmentMainLobbySystem.CreateMainViwe: no strip or card template");
        return;
    }
    // The running position of the next card. With cards 800, 600 and 700 wide, they are placed at
    // 0, 800 and 1400.
    float x = 0.f;
    for (const EMiainLobbyData& card : dataBaseEntertainmentMiainLobby->datasEMiainLobby) {
        engine::Object* cell = objCell_EntertainmentMiainLobby.Instantiate(strip->object());
        if (cell == nullptr) continue;
        // Side by side along the strip, as its layout would place them.
        if (auto* rect = cell->GetComponent<engine::UiRect>()) {
            rect->setAnchoredPosition({x, 0.f});
            x += rect->size().x;
        }
        // The card's picture, copied into the new card.
        engine::Object* kanban = cell->world().CreateObject("Kanban", cell);
        kanban->AddComponent<engine::UiRect>();
        kanban->AddComponent<engine::Image>()->sprite = card.objKanban;
    }
}

// Gives page 0 when there is no page control. The number is not checked against the table or the
// panels, so callers have to test the range themselves, as UpdeteIntroduction and OpenGame do.
int EntertainmentMainLobbySystem::CurrentPage() const {
    return pageControl_MainLobby != nullptr ? pageControl_MainLobby->GetPage() : 0;
}

// Runs once at the start and again on every page event, so the text and the open button always
// follow the card in view.
void EntertainmentMainLobbySystem::UpdeteIntroduction() {
    if (dataBaseEntertainmentMiainLobby == nullptr) return;
    const auto& cards = dataBaseEntertainmentMiainLobby->datasEMiainLobby;
    const int page = CurrentPage();
    // With an empty table even page 0 is out of range, so the open button is switched off and
    // cannot start a game that has no card.
    if (page < 0 || static_cast<size_t>(page) >= cards.size()) {
        if (btnOpenGames != nullptr) btnOpenGames->interactable = false;
        return;
    }
    const EMiainLobbyData& card = cards[static_cast<size_t>(page)];
    if (!user_lang.empty() && textIntroduction__MainLobby != nullptr) {
        LanguageManager* lang = LanguageManager::Instance();
        // The translation is looked up by the card's key; when it yields no text, the card's own
        // introduction is shown.
        std::string text = lang != nullptr ? lang->GetText(card.strIntroduction_0) : "";
        textIntroduction__MainLobby->text = text.empty() ? card.strIntroduction : text;
    }
    // The table decides per card whether its game can be opened. The button is set on every
    // change, so a locked card does not leave it off for the next one.
    if (btnOpenGames != nullptr) btnOpenGames->interactable = card.isInteractable;
}

// Ignores a missing panel, so OpenGame and CloseGame can list their fades without testing each
// one.
void EntertainmentMainLobbySystem::Fade(engine::CanvasGroup* group, bool in) {
    if (uIEventManager == nullptr || group == nullptr) return;
    uIEventManager->FadeInOut(group, in, kFadeSeconds, engine::Ease::Linear);
}

void EntertainmentMainLobbySystem::OpenGame() {
    const int page = CurrentPage();
    engine::Log::Info("EntertainmentMainLobbySystem.OpenGame: page " + std::to_string(page));
    // The range is tested before the array is indexed. A page past the end and a page whose entry
    // is null both end up as null and are refused below.
    engine::CanvasGroup* game = page >= 0 && static_cast<size_t>(page) < kGamePanels
                                    ? canvasGroupsGameCollection[static_cast<size_t>(page)]
                                    : nullptr;
    if (game == nullptr) {
        // Hiding the carousel would leave the player on an empty screen.
        engine::Log::Error("EntertainmentMainLobbySystem.OpenGame: page " + std::to_string(page) +
                           " has no game panel; nothing opens");
        return;
    }
    // The three fades start together, so lobby and game blend into each other. The balance panel
    // belongs to the open game and goes away again in CloseGame.
    Fade(game, true);
    Fade(canvasGroupEntertainmentBalance, true);
    Fade(canvasGroupEntertainmentMainLobby, false);
}

// The caller names the panel to close, since the carousel does not remember which game was opened.
// With a null panel the lobby still comes back and the balance still fades out.
void EntertainmentMainLobbySystem::CloseGame(engine::CanvasGroup* canvasGame) {
    Fade(canvasGroupEntertainmentMainLobby, true);
    Fade(canvasGame, false);
    Fade(canvasGroupEntertainmentBalance, false);
}

// Reports the first wiring fault and changes nothing. It expects the lobby as
// InitializeUIComponent leaves it, so it has to run before a game is opened, which fades the lobby
// out.
void EntertainmentMainLobbySystem::Inspection() const {
    engine::Log::Info("遊樂場_大廳 防呆檢測 : 開始");
    auto missing = [](const char* name) {
        return "<color=#9D0000>" + std::string(name) + " 欄位為空</color>";
    };
    auto fault = [&]() -> std::optional<std::string> {
        const std::pair<const void*, const char*> first[] = {
            {httpConnection, "httpConnection"},
            {sceneManager, "sceneManager"},
            {uIEventManager, "uIEventManager"},
            {canvasGroupEntertainmentMainLobby, "canvasGroupEntertainmentMainLobby"}};
        for (const auto& [ref, name] : first)
            if (ref == nullptr) return missing(name);
        // The loop above returns on a null panel, so the reference is valid from here on.
        const engine::CanvasGroup& g = *canvasGroupEntertainmentMainLobby;
        if (g.alpha() != 1.f)
            return std::string("<color=#9D0000>canvasGroupEntertainmentMainLobby.alpha異常</color>");
        if (!g.interactable)
            return std::string("<color=#9D0000>canvasGroupEntertainmentMainLobby.interactable異常</color>");
        if (!g.blocksRaycasts)
            return std::string("<color=#9D0000>canvasGroupEntertainmentMainLobby.blocksRaycasts異常</color>");
        // Holds ready-made results and not pointers, because the card template is tested with
        // valid() and not against null.
        const std::pair<bool, const char*> rest[] = {
            {dataBaseEntertainmentMiainLobby != nullptr, "dataBaseEntertainmentMiainLobby"},
            {pageControl_MainLobby != nullptr, "pageControl_MainLobby"},
            {btnLift != nullptr, "btnLift"},
            {btnRight != nullptr, "btnRight"},
            {objCell_EntertainmentMiainLobby.valid(), "objCell_EntertainmentMiainLobby"},
            {textIntroduction__MainLobby != nullptr, "textIntroduction__MainLobby"},
            {btnBackMainScene != nullptr, "btnBackMainScene"},
            {btnOpenGames != nullptr, "btnOpenGames"},
            {canvasGroupEntertainmentBalance != nullptr, "canvasGroupEntertainmentBalance"},
            {canvasGroupEntertainmentLuckySpin != nullptr, "canvasGroupEntertainmentLuckySpin"}};
        for (const auto& [set, name] : rest)
            if (!set) return missing(name);
        return std::nullopt;
    }();
    if (fault) {
        engine::Log::Error(*fault);
        return;
    }
    engine::Log::Info("遊樂場_大廳 防呆檢測 : <color=#009D44>通過</color>");
}
