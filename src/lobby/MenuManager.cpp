/*
 * Builds and drives the watch face's ring menu and the actions behind its buttons. The order is
 * BuildScene, then SetSceneRefs, then Initail, which attaches the listeners to whatever buttons
 * are set at that moment. Opening and closing go through one animator parameter, while the lobby
 * reset and the web site reach their targets through _watchUIManager when pressed. Listeners hold
 * a weak token of this object, so scene buttons may outlive it.
 */
#include "lobby/MenuManager.h"

#include <functional>
#include <utility>

#include "data/lang/UserLangTexts.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"
#include "lobby/MainLobbyManager.h"
#include "lobby/PieMenuRingGraph.h"
#include "lobby/WatchUIManager.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/states/ISceneState.h"
#include "shell/states/LoadingManager.h"
#include "shell/states/SceneContent.h"
#include "shell/states/SceneStateController.h"

// Creates the widgets and hands back plain pointers to them; nothing is wired to a MenuManager
// here. Without a parent all the pointers are null, which Initail tolerates button by button.
MenuManager::SceneRefs MenuManager::BuildScene(engine::Object* parent) {
    using engine::UiBuilder;
    SceneRefs refs;
    if (parent == nullptr) {
        engine::Log::Error("MenuManager.BuildScene: no parent");
        return refs;
    }
    engine::Object* watch =
        UiBuilder::CreateRect(parent, "WatchFace", {0.f, -560.f}, {1080.f, 400.f})->object();
    refs.imageBackGroundWatch_L_CG =
        UiBuilder::CreateButton(watch, "imageBackGroundWatch_L", "", {-380.f, 0.f}, {300.f, 300.f});
    refs.imageBackGroundWatch_R_CG =
        UiBuilder::CreateButton(watch, "imageBackGroundWatch_R", "", {380.f, 0.f}, {300.f, 300.f});
    // The watch face's two halves are pictures that take presses, not buttons to read.
    for (auto* half : {refs.imageBackGroundWatch_L_CG, refs.imageBackGroundWatch_R_CG})
        engine::UiStyle::SetSurface(half->object(), engine::UiStyle::Surface::Header);
    refs.btnEntertainment =
        UiBuilder::CreateButton(watch, "BtnEntertainment", "Park", {0.f, 0.f}, {200.f, 120.f});

    // The ring rests closed: hidden and letting presses through until its animation opens it.
    engine::Object* ring = UiBuilder::CreateStretched(parent, "PieMenu_CG")->object();
    refs.pieMenu_CG = ring->AddComponent<engine::CanvasGroup>();
    refs.pieMenu_CG->setAlpha(0.f);
    refs.pieMenu_CG->blocksRaycasts = false;
    refs.mainMenuMask = UiBuilder::CreateButton(ring, "MainMenuMask", "", {0.f, 0.f}, {1080.f, 1920.f});
    // Fully transparent, yet still a button: it catches the taps beside the ring that close it.
    refs.mainMenuMask->object()->GetComponent<engine::Image>()->color = engine::Color::clear();
    refs.pieCloseBg = UiBuilder::CreateButton(ring, "PieCloseBg", "", {0.f, -300.f}, {700.f, 700.f});
    engine::UiStyle::SetSurface(refs.pieCloseBg->object(), engine::UiStyle::Surface::Panel);
    // The four buttons sit 250 from the background's centre at (0, -300): A above at y -50, C
    // below at y -550, B and D at x 250 and -250.
    refs.buttonA = UiBuilder::CreateButton(ring, "ButtonA", "Lobby", {0.f, -50.f}, {160.f, 160.f});
    refs.buttonB = UiBuilder::CreateButton(ring, "ButtonB", "", {250.f, -300.f}, {160.f, 160.f});
    refs.buttonC = UiBuilder::CreateButton(ring, "ButtonC", "", {0.f, -550.f}, {160.f, 160.f});
    refs.buttonD = UiBuilder::CreateButton(ring, "ButtonD", "Web", {-250.f, -300.f}, {160.f, 160.f});
    refs.pieMenu = ring->AddComponent<engine::Animator>();
    // The graph gets both the animator and the canvas group, so it has to come after the two are
    // created.
    ring->AddComponent<PieMenuRingGraph>()->Wire(refs.pieMenu, refs.pieMenu_CG);
    return refs;
}

MenuManager::MenuManager() = default;

// Listeners test whether the token has expired, not its value; it expires when alive_ is destroyed
// together with this object, as the listeners hold it weakly.
MenuManager::~MenuManager() { *alive_ = false; }

// Copies pointers without taking ownership. Call it before Initail, because buttons set later get
// no listeners. _buttonCircleMenu is not among the refs and must be set separately.
void MenuManager::SetSceneRefs(const SceneRefs& refs) {
    _pieMenu_CG = refs.pieMenu_CG;
    _mainMenuMask = refs.mainMenuMask;
    _pieMenu = refs.pieMenu;
    _imageBackGroundWatch_L_CG = refs.imageBackGroundWatch_L_CG;
    _imageBackGroundWatch_R_CG = refs.imageBackGroundWatch_R_CG;
    _buttonA = refs.buttonA;
    _buttonB = refs.buttonB;
    _buttonC = refs.buttonC;
    _buttonD = refs.buttonD;
    _pieCloseBg = refs.pieCloseBg;
    _BtnEntertainment = refs.btnEntertainment;
}

void MenuManager::LocalizeTexts() {
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userlangdata, user_lang}, folderName,
                                 {{ErrorTitle, "ErrorTitle"}, {DataErrorMemo, "DataErrorMemo"}})) {
        // The menu still works; its texts stay in English.
        engine::Log::Error("MenuManager.Initail: the language choice cannot be read; English texts");
    }
}

// Meant to run once: each call adds a further set of listeners, and a press would then run its
// action more than once. _watchUIManager is not read here but at the press, so it may be set
// later.
void MenuManager::Initail() {
    LocalizeTexts();
    regionSites = RegionSites::FromContent();

    std::weak_ptr<bool> alive = alive_;
    // Attaches action to a button, or does nothing for a null one. The token is checked before
    // this is used, since the button may still fire after the menu is destroyed.
    auto on = [this, alive](engine::Button* button, std::function<void(MenuManager&)> action) {
        if (button == nullptr) return;
        button->onClick.AddListener([this, alive, action = std::move(action)] {
            if (!alive.expired()) action(*this);
        });
    };
    // The circle button can only open the ring; closing is left to the buttons below.
    on(_buttonCircleMenu, [](MenuManager& m) { m.OpenSubMenuAnim(); });
    // B and C have no action of their own: like the mask and the left watch half, they just close
    // the ring.
    for (engine::Button* closer :
         {_imageBackGroundWatch_L_CG, _mainMenuMask, _buttonB, _buttonC, _pieCloseBg})
        on(closer, [](MenuManager& m) { m.CloseSubMenuAnim(); });
    on(_buttonA, [](MenuManager& m) {
        m.CloseSubMenuAnim();
        m.ResetMainLobby();
    });
    on(_buttonD, [](MenuManager& m) {
        m.CloseSubMenuAnim();
        m.GoToOfficialWebsite();
    });
    // Needs nothing from the menu itself; without a running shell the press has no effect.
    on(_BtnEntertainment, [](MenuManager&) {
        if (GameLoop* shell = GameLoop::Instance()) shell->ScenceTransform(kEntertainmentRoute);
    });
    // Decided once, at start; the button is not shown again from here if the content changes
    // later.
    if (_BtnEntertainment != nullptr &&
        !SceneContent::Of(_BtnEntertainment->world())
             .HasContent(LoadingManager::RouteSceneName(kEntertainmentRoute))) {
        // The park would be a scene with nothing in it and no way back.
        engine::Log::Info("MenuManager: the amusement park is not playable; its button is hidden");
        _BtnEntertainment->object()->SetActive(false);
    }
    initialized_ = true;
}

// Acts only while the ring rests closed. A press during either animation is dropped, so the
// parameter does not flip halfway through.
void MenuManager::OpenSubMenuAnim() {
    if (_pieMenu != nullptr && _pieMenu->IsInState(kCloseIdle)) _pieMenu->SetBool(kOpenParameter, true);
}

// The counterpart of opening: it acts only in the open resting state, so calling it on a closed or
// moving ring changes nothing.
void MenuManager::CloseSubMenuAnim() {
    if (_pieMenu != nullptr && _pieMenu->IsInState(kOpenIdle)) _pieMenu->SetBool(kOpenParameter, false);
}

// Walks from the hub to the current scene's manager, where any link may be null. The cast also
// gives null when the scene is run by another kind of manager, so outside the lobby this just logs
// an error.
void MenuManager::ResetMainLobby() {
    SceneStateController* controller =
        _watchUIManager != nullptr ? _watchUIManager->sceneStateController : nullptr;
    ISceneState* state = controller != nullptr ? controller->GetSceneState() : nullptr;
    auto* lobby =
        state != nullptr ? dynamic_cast<Quorvale::MainLobbyManager*>(state->GetSceneManager()) : nullptr;
    if (lobby == nullptr) {
        engine::Log::Error("MenuManager.ResetMainLobby: the current scene has no lobby manager");
        return;
    }
    lobby->AimToLobby();
    lobby->SetPlayerIdle();
}

// 0 stands for no region and is also the answer when the hub or its connection is missing.
int MenuManager::NowServerID() const {
    Quorvale::HttpConnection::HttpConnection* http =
        _watchUIManager != nullptr ? _watchUIManager->_httpConnection : nullptr;
    return http != nullptr ? http->NowServerID : 0;
}

// Only ids 1 and 2 have a site. An id of 3 gives an empty string, which GoToOfficialWebsite turns
// into the warning.
std::string MenuManager::GetRegionURL() const {
    switch (NowServerID()) {
        case 1:
            return regionSites.urlRegion1;
        case 2:
            return regionSites.urlRegion2;
        default:
            return "";
    }
}

void MenuManager::GoToOfficialWebsite() {
    // A region without a site is as unknown as none: the warning, never an empty address.
    std::string url = NowServerID() != 0 ? GetRegionURL() : std::string();
    if (!url.empty()) {
        engine::Application::OpenURL(url);
        return;
    }
    ShowNoRegion();
}

// Builds the warning locally instead of from a server reply. Title and memo come from the fields
// LocalizeTexts fills, so they follow the player's language once Initail has run.
void MenuManager::ShowNoRegion() {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("MenuManager.GoToOfficialWebsite: no popup builder; the warning is not shown");
        return;
    }
    Message_JsonBundle warning;
    warning.Title = ErrorTitle;
    warning.Memo = DataErrorMemo;
    warning.Code = "E-001-04";
    warning.Level = "2";
    GameLoop::ShowPopupMessage("PopupError", popups->GetError(warning, "Retry", "Cancel"));
}
