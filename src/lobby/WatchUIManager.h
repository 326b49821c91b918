#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "inventory/BackPackData.h"
#include "inventory/IPetBagHub.h"
#include "inventory/PetBagData.h"
#include "lobby/MenuManager.h"
#include "lobby/SystemSettingManager.h"
#include "net/http/Message_JsonBundle.h"
#include "shop/MallManager.h"
#include "shop/StoreSellSystem.h"
#include "shop/StoreShopSystem.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Label;
class Object;
class Toggle;
}  // namespace engine
class Cell_TeamMember;
class RowCacheScrollList;
namespace Quorvale {
class IFarmContainer;
}
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class BackPackManager;
class CombatManager;
class ScrollViewCombatChapter;
class DataBaseEventKanban;
class GameEventManager;
class ModelDisplayManager;
class NewsManager;
class PetBackageManager;
class PetPanelLink;
class SceneStateController;
class SignRewardManager;
class StoreMainLobbySystem;
class StoreSellSystem;
class StoreShopSystem;
class UIEventManager;
class WanderingSystem;

// The lobby's watch hub. When the lobby scene's objects are created it builds the lobby panels in
// a fixed order and hands each its references; it draws the player bar, regenerates fatigue every
// frame, offers the refreshes the panels call after a change, and builds the pet bag once the
// lobby has the pets and the teams.
class WatchUIManager : public engine::Component, public IPetBagHub {
public:
    using BackPackData = ::BackPackData;

    // Replies above this are refused before they are parsed.
    static constexpr size_t kMaxReplyBytes = 4u * 1024u * 1024u;
    static constexpr float kHoldSeconds = 0.5f;

    WatchUIManager();
    ~WatchUIManager() override;

    void StateBegin();
    void StateUpdate() {}
    void StateEnd();

    void PlayerInfoUpdate() override;
    // The combat pages' ready page shows the team (the pet panel calls it when it closes).
    void SetTeam_Ready(int teamSort) override;
    void UpdatePlayerData();
    void UpdateBagData();
    void UpdatePetData();
    void UpdatePlayerDataAndBagData();
    void UpdateDataByType(const std::string& type);
    void InitialPetBackageManager();
    void InitialBackPackManager();
    void InitialSetting();
    void InitailMenuManager();
    void SwitchBackPack(int _sort);
    SignRewardManager* GetSignRewardManager() const { return _signRewardManager.get(); }
    void PointerDownShowPetInfo(int _sort);
    void PointerUpShowPetInfo();
    void PointerClickPetTeamSelect(int /*_sort*/) {}

    // A whole number with comma group separators ("N0" of the culture the client runs under).
    static std::string FormatN0(int64_t value);
    // part / whole for a filled image; 0 while the whole is not above 0 (no player reply yet).
    static float FillOf(float part, float whole);

    SceneStateController* sceneStateController = nullptr;
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    std::unique_ptr<UIEventManager> uIEventManager;
    bool isInitialize = false;  // nothing reads it
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    bool _isPress = false;
    float _pressTimeCount = 0;
    int32_t _pressSort = -1;
    engine::TaskHandle ShowPressIE;

    // The player bar (scene).
    std::string spriteCoin, spriteCoinG;
    engine::Label* textStoneCoumt = nullptr;
    engine::Label* textStoneCoumtG = nullptr;
    engine::Label* textLv = nullptr;
    engine::Label* textFatigue = nullptr;
    engine::Image* imageFatigue = nullptr;
    engine::Image* textExp = nullptr;

    // The panels the hub builds and keeps.
    std::unique_ptr<SignRewardManager> _signRewardManager;
    std::unique_ptr<ModelDisplayManager> _modelDisplayManager;
    std::unique_ptr<GameEventManager> gameEventManager;
    std::unique_ptr<NewsManager> newsManager;
    std::unique_ptr<StoreShopSystem> storeShopSystem;
    std::unique_ptr<StoreSellSystem> storeSellSystem;
    std::unique_ptr<StoreMainLobbySystem> storeMainLobbySystem;
    std::unique_ptr<SystemSettingManager> _ssm;
    std::unique_ptr<BackPackManager> _bpManager;
    std::unique_ptr<CombatManager> combatManager;
    std::unique_ptr<MenuManager> _menuManager;
    std::unique_ptr<PetBackageManager> _petBackageManager;
    std::unique_ptr<PetPanelLink> _petPanelLink;  // the pet panel as the combat pages see it
    std::unique_ptr<MallManager> mallManager;

    // Scene references the hub only hands on. The panels of later work add theirs.
    engine::Object* SignBtnParent = nullptr;
    std::vector<engine::Button*> signBtns;
    std::vector<engine::Object*> signHints, signReSign, signGet, signGetCheck;
    std::vector<engine::Image*> signRewardSprites;
    std::vector<engine::Label*> signDayTexts;
    engine::Button* btnSign = nullptr;
    engine::CanvasGroup* SignRewardCG = nullptr;
    engine::Button* Exit_DailyRewardBTN = nullptr;
    engine::CanvasGroup* RewardMsgCG = nullptr;
    engine::Image* Item_Img = nullptr;
    engine::Label* ItemText = nullptr;
    engine::Button* Exit_RewardMsgBTN = nullptr;
    engine::Label* CountText = nullptr;
    engine::CanvasGroup* ConfirmMsg_CG = nullptr;
    engine::Label* ConfirmTitleText = nullptr;
    engine::Button* SignYesBtn = nullptr;
    engine::Button* SignNoBtn = nullptr;
    engine::CanvasGroup* ErrorMsg_CG = nullptr;
    engine::Button* Exit_ErrorMsgBtn = nullptr;
    engine::Label* ErrorMsgText = nullptr;
    engine::Button* btnNews = nullptr;
    engine::CanvasGroup* canvasGroupNews = nullptr;
    engine::Object* dateNumberParent = nullptr;
    engine::Label* textTitleNews = nullptr;
    engine::Label* textContentNews = nullptr;
    engine::Button* btnBackNews = nullptr;
    engine::Button* btnEvent = nullptr;
    engine::Button* btnEntertain = nullptr;
    engine::Label* entertainText = nullptr;
    engine::CanvasGroup* canvasGroupEventMainPage = nullptr;
    engine::Button* btnStore_MiainLobby = nullptr;
    engine::Button* btnShop_MiainLobby_Store = nullptr;
    engine::Button* btnSell_MiainLobby_Store = nullptr;
    engine::CanvasGroup* canvasGroupStoreMainLobby = nullptr;
    engine::Button* btnBack_MiainLobby_Store = nullptr;
    StoreShopSystem::SceneRefs ShopStore;
    StoreSellSystem::SceneRefs SellStore;
    engine::Button* SettingBtn = nullptr;
    SystemSettingManager::SceneRefs SettingPage;
    engine::Button* ButtonCircleMenu = nullptr;
    MenuManager::SceneRefs PieMenu;
    engine::CanvasGroup* CanvasPet_CG = nullptr;
    // The pet panel's references (CanvasPet_CG among them), handed over when the panel is built.
    PetBagData PetBag;
    // The combat pages' ready page: its team toggles and cells, and the member's skill frame.
    struct CombatReadyRefs {
        engine::CanvasGroup* canvasGroupCombatReady = nullptr;
        engine::Button* btnTeamEdit = nullptr;
        std::array<engine::Toggle*, 3> toggles{};
        std::array<Cell_TeamMember*, PetBagData::kTeamSlots> combatTeamMembers{};
        engine::CanvasGroup* canvasGroup_skillFrame = nullptr;
        engine::Image* imageSkill = nullptr;
        engine::Label* textSkillCost = nullptr;
        engine::Label* textSkillName = nullptr;
        engine::Label* textSkillInstruction = nullptr;
        engine::Button* btnBackSkillPage = nullptr;
    } CombatReady;
    // The combat pages' chapter and level pages, and the rest of the ready page.
    struct CombatPagesRefs {
        engine::CanvasGroup* canvasGroupCombatChapter = nullptr;
        engine::Image* imageBackGround = nullptr;
        engine::Label* textChapterIndex = nullptr;
        engine::Label* textChapterName = nullptr;
        engine::Label* textStatus = nullptr;
        engine::Button* btnCombatChapter = nullptr;
        engine::Button* btnBackCombatChapter = nullptr;
        ScrollViewCombatChapter* scrollCombatChapter = nullptr;
        RowCacheScrollList* scrollCombatLevel = nullptr;
        engine::CanvasGroup* canvasGroupCombatLevel = nullptr;
        engine::Button* btnBackCombatLevel = nullptr;
        engine::CanvasGroup* canvasGroup_MasklRaycast = nullptr;
        engine::Button* btnBackCombatReady = nullptr;
        engine::Label* textTeamEdit = nullptr;
        engine::Button* btnStartCanbat = nullptr;
        engine::Label* textStartCanbat = nullptr;
        engine::Animator* animatorEnergy = nullptr;
        engine::Label* textEnergy = nullptr;
        engine::Label* textLevelName = nullptr;
        engine::Toggle* toggleReward = nullptr;
        engine::Toggle* toggleAch = nullptr;
        engine::Object* canvasGroupRewardGroup = nullptr;
        engine::Object* canvasGroupAchGroup = nullptr;
        std::array<engine::Image*, 3> imageRewards{};
        std::array<std::array<engine::Object*, 2>, 3> canvasGroupRewardStars{};
        std::array<engine::Label*, 3> textAchs{};
        std::array<std::array<engine::Object*, 2>, 3> canvasGroupAchStars{};
        RowCacheScrollList* scrollCombatReadyMayReward = nullptr;
    } CombatPages;
    engine::CanvasGroup* PieCloseBg_CG = nullptr;  // nothing reads it
    BackPackData BPData;
    Quorvale::IFarmContainer* farmContainer = nullptr;
    WanderingSystem* wanderingSystem = nullptr;
    engine::Button* ExitMD_Btn = nullptr;
    engine::CanvasGroup* ModelDisplay_CG = nullptr;
    // The exchange-event pages (the main one is the news page's too, above).
    engine::CanvasGroup* canvasGroupEventRewardPage = nullptr;
    std::shared_ptr<DataBaseEventKanban> dataBaseEventKanban;
    RowCacheScrollList* scrollListEventMain = nullptr;
    RowCacheScrollList* scrollListEventReward = nullptr;
    engine::Label* textTitleGameEventMain = nullptr;
    engine::Label* textTitleGameEventReward = nullptr;
    engine::Button* btnBackGameEventMain = nullptr;
    engine::Button* btnBackGameEventReward = nullptr;
    engine::Image* imageTitleGameEventReward = nullptr;
    // The mall pages and the lobby's mall button, from dataBaseEventKanban_MallMain to
    // textMallReward_Confirm.
    MallManager::SceneRefs MallPage;

    // After a player or bag reply has been stored: panels that judge holdings look again.
    engine::UiEvent<> OnHoldingsRefreshed;

protected:
    friend class WatchUIManagerTestAccess;  // builds the mall, which nothing here calls
    void OnCreate() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

private:
    enum class Failure { OwnLevel, LoginOrQuit };
    void InitializeGameEventManager();
    void InitializeNewsManager();
    void InitializeStoreShop();
    void InitializeStoreSell();
    void InitializeStoreMainLobby();
    void InitializeCombatManager();
    void InitializeMallManager();
    void GatherSignCells();
    void DrawFatigue();
    engine::Task RecoverFatigue();
    engine::Task ShowPressIEnum();
    void Refresh(int code, void (WatchUIManager::*success)(const std::string&), Failure failure);
    void OnPlayerReply(const std::string& body);
    void OnBagReply(const std::string& body);
    void OnPetReply(const std::string& body);
    void OnFailure(Failure failure, const Message_JsonBundle& error);
};
