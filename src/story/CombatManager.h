#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/tables/DataBaseBundle.h"
#include "data/tables/DataBaseCombatChapter.h"
#include "data/tables/DataBaseCombatLevel.h"
#include "engine/tasks/Task.h"
#include "inventory/CellCallbackType.h"

namespace engine {
class Button;
class CanvasGroup;
class Component;
class Image;
class Label;
class Object;
class Toggle;
class Animator;
}  // namespace engine
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class Cell_TeamMember;
class RowCacheScrollList;
class ScrollViewCombatChapter;
struct Message_JsonBundle;
class ICombatPetPanel;
class SceneStateController;
class UIEventManager;
class WatchUIManager;
namespace Quorvale {
class DataBaseManager;
class IFarmContainer;
}  // namespace Quorvale

// The lobby's chapter, level and ready pages and the team member's skill frame. The chapter and
// level replies mark the tables' rows unlocked and their stars; the ready page shows a level's
// rewards, achievements and one team (its toggles in step with the pet panel's), and its start
// registers the team, hands the battle's effect bundles over and goes to "BattleStory". After a
// battle the hand-over code in DataBaseManager reopens the pages once.
class CombatManager {
public:
    static constexpr int kTeams = 3;
    static constexpr int kTeamSlots = 4;

    CombatManager();
    ~CombatManager();
    CombatManager(const CombatManager&) = delete;
    CombatManager& operator=(const CombatManager&) = delete;

    static constexpr float kFadeSeconds = 0.25f;
    static constexpr int kPrologue = 100;
    static constexpr int kAchievements = 3;  // the ready page shows three
    static constexpr int kLevelRowHeight = 145;
    static constexpr int kRewardColumnWidth = 136;
    static constexpr size_t kMaxBattleSkills = 256;   // skill ids taken from a start reply
    using StarPair = std::array<engine::Object*, 2>;  // [0] unlit, [1] lit

    void Initialize();
    void SetChapterPage(int index);
    void SetPage_Level(int index);
    int OnHeightItem_Level(int) const { return kLevelRowHeight; }
    int OnWidthItem_Ready(int) const { return kRewardColumnWidth; }
    static std::string IfExistConstSkillEffect(const std::string& skillID);
    // The reply handlers; false when the reply was not applied (logged).
    bool OnChapterReply(const std::string& body);
    bool OnLevelReply(int chapter, const std::string& body);
    // The one level-reply routine, for OpenToLevel (which sets isOpenToLevelDone) and the chapter
    // cells (which do not): marks the chapter's level rows, fills the level list, opens its page.
    bool ApplyLevelReply(const CombatChapterData& chapterRow, const std::string& body, bool setDone);
    void OnFillItem_Level(int index, engine::Object* view);
    void OnFillItem_Ready(int index, engine::Image* icon, engine::Label* count);
    // The start button's action for the open ready page.
    void StartLevel();
    // Each id's lasting effect appended to the list once (appended ids add nothing).
    static void GrowSkillList(std::vector<std::string>& skills);
    // The start reply's skill list, cut to kMaxBattleSkills (logged) and grown; none when the
    // reply names none or cannot be read (logged).
    static std::optional<std::vector<std::string>> SkillsOfStartReply(const std::string& body);
    // Per bundle category, in order, the first entry whose name holds each id in lower case.
    static std::vector<Quorvale::DataBaseBundle> BundlesFor(
        const std::vector<std::string>& skills, const std::vector<Quorvale::DataBaseBundle>& categories);
    void SetTeam_Ready(int teamSort);
    void ShowTeam(int teamSort);
    void ResetTeamData();
    void CellCallback(int index, CbFrom from, CellCallbackType type);
    void SkillInfoEvent(int index);
    void UpgrateEvent(int index);

    WatchUIManager* watchUIManager = nullptr;
    engine::Component* taskHost = nullptr;  // the hub's component, which runs the pages' tasks
    Quorvale::IFarmContainer* _farmCon = nullptr;
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    UIEventManager* uIEventManager = nullptr;
    // The pet panel, handed over by the hub once it has built it.
    ICombatPetPanel* petBackageManager = nullptr;
    engine::CanvasGroup* CanvasPet_CG = nullptr;  // the hub's pet panel
    Quorvale::DataBaseManager* _dataBaseManager = nullptr;
    engine::Label* fatigueLabel = nullptr;   // the hub's textFatigue
    std::function<bool()> lobbyRepliesDone;  // the lobby's pet and team replies have both come
    std::shared_ptr<DataBaseCombatChapter> combatChapter;
    std::vector<std::shared_ptr<DataBaseCombatLevel>>* listDataBaseCombatLevel = nullptr;
    std::shared_ptr<DataBaseCombatLevel> nowCombatLevel;
    CombatLevelData* nowCombatLevelData = nullptr;

    // Chapter page.
    engine::CanvasGroup* canvasGroupCombatChapter = nullptr;
    engine::Image* imageBackGround = nullptr;
    engine::Label* textChapterIndex = nullptr;
    engine::Label* textChapterName = nullptr;
    engine::Label* textStatus = nullptr;  // never written
    engine::Button* btnCombatChapter = nullptr;
    engine::Button* btnBackCombatChapter = nullptr;
    ScrollViewCombatChapter* scrollCombatChapter = nullptr;
    // Level page.
    RowCacheScrollList* scrollCombatLevel = nullptr;
    engine::CanvasGroup* canvasGroupCombatLevel = nullptr;
    engine::Button* btnBackCombatLevel = nullptr;
    // Ready page.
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
    std::array<engine::Image*, kAchievements> imageRewards{};  // imageReward1 to 3
    std::array<StarPair, kAchievements> canvasGroupRewardStars{};
    std::array<engine::Label*, kAchievements> textAchs{};  // textAch1 to 3
    std::array<StarPair, kAchievements> canvasGroupAchStars{};
    RowCacheScrollList* scrollCombatReadyMayReward = nullptr;

    // Ready page: its team.
    engine::CanvasGroup* canvasGroupCombatReady = nullptr;
    engine::Button* btnTeamEdit = nullptr;
    engine::Toggle* toggle_Team0 = nullptr;
    engine::Toggle* toggle_Team1 = nullptr;
    engine::Toggle* toggle_Team2 = nullptr;
    std::array<engine::Toggle*, kTeams> _toggles{};
    std::array<Cell_TeamMember*, kTeamSlots> teamMembers{};
    std::vector<std::string> _rareTeamSprite;
    // Skill frame.
    engine::CanvasGroup* canvasGroup_skillFrame = nullptr;
    engine::Image* imageSkill = nullptr;
    engine::Label* textSkillCost = nullptr;
    engine::Label* textSkillName = nullptr;
    engine::Label* textSkillInstruction = nullptr;
    engine::Button* btnBackSkillPage = nullptr;

    std::string folderName = "Scripts/00.Core/JsonData";
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userLangData;
    std::string strbtnConfirm = "Confirm", strbtnCacnel = "Cancel", m_title = "Tip";
    std::string OnePetMessage = "At least one pet to play";
    float waitSeconds = 1.8f;
    bool _teamInitial = false;
    bool _Statesad = false;
    bool isChapterIicense = false;
    bool isOpenToLevelDone = false;
    std::string user_lang;
    std::string readyApi;  // the start's path for the open ready page

    bool initialized() const { return initialized_; }

private:
    engine::Task GetPetBackageManager();
    engine::Task GetChapterIicense();
    engine::Task OpenChapterAndLevel(int chapter, int readyLevel);
    engine::Task GoBattleScene(std::optional<std::vector<std::string>> skill);
    void OpenToLevel(int chapter);
    void ShowError(const Message_JsonBundle& error, std::function<void()> then = {});
    void Fade(engine::CanvasGroup* group, bool in);
    const CombatChapterData* ChapterRowOf(int chapter) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
    void OnTeamToggle(int team);

    // Replies and popup buttons may come after the lobby is gone: they act only while this lives.
    template <class F>
    auto Guard(F f) {
        return [alive = std::weak_ptr<int>(life_), f = std::move(f)](auto&&... args) {
            if (alive.lock()) f(std::forward<decltype(args)>(args)...);
        };
    }

    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    bool initialized_ = false;
    engine::TaskHandle petTask_;
    engine::TaskHandle chapterTask_;
    engine::TaskHandle openTask_;
    engine::TaskHandle battleTask_;
};
