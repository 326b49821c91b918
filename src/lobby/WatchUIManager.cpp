/*
 * Builds the lobby's panel managers, hands them their scene widgets, and keeps the player's
 * displayed and stored data up to date. StateBegin creates most managers in an order that lets
 * later ones receive pointers to earlier ones, and each gets its fields before it is initialised.
 * A refresh sends a request; its reply is parsed, put into Infoinspector, and then shown or passed
 * on. Failures end in a popup. The managers share one UIEventManager and one HTTP client, and a
 * task running per frame restores fatigue between replies.
 */
#include "lobby/WatchUIManager.h"

#include <utility>

#include "data/lang/UserLangTexts.h"
#include "data/records/Bag_JsonBundle.h"
#include "data/records/PetBag_JsonBundle.h"
#include "data/records/Player_JsonBundle.h"
#include "data/store/Infoinspector.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"
#include "engine/platform/Time.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "inventory/BackPackManager.h"
#include "inventory/PetBackageManager.h"
#include "lobby/GameEventManager.h"
#include "lobby/IFarmContainer.h"
#include "lobby/MainLobbyManager.h"
#include "lobby/MenuManager.h"
#include "lobby/ModelDisplayManager.h"
#include "lobby/NewsManager.h"
#include "lobby/PetPanelLink.h"
#include "lobby/SignRewardManager.h"
#include "lobby/SystemSettingManager.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/states/ISceneState.h"
#include "shell/states/SceneStateController.h"
#include "shell/ui/UIEventManager.h"
#include "shop/MallManager.h"
#include "shop/StoreMainLobbySystem.h"
#include "shop/StoreSellSystem.h"
#include "shop/StoreShopSystem.h"
#include "story/CombatManager.h"

using Quorvale::Infoinspector;
using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

// Defined here, where the included headers make the managers' types complete, as destroying a
// unique_ptr requires.
WatchUIManager::WatchUIManager() = default;
WatchUIManager::~WatchUIManager() = default;

// When either check fails no manager is built and the pointers stay null, which is why later entry
// points such as OnPause and SwitchBackPack test them.
void WatchUIManager::OnCreate() {
    GameLoop* shell = GameLoop::Instance();
    if (shell == nullptr) return;  // the lobby's manager sends the game to the boot scene
    if (shell->sceneStateController() == nullptr) return;
    sceneStateController = shell->sceneStateController();
    StateBegin();
}

// The order matters: the UIEventManager comes first because the panels take its raw pointer, and
// the texts are read before any panel is made. The pet bag and the mall are not built here; they
// have their own methods.
void WatchUIManager::StateBegin() {
    uIEventManager = std::make_unique<UIEventManager>();
    _httpConnection = Quorvale::HttpConnection::HttpConnection::instance();

    // A failure here leaves the method before the panels and before the fatigue task, so neither
    // exists afterwards.
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userlangdata, user_lang}, folderName,
                                 {{strbtnConfirm, "Confirm"}, {strbtnCacnel, "Cacnel"}})) {
        engine::Log::Error(
            "WatchUIManager.StateBegin: the language choice cannot be read; no panel is built");
        return;
    }
    // Has to come before the sign panel is set up, since that panel is given the arrays filled
    // here.
    GatherSignCells();
    // Draws what the store already holds, so the lobby shows figures before the first reply
    // arrives.
    PlayerInfoUpdate();

    _signRewardManager = std::make_unique<SignRewardManager>();
    _signRewardManager->watch = this;
    _signRewardManager->_WatchUIManager = this;
    _signRewardManager->_buttonSign = btnSign;
    _signRewardManager->_SignBtns = signBtns;
    _signRewardManager->_DayText = signDayTexts;
    _signRewardManager->_RewardImage = signRewardSprites;
    _signRewardManager->_Re_SignCG = signReSign;
    _signRewardManager->_Hints = signHints;
    _signRewardManager->_GetCG = signGet;
    _signRewardManager->_GetText = signGetCheck;
    _signRewardManager->_SignRewardCG = SignRewardCG;
    _signRewardManager->_Exit_DailyRewardBTN = Exit_DailyRewardBTN;
    _signRewardManager->_RewardMsgCG = RewardMsgCG;
    _signRewardManager->_Item_Img = Item_Img;
    _signRewardManager->_ItemText = ItemText;
    _signRewardManager->_Exit_RewardMsgBTN = Exit_RewardMsgBTN;
    _signRewardManager->_CountText = CountText;
    _signRewardManager->_ConfirmMsg_CG = ConfirmMsg_CG;
    _signRewardManager->_ConfirmTitleText = ConfirmTitleText;
    _signRewardManager->_SignYesBtn = SignYesBtn;
    _signRewardManager->_SignNoBtn = SignNoBtn;
    _signRewardManager->_ErrorMsg_CG = ErrorMsg_CG;
    _signRewardManager->_Exit_ErrorMsgBtn = Exit_ErrorMsgBtn;
    _signRewardManager->_ErrorMsgText = ErrorMsgText;
    _signRewardManager->_farmContainer = farmContainer;
    // The widgets above have to be assigned first, as Initialize is the step that starts the panel
    // with them.
    _signRewardManager->Initialize();

    _modelDisplayManager = std::make_unique<ModelDisplayManager>();
    _modelDisplayManager->mono = this;
    _modelDisplayManager->_wanderingSystem = wanderingSystem;
    _modelDisplayManager->_ExitMD_Btn = ExitMD_Btn;
    _modelDisplayManager->_ModelDisplay_CG = ModelDisplay_CG;
    // Started, so a tapped pet can be shown.
    _modelDisplayManager->Initialize();

    // The event manager is built before the news manager, which takes a pointer to it. In the same
    // way shop and sell come before the store's main page, which refers to both.
    InitializeGameEventManager();
    InitializeNewsManager();
    InitializeStoreShop();
    InitializeStoreSell();
    InitializeStoreMainLobby();
    InitialSetting();
    InitialBackPackManager();
    InitializeCombatManager();
    InitailMenuManager();
    StartTask(RecoverFatigue());
}

// Fills parallel arrays in which index i means the same day cell throughout. They are cleared
// first, so gathering again does not append a second set.
void WatchUIManager::GatherSignCells() {
    signBtns.clear();
    signHints.clear();
    signReSign.clear();
    signGet.clear();
    signGetCheck.clear();
    signRewardSprites.clear();
    signDayTexts.clear();
    if (SignBtnParent == nullptr) return;
    // Hierarchy order; a cell that lacks a named child gets none in that array.
    for (engine::Button* button : SignBtnParent->GetComponentsInChildren<engine::Button>(false)) {
        engine::Object* cell = button->object();
        signBtns.push_back(button);
        // A missing child is still pushed as null. Skipping it would shift the later entries of
        // that array against the buttons.
        signHints.push_back(cell->Find("Hint"));
        signReSign.push_back(cell->Find("Re-Sign"));
        signGet.push_back(cell->Find("Get"));
        signGetCheck.push_back(cell->Find("GetCheck"));
        engine::Object* sprite = cell->Find("Reward_sprite");
        signRewardSprites.push_back(sprite != nullptr ? sprite->GetComponent<engine::Image>() : nullptr);
        engine::Object* day = cell->Find("DayText");
        signDayTexts.push_back(day != nullptr ? day->GetComponent<engine::Label>() : nullptr);
    }
}

void WatchUIManager::InitializeGameEventManager() {
    gameEventManager = std::make_unique<GameEventManager>();
    gameEventManager->watch = this;
    gameEventManager->_httpConnection = _httpConnection;
    gameEventManager->uIEventManager = uIEventManager.get();
    gameEventManager->canvasGroupEventMainPage = canvasGroupEventMainPage;
    gameEventManager->canvasGroupEventRewardPage = canvasGroupEventRewardPage;
    gameEventManager->dataBaseEventKanban = dataBaseEventKanban;
    gameEventManager->scroll_Main = scrollListEventMain;
    gameEventManager->scroll_Reward = scrollListEventReward;
    gameEventManager->textTitleMain = textTitleGameEventMain;
    gameEventManager->textTitleReward = textTitleGameEventReward;
    gameEventManager->btnBackMain = btnBackGameEventMain;
    gameEventManager->btnBackReward = btnBackGameEventReward;
    gameEventManager->imageTitleReward = imageTitleGameEventReward;
    gameEventManager->Initialize();
}

void WatchUIManager::InitializeNewsManager() {
    newsManager = std::make_unique<NewsManager>();
    newsManager->uIEventManager = uIEventManager.get();
    newsManager->gameEventManager = gameEventManager.get();
    newsManager->canvasGroupNews = canvasGroupNews;
    newsManager->dateNumberParent = dateNumberParent;
    newsManager->btnNews = btnNews;
    newsManager->btnEvent = btnEvent;
    newsManager->btnEntertain = btnEntertain;
    newsManager->entertainText = entertainText;
    // The same canvas group that the event manager holds as its main page, so both managers act on
    // one object.
    newsManager->canvasGroupEventPage = canvasGroupEventMainPage;
    newsManager->textTitle = textTitleNews;
    newsManager->textContent = textContentNews;
    newsManager->btnBack = btnBackNews;
    newsManager->Initialize();
}

// Has to run before InitializeStoreMainLobby, which passes this system's raw pointer on.
void WatchUIManager::InitializeStoreShop() {
    storeShopSystem = std::make_unique<StoreShopSystem>();
    storeShopSystem->watchUIManager = this;
    storeShopSystem->httpConnection = _httpConnection;
    storeShopSystem->uIEventManager = uIEventManager.get();
    storeShopSystem->btnShop_MiainLobby_Store = btnShop_MiainLobby_Store;
    // The callbacks capture this directly because this object owns the shop system and drops it in
    // StateEnd. They let the shop ask for fresh holdings without knowing how requests are made.
    storeShopSystem->UpdatePlayerData = [this] { UpdatePlayerData(); };
    storeShopSystem->UpdateDataByType = [this](const std::string& type) { UpdateDataByType(type); };
    storeShopSystem->spriteCoin = spriteCoin;
    storeShopSystem->spriteCoinG = spriteCoinG;
    storeShopSystem->ui = ShopStore;
    storeShopSystem->Initialize();
}

// Mirrors the shop's setup, with the sell button and the sell page's own widgets. The two refresh
// callbacks lead to the same requests.
void WatchUIManager::InitializeStoreSell() {
    storeSellSystem = std::make_unique<StoreSellSystem>();
    storeSellSystem->watchUIManager = this;
    storeSellSystem->httpConnection = _httpConnection;
    storeSellSystem->uIEventManager = uIEventManager.get();
    storeSellSystem->btnSell_MiainLobby_Store = btnSell_MiainLobby_Store;
    storeSellSystem->UpdatePlayerData = [this] { UpdatePlayerData(); };
    storeSellSystem->UpdateDataByType = [this](const std::string& type) { UpdateDataByType(type); };
    storeSellSystem->spriteCoin = spriteCoin;
    storeSellSystem->spriteCoinG = spriteCoinG;
    storeSellSystem->ui = SellStore;
    storeSellSystem->Initialize();
}

// Takes raw pointers from both unique_ptrs, so a system built after this call would not be known
// to the main page. The shop and sell buttons are the ones those systems received too.
void WatchUIManager::InitializeStoreMainLobby() {
    storeMainLobbySystem = std::make_unique<StoreMainLobbySystem>();
    storeMainLobbySystem->storeSellSystem = storeSellSystem.get();
    storeMainLobbySystem->storeShopSystem = storeShopSystem.get();
    storeMainLobbySystem->uIEventManager = uIEventManager.get();
    storeMainLobbySystem->canvasGroupStoreMainLobby = canvasGroupStoreMainLobby;
    storeMainLobbySystem->btnStore_MiainLobby = btnStore_MiainLobby;
    storeMainLobbySystem->btnShop_MiainLobby_Store = btnShop_MiainLobby_Store;
    storeMainLobbySystem->btnSell_MiainLobby_Store = btnSell_MiainLobby_Store;
    storeMainLobbySystem->btnBack_MiainLobby_Store = btnBack_MiainLobby_Store;
    storeMainLobbySystem->canvasGroupStoreShop = ShopStore.canvasGroupStoreShop;
    storeMainLobbySystem->canvasGroupStoreSell = SellStore.canvasGroupStoreSell;
    storeMainLobbySystem->Initialize();
}

void WatchUIManager::InitialSetting() {
    _ssm = std::make_unique<SystemSettingManager>();
    _ssm->_watchUIManager = this;
    _ssm->_uIEventManager = uIEventManager.get();
    _ssm->_settingBtn = SettingBtn;
    // The page's widgets go in before Initial, which adds listeners only to those it finds set.
    _ssm->SetSceneRefs(SettingPage);
    _ssm->Initial();
}

void WatchUIManager::InitialBackPackManager() {
    _bpManager = std::make_unique<BackPackManager>();
    _bpManager->_watchUIManager = this;
    _bpManager->_httpConnection = _httpConnection;
    _bpManager->_uIEventManager = uIEventManager.get();
    _bpManager->_bpData = BPData;
    // The backpack manager gets this component as the host for its tasks.
    _bpManager->_taskHost = this;
    // The three callbacks below hold a Ref and resolve it when they run, so a reply that arrives
    // after the hub is destroyed does nothing.
    engine::Ref<WatchUIManager> self(this);
    _bpManager->onPlayerStored = [self] {
        if (WatchUIManager* hub = self.get()) hub->PlayerInfoUpdate();
    };
    // Passes the store's current pet list to the pet panel. That panel is built separately, so it
    // may not exist yet when the pets arrive.
    _bpManager->onPetsStored = [self] {
        WatchUIManager* hub = self.get();
        if (hub != nullptr && hub->_petBackageManager != nullptr)
            hub->_petBackageManager->_newPetsBackPack = Infoinspector::GetNewPetBackPack();
    };
    // A changed bag can change the seeds on offer, so the lobby's seed bag is set again. Without a
    // farm or its manager there is nothing to update.
    _bpManager->onBagStored = [self] {
        WatchUIManager* hub = self.get();
        if (hub != nullptr && hub->farmContainer != nullptr &&
            hub->farmContainer->mainLobbyManager != nullptr)
            hub->farmContainer->mainLobbyManager->SetSeedBag();
    };
    _bpManager->InitialBackPack();
}

// The pet panel link is not set here; InitialPetBackageManager adds it later, and needs this
// manager to exist by then.
void WatchUIManager::InitializeCombatManager() {
    combatManager = std::make_unique<CombatManager>();
    combatManager->watchUIManager = this;
    combatManager->_farmCon = farmContainer;
    combatManager->_httpConnection = _httpConnection;
    combatManager->uIEventManager = uIEventManager.get();
    combatManager->taskHost = this;
    combatManager->CanvasPet_CG = CanvasPet_CG;
    combatManager->canvasGroupCombatReady = CombatReady.canvasGroupCombatReady;
    // This is the label that DrawFatigue writes, so combat and the fatigue task share one text.
    combatManager->fatigueLabel = textFatigue;
    // Evaluated on each call rather than once, and true only when both the pet and the team flags
    // are set. Without a farm or lobby manager it answers false.
    combatManager->lobbyRepliesDone = [this] {
        return farmContainer != nullptr && farmContainer->mainLobbyManager != nullptr &&
               farmContainer->mainLobbyManager->_isPetDone && farmContainer->mainLobbyManager->_isTeamDone;
    };
    const CombatPagesRefs& p = CombatPages;
    combatManager->canvasGroupCombatChapter = p.canvasGroupCombatChapter;
    combatManager->imageBackGround = p.imageBackGround;
    combatManager->textChapterIndex = p.textChapterIndex;
    combatManager->textChapterName = p.textChapterName;
    combatManager->textStatus = p.textStatus;
    combatManager->btnCombatChapter = p.btnCombatChapter;
    combatManager->btnBackCombatChapter = p.btnBackCombatChapter;
    combatManager->scrollCombatChapter = p.scrollCombatChapter;
    combatManager->canvasGroupCombatLevel = p.canvasGroupCombatLevel;
    combatManager->btnBackCombatLevel = p.btnBackCombatLevel;
    combatManager->scrollCombatLevel = p.scrollCombatLevel;
    combatManager->canvasGroup_MasklRaycast = p.canvasGroup_MasklRaycast;
    combatManager->btnBackCombatReady = p.btnBackCombatReady;
    combatManager->textTeamEdit = p.textTeamEdit;
    combatManager->btnStartCanbat = p.btnStartCanbat;
    combatManager->textStartCanbat = p.textStartCanbat;
    combatManager->animatorEnergy = p.animatorEnergy;
    combatManager->textEnergy = p.textEnergy;
    combatManager->textLevelName = p.textLevelName;
    combatManager->toggleReward = p.toggleReward;
    combatManager->toggleAch = p.toggleAch;
    combatManager->canvasGroupRewardGroup = p.canvasGroupRewardGroup;
    combatManager->canvasGroupAchGroup = p.canvasGroupAchGroup;
    combatManager->imageRewards = p.imageRewards;
    combatManager->canvasGroupRewardStars = p.canvasGroupRewardStars;
    combatManager->textAchs = p.textAchs;
    combatManager->canvasGroupAchStars = p.canvasGroupAchStars;
    combatManager->btnTeamEdit = CombatReady.btnTeamEdit;
    // The ready page has to supply at least three toggles, as indexes 0 to 2 are read without a
    // size check.
    combatManager->toggle_Team0 = CombatReady.toggles[0];
    combatManager->toggle_Team1 = CombatReady.toggles[1];
    combatManager->toggle_Team2 = CombatReady.toggles[2];
    combatManager->scrollCombatReadyMayReward = p.scrollCombatReadyMayReward;
    combatManager->teamMembers = CombatReady.combatTeamMembers;
    // Taken from the pet bag's scene refs, so those have to be filled before this runs, even
    // though the pet bag manager itself may be built later.
    combatManager->_rareTeamSprite = PetBag.RareTeamSprite;
    combatManager->canvasGroup_skillFrame = CombatReady.canvasGroup_skillFrame;
    combatManager->imageSkill = CombatReady.imageSkill;
    combatManager->textSkillCost = CombatReady.textSkillCost;
    combatManager->textSkillName = CombatReady.textSkillName;
    combatManager->textSkillInstruction = CombatReady.textSkillInstruction;
    combatManager->btnBackSkillPage = CombatReady.btnBackSkillPage;
    combatManager->Initialize();
}

void WatchUIManager::InitailMenuManager() {
    _menuManager = std::make_unique<MenuManager>();
    _menuManager->_watchUIManager = this;
    _menuManager->_uIEventManager = uIEventManager.get();
    _menuManager->_buttonCircleMenu = ButtonCircleMenu;
    // The pie menu's refs are set before Initail, the same order as for the settings page.
    _menuManager->SetSceneRefs(PieMenu);
    _menuManager->Initail();
}

// Until this runs _petBackageManager is null, so the pet reply and the backpack callback test it
// before they use it.
void WatchUIManager::InitialPetBackageManager() {
    _petBackageManager = std::make_unique<PetBackageManager>();
    _petBackageManager->_watchUIManager = this;
    _petBackageManager->_httpConnection = _httpConnection;
    _petBackageManager->_uIEventManager = uIEventManager.get();
    // The pet canvas is kept as a separate field, so it is copied into the refs before they are
    // handed over.
    PetBag.CanvasPet_CG = CanvasPet_CG;
    _petBackageManager->SetSceneRefs(PetBag);
    _petBackageManager->InitialPet();
    // The link refers to the manager just built and must not outlive it. Combat gets only a raw
    // pointer to the link, which StateEnd clears.
    _petPanelLink = std::make_unique<PetPanelLink>(*_petBackageManager);
    if (combatManager != nullptr) combatManager->petBackageManager = _petPanelLink.get();
}

void WatchUIManager::SetTeam_Ready(int teamSort) {
    if (combatManager != nullptr) combatManager->SetTeam_Ready(teamSort);
}

void WatchUIManager::InitializeMallManager() {
    mallManager = std::make_unique<MallManager>();
    mallManager->watch = this;
    mallManager->_httpConnection = _httpConnection;
    mallManager->uIEventManager = uIEventManager.get();
    mallManager->sceneStateController = sceneStateController;
    mallManager->ui = MallPage;
    // A purchase can change both the coins and the bag, so the mall gets the callback that
    // requests the two together.
    mallManager->UpdatePlayerDataAndBagData = [this] { UpdatePlayerDataAndBagData(); };
    // The farm of the lobby scene manager that the current scene state holds.
    mallManager->CheckSeedIsEmpty = [this] {
        ISceneState* state =
            sceneStateController != nullptr ? sceneStateController->GetSceneState() : nullptr;
        // The cast gives null when the current scene is run by another kind of manager, or by
        // none, and the check is then skipped with a warning.
        auto* lobby =
            state != nullptr ? dynamic_cast<Quorvale::MainLobbyManager*>(state->GetSceneManager()) : nullptr;
        if (lobby == nullptr || lobby->farmContainer == nullptr) {
            engine::Log::Warning("WatchUIManager: no lobby farm; the seed bag is not checked");
            return;
        }
        lobby->farmContainer->CheckSeedIsEmpty();
    };
    mallManager->Initialize();
}

void WatchUIManager::SwitchBackPack(int _sort) {
    if (_bpManager == nullptr) return;
    // The number is cast without a range check, so callers have to pass a value of BackPackType.
    _bpManager->SwitchBackPack(static_cast<BackPackManager::BackPackType>(_sort));
}

// Formats with a comma between groups of three digits and a leading minus: 1234567 gives
// "1,234,567" and -1500 gives "-1,500".
std::string WatchUIManager::FormatN0(int64_t value) {
    const bool negative = value < 0;
    // Unsigned, so the most negative value has a magnitude too.
    uint64_t magnitude = negative ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three. For the seven
        // digits of 1234567 that is at i 1, with six left, and at i 4, with three left. The test i
        // > 0 prevents a leading comma for lengths such as 6.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// Gives the share a bar shows: 30 of 120 is 0.25. A whole that is zero, negative or not a number
// gives 0 instead of a division. The result is not capped, so a part above the whole gives more
// than 1.
float WatchUIManager::FillOf(float part, float whole) {
    // A role from role selection has no totals until the first player reply.
    if (!(whole > 0.f)) return 0.f;
    return part / whole;
}

// Redraws from the store and sends no request, so the store has to be updated first. With no
// current player the widgets keep what they show.
void WatchUIManager::PlayerInfoUpdate() {
    auto player = Infoinspector::GetCurrentPlayer();
    if (!player) return;
    if (textStoneCoumtG != nullptr) textStoneCoumtG->text = FormatN0(player->GoldCoin);
    if (textStoneCoumt != nullptr) textStoneCoumt->text = FormatN0(player->Coin);
    if (textLv != nullptr) textLv->text = std::to_string(player->Level);
    DrawFatigue();
    if (textExp != nullptr)
        textExp->setFillAmount(FillOf(static_cast<float>(player->Exp), static_cast<float>(player->TotalExp)));
}

// Kept apart from PlayerInfoUpdate so that the recovery task can redraw fatigue alone when a point
// is added.
void WatchUIManager::DrawFatigue() {
    auto player = Infoinspector::GetCurrentPlayer();
    if (!player) return;
    if (textFatigue != nullptr)
        textFatigue->text = std::to_string(player->Fatigue) + "/" + std::to_string(player->TotalFatigue);
    if (imageFatigue != nullptr)
        imageFatigue->setFillAmount(
            FillOf(static_cast<float>(player->Fatigue), static_cast<float>(player->TotalFatigue)));
}

// Counts down locally between server replies. With FatigueSec 300, a point is added and the count
// set back to 300 once NextSec has reached 0 or less. A FatigueSec of 0 would add a point on each
// frame until the cap.
engine::Task WatchUIManager::RecoverFatigue() {
    for (;;) {
        // Fetched anew on each frame, since a reply may replace the player record or there may be
        // none yet.
        if (auto player = Infoinspector::GetCurrentPlayer()) {
            if (player->NextSec > 0) {
                player->NextSec -= engine::Time::deltaTime();
            } else {
                // What was left below 0 is not carried over; at the cap the countdown gives nothing.
                player->NextSec = static_cast<float>(player->FatigueSec);
                if (player->Fatigue < player->TotalFatigue) {
                    ++player->Fatigue;
                    DrawFatigue();
                }
            }
        }
        co_await engine::NextFrame{};
    }
}

// Shared path of the three refreshes: a GET with the current token, then the given member function
// on success or OnFailure with the given mode. It returns at once; the store changes later, when
// the reply comes.
void WatchUIManager::Refresh(int code, void (WatchUIManager::*success)(const std::string&), Failure failure) {
    if (_httpConnection == nullptr) {
        engine::Log::Error("WatchUIManager: no HTTP client; nothing is refreshed");
        return;
    }
    // The reply may arrive after the lobby has been left, so both handlers resolve this Ref before
    // touching the hub.
    engine::Ref<WatchUIManager> self(this);
    _httpConnection->SendData(
        _httpConnection->Url_Server, _httpConnection->GetAPI(static_cast<APICode>(code)), HttpMethod::GET,
        [self, success](const std::string& body) {
            WatchUIManager* hub = self.get();
            if (hub == nullptr) return;
            // Tested before the handler runs, so an oversized body is never parsed and the store
            // keeps its old data. A body of exactly kMaxReplyBytes still passes.
            if (body.size() > kMaxReplyBytes) {
                engine::Log::Error("WatchUIManager: a reply of " + std::to_string(body.size()) +
                                   " bytes is over the limit; ignored");
                return;
            }
            (hub->*success)(body);
        },
        [self, failure](const Message_JsonBundle& error) {
            if (WatchUIManager* hub = self.get()) hub->OnFailure(failure, error);
        },
        {{"Authorization", TCPconnection::Token}});
}

// OwnLevel makes a failure show a popup that follows the level carried by the error itself.
void WatchUIManager::UpdatePlayerData() {
    Refresh(static_cast<int>(APICode::Player), &WatchUIManager::OnPlayerReply, Failure::OwnLevel);
}

void WatchUIManager::UpdateBagData() {
    Refresh(static_cast<int>(APICode::Bag), &WatchUIManager::OnBagReply, Failure::OwnLevel);
}

// Unlike the player and bag requests, a failure here uses LoginOrQuit, which replaces the error's
// level before the popup is built.
void WatchUIManager::UpdatePetData() {
    Refresh(static_cast<int>(APICode::Pet), &WatchUIManager::OnPetReply, Failure::LoginOrQuit);
}

// Two independent requests, so the replies may come in either order and one may fail alone. Each
// successful one raises OnHoldingsRefreshed, so listeners can be called twice.
void WatchUIManager::UpdatePlayerDataAndBagData() {
    UpdatePlayerData();
    UpdateBagData();
}

// The comparison is exact and case-sensitive: "coin" asks for the player, "item" for the bag and
// "pet" for the pets. Another string is logged and sends nothing.
void WatchUIManager::UpdateDataByType(const std::string& type) {
    if (type == "coin") {
        UpdatePlayerData();
    } else if (type == "item") {
        UpdateBagData();
    } else if (type == "pet") {
        UpdatePetData();
    } else {
        engine::Log::Error("WatchUIManager.UpdateDataByType() " + type + "型態未在範圍內");
    }
}

void WatchUIManager::OnPlayerReply(const std::string& body) {
    Player_JsonBundle reply;
    // Reading comes before storing, so a body that cannot be read leaves the store, the display
    // and the listeners untouched.
    if (!engine::JsonReader::Read(body, reply)) return;
    Infoinspector::UpdateCurrentPlayerInfo(reply);
    PlayerInfoUpdate();
    // Raised last, so listeners that read the store or the labels find the new values.
    OnHoldingsRefreshed.Invoke();
}

void WatchUIManager::OnBagReply(const std::string& body) {
    Bag_JsonBundle reply;
    if (!engine::JsonReader::Read(body, reply)) return;
    Infoinspector::SetCurrentPlayerBag(reply);
    // The seed bag is set from the store, so this follows SetCurrentPlayerBag and comes before the
    // listeners are told.
    if (farmContainer != nullptr && farmContainer->mainLobbyManager != nullptr)
        farmContainer->mainLobbyManager->SetSeedBag();
    OnHoldingsRefreshed.Invoke();
}

void WatchUIManager::OnPetReply(const std::string& body) {
    PetBag_JsonBundle reply;
    if (!engine::JsonReader::Read(body, reply)) return;
    // OnHoldingsRefreshed is not raised for pets, so a listener waiting for a pet refresh gets no
    // call from here.
    Infoinspector::UpdateCurrentPlayerPets(reply);
    // The store replaced its pet list as a whole; nothing is redrawn, the panel reads it again when it draws.
    if (_petBackageManager != nullptr)
        _petBackageManager->_newPetsBackPack = Infoinspector::GetNewPetBackPack();
}

void WatchUIManager::OnFailure(Failure failure, const Message_JsonBundle& error) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("WatchUIManager: no popup builder; the failure is not shown");
        return;
    }
    // Chosen from the error's original level, before the LoginOrQuit branch changes the level in
    // its copy. That change therefore affects what GetError builds, not which popup is opened.
    const std::string name = PopupContentDataSystem::PopupNameFor(error.Level);
    if (failure == Failure::OwnLevel) {
        // This branch keeps the error as received and uses fixed English labels, while the other
        // uses the localised ones from StateBegin.
        GameLoop::ShowPopupMessage(name, popups->GetError(error, "Retry", "Cancel"));
        return;
    }
    // The error is const and belongs to the caller, so the level is changed in a copy.
    Message_JsonBundle shown = error;
    shown.Level = "1,2";
    GameLoop::ShowPopupMessage(name, popups->GetError(shown, strbtnConfirm, strbtnCacnel));
}

// While a press is being timed, a second pointer down is ignored and neither restarts the count
// nor changes _pressSort.
void WatchUIManager::PointerDownShowPetInfo(int _sort) {
    if (_isPress) return;
    _isPress = true;
    _pressTimeCount = 0;
    _pressSort = _sort;
    // The handle can still be set from a hold that ran to its end without a pointer up, so it is
    // stopped before a new one takes its place.
    if (ShowPressIE) StopTask(ShowPressIE);
    ShowPressIE = StartTask(ShowPressIEnum());
}

// Clearing the flag allows the next press, and stopping the task keeps an old count from running
// on into it. Calling this without a press in progress only repeats the reset.
void WatchUIManager::PointerUpShowPetInfo() {
    _isPress = false;
    if (ShowPressIE) StopTask(ShowPressIE);
    ShowPressIE = {};
}

// Adds the frame time before the wait and tests the total after it, so the hold ends one frame
// after the total has passed kHoldSeconds. A total exactly equal to the limit does not count yet.
engine::Task WatchUIManager::ShowPressIEnum() {
    while (_isPress) {
        _pressTimeCount += engine::Time::deltaTime();
        co_await engine::NextFrame{};
        if (_pressTimeCount > kHoldSeconds) {
            _isPress = false;
            break;
        }
    }
}

// Combat's raw pointer to the pet panel link is cleared first, so it is not left pointing at a
// destroyed link. Calling this twice does no harm, as resetting an empty unique_ptr does nothing.
void WatchUIManager::StateEnd() {
    if (combatManager != nullptr) combatManager->petBackageManager = nullptr;
    storeShopSystem.reset();
    storeSellSystem.reset();
    storeMainLobbySystem.reset();
}

// Destroying the component ends the state too, so the stores and their callbacks are gone before
// the remaining members are destroyed.
void WatchUIManager::OnDestroy() { StateEnd(); }

// Stores the volumes on the way into the pause, because a paused application may be ended without
// returning. Resuming does nothing here.
void WatchUIManager::OnPause(bool paused) {
    if (paused && _ssm != nullptr) _ssm->SaveVolume();
}
