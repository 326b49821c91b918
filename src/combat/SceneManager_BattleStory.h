/*
 * Stands between a story level's battle and the screen: it owns the battle manager, takes its
 * events through OnBattleEvent and holds references to the scene objects those events change.
 * PetBattleInfo and EnemyBattleInfo group these references by side, with arrays indexed by the
 * slot number an event carries. Effects pass through two tables: CollectEffectTemplates fills
 * All_SkillEffectPS from the loaded bundles, and PlaceEffects then turns the battle's list of
 * copies into effects_, indexed by handle. That order matters, because a copy whose template is
 * absent is skipped. SyncHud instead reads the battle's state directly.
 */
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/AnimatorClips.h"
#include "combat/BattleEventSink.h"
#include "combat/BattleStory_StoryManager.h"
#include "combat/CombatChapterResult_JsonBundle.h"
#include "combat/Episode_JsonBundle.h"
#include "combat/SkillEffectData.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/records/AchievementData.h"
#include "data/records/CombatLevelData.h"
#include "data/records/StoryType.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "shell/states/ISceneManager.h"

namespace engine {
class Animator;
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class Label;
class LetterBoxCamera;
class Object;
class ParticleSystem;
}  // namespace engine
namespace Quorvale {
class DataBaseManager;
}
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class RowCacheScrollList;
class NewStoryPlayerStarter;
class SampleChapter0;
class StoryControlManager;
class UIEventManager;
struct Message_JsonBundle;

namespace Quorvale::Battle {

class BattleStory_BattleManager;
class CombatLevelUpTextAnimController;

// The story-battle scene's spine: fetches the episode, builds the battle, runs the level's steps
// (story, battle, resumed story, result), shows the pause popup and the result and level-up pages,
// and leaves for the lobby with a code for the combat pages. Each frame it steps the battle once
// and plays what the battle asks to be shown; the head-up display is redrawn from the battle's
// state after every step.
class SceneManager_BattleStory : public ISceneManager, public BattleEventSink {
public:
    static constexpr const char* Belongs_Player = "player";
    static constexpr const char* Belongs_Enemy = "enemy";
    // Sizes the card array and is the bound that AnchorOf, AnimatorFor and OnBattleEvent test a
    // pet slot against, so valid slots run from 0 to 3.
    static constexpr size_t kPetCards = 4;
    // The enemy line-up is treated as a ring of this length: TurnLineUp wraps slot 0 round to slot
    // 3. The per-slot arrays of the enemy side take their size from it, so one index fits them
    // together.
    static constexpr size_t kEnemySlots = 4;
    static constexpr int kRewardRowWidth = 160;
    static constexpr float kFade = 0.25f;
    static constexpr float kOverlayFade = 0.5f;
    static constexpr int kMaxCameraHeight = 1980;
    static constexpr int kMaxCameraWidth = 1080;
    static constexpr float kCountExpSeconds = 1.5f;

    // Step numbers of a level's step list.
    static constexpr int kStepStory = 0, kStepBattle = 1, kStepResult = 2, kStepResume = 3;

    // Scene references of one pet card.
    struct PetCard {
        engine::Ref<engine::Object> root;
        engine::Ref<engine::Button> PetIconBtn;
        engine::Ref<engine::Image> PetIcon;
        engine::Ref<engine::Image> RareImage;
        // SyncHud moves this bar gradually through RunFill, whereas IconCoolDownImg is set
        // straight to its value.
        engine::Ref<engine::Image> HPBar;
        engine::Ref<engine::Label> HPText;
        engine::Ref<engine::Button> SkillBtn;
        engine::Ref<engine::Image> SkillImage;
        engine::Ref<engine::Label> CostText;
        engine::Ref<engine::Image> IconCoolDownImg;
        engine::Ref<engine::CanvasGroup> IconPetGroup;
        engine::Ref<engine::CanvasGroup> SkillBtnCG;
        // AnimatorFor compares the name in an event, as text, with literals spelled like these
        // animator fields. A new animator therefore needs its own line there before an event can
        // reach it.
        engine::Ref<engine::Animator> playerUnitAnim;
        engine::Ref<engine::Animator> playerUnitSkillHintAnim;
        engine::Ref<engine::Animator> playerUnitSkillUseAnim;
        // Events reach this one under two spellings, "skillFrame" and "SkillFrame". ApplySpeed
        // does not scale it, so it keeps its pace when the card's unit animators change speed.
        engine::Ref<engine::Animator> skillFrameAnim;
        // Parent of the effect copies anchored to this card's slot. If it is unset, PlaceEffects
        // logs those copies and creates nothing for them.
        engine::Ref<engine::Object> PlayerSkillSub;
        engine::Ref<engine::Label> DamageText;
        engine::Ref<engine::Animator> DamageTextAnim;
    };
    // The enemy side's scene references.
    struct EnemyBattleInfo {
        // Entry 0 is the front slot. When the line-up turns, the sprite names are handed from
        // image to image while the Image objects keep their places.
        std::array<engine::Ref<engine::Image>, kEnemySlots> SpriteRd;
        std::array<engine::Ref<engine::Image>, kEnemySlots> Floor;
        // Anchors are hung under a holder's first child, not under the holder itself. A holder
        // without children leaves the anchor where it was.
        std::array<engine::Ref<engine::Object>, kEnemySlots> SlotHolders;  // "EnemySlot_1".."_4"
        engine::Ref<engine::Image> EnemyIcon;
        engine::Ref<engine::Label> EnemyNameText;
        // Follows the enemy that currentEnemy() returns; with no such enemy the bar runs down to
        // zero and EnemyHPText is emptied.
        engine::Ref<engine::Image> EnemyHPFill;
        engine::Ref<engine::Label> EnemyHPText;
        engine::Ref<engine::Label> WaveText;
        engine::Ref<engine::Label> WaveMAXText;
        engine::Ref<engine::Image> EnemyCDFill;
        engine::Ref<engine::Image> EnemyPowerFill;
        std::vector<std::string> BattleBgSprite;
        std::array<std::string, 2> NormalOrBossSprite{"battle/icon_normal", "battle/icon_boss"};
        std::array<engine::Ref<engine::Label>, kEnemySlots> DamageText;
        std::array<engine::Ref<engine::Animator>, kEnemySlots> DamageTextAnim;
    };
    // The pet side's scene references.
    struct PetBattleInfo {
        std::array<PetCard, kPetCards> cards;
        std::vector<std::string> RareSprite;
        engine::Ref<engine::Image> PetPowerFill;
        engine::Ref<engine::Label> PetPowerText;
        engine::Ref<engine::Label> AutoText;
        engine::Ref<engine::Image> AutoBattleImage;
        // The order matters: SyncHud takes entry 1 when the battle's AutoBattleImage is 1 and
        // entry 0 for other values, and a Picture event can name an entry by its index.
        std::array<std::string, 2> AutoBattleSprite{"battle/auto_off", "battle/auto_on"};
        engine::Ref<engine::Label> SpeedRateText;
        engine::Ref<engine::CanvasGroup> AllBlack_CG;
    };
    // Animators that belong to the whole scene or to an enemy slot, not to a pet card. ApplySpeed
    // scales ScreenAnim, EnemyCirShaAnim and EnemyUnitAnim, while BattleStartAnim is left at its
    // own pace.
    struct AnimGroup {
        engine::Ref<engine::Animator> BattleStartAnim;
        engine::Ref<engine::Animator> ScreenAnim;
        engine::Ref<engine::Animator> EnemyCirShaAnim;
        std::array<engine::Ref<engine::Animator>, kEnemySlots> EnemyUnitAnim;
    };

    SceneManager_BattleStory();
    // Must be defined where BattleStory_BattleManager and UIEventManager are complete types, since
    // both are only forward-declared above and the unique_ptr members delete them here.
    ~SceneManager_BattleStory() override;

    // ---- the spine
    void StateBegin() override;
    void Initial();
    void CallCombatData();
    void StoryInitail();
    void BattleInitail(const Episode_JsonBundle& episode);
    void SetBattleStorySort(StoryType type);
    void BattleStoryAction();
    void StartStory();
    void ResumeStory();
    void SetIsSkipStory(bool skip) { _isSkipStory = skip; }
    void InitialResultAction() {}

    void StartBattle();
    void PauseBattle();
    void PopupPauseBattleFrame();
    void AutoBattle();
    void SpeedUpBattle();

    // ---- the result
    void DoResultAction();
    void ResetResultPage();
    // The list comes in by pointer, so it has to stay alive and in place for as long as the task
    // still reads it.
    engine::Task PlayStarAnim(std::vector<AchievementData>* achData);
    void AddListenerGroup(bool _state);
    void SetHowToBeAGodInfo(const std::string& _msg);
    void LevelUpEvent(const CombatChapterResult_JsonBundle& result);
    void CountExp(int _OriginExp, int _NewExp);
    engine::Task CountExpIEnum(int _OriginExp, int _NewExp);

    void OnBattleEvent(const BattleEvent& event) override;

    // A borrowed pointer: the scene keeps ownership, and the result is null while there is no
    // battle.
    BattleStory_BattleManager* battle() const { return _battleManager.get(); }
    // The placed copy of an effect, by the battle's handle; none for a handle it did not place.
    engine::ParticleSystem* effect(int32_t handle) const;
    bool battleViewOn() const { return battleViewOn_; }
    // A story or resume step waits for the story to hand back.
    bool storyStepWaits() const { return storyStepWaits_; }

    // ---- scene references and values
    engine::Ref<engine::Camera> BattleCamera;
    engine::Ref<engine::Canvas> CanvasBattle;
    engine::Ref<engine::Button> autoButton, speedButton, pauseButton;
    engine::Ref<engine::CanvasGroup> canvasGroupSceneOverlay;
    engine::Ref<engine::CanvasGroup> ResultCG;
    engine::Ref<engine::LetterBoxCamera> letterBoxCameraSpriteCamera, letterBoxCameraUICamera,
        letterBoxCameraClearCamera;
    std::array<engine::Ref<engine::LetterBoxCamera>, 2> letterBoxCameras;
    engine::Ref<StoryControlManager> _storyControlManager;
    engine::Ref<SampleChapter0> _Scp;
    // The script player's starter: its server URL is set when the scene begins.
    engine::Ref<NewStoryPlayerStarter> scenarioStarter;
    engine::Ref<engine::Image> BattleBackground;
    std::vector<std::string> FloorSprite;
    // Anchors for effects that belong to a whole side. The turning of the line-up does not touch
    // them, so copies placed here stay put while the slots move.
    engine::Ref<engine::Object> EnemySkillFather, PlayerSkillFather;
    // TurnLineUp changes the parents of these anchors but not their places in the arrays, so entry
    // k always means the same anchor, wherever it currently hangs.
    std::array<engine::Ref<engine::Object>, kEnemySlots> EnemySkillSub, EnemyDamageSub;
    std::vector<SkillEffectData> skillTable;
    AnimatorClips clips;

    EnemyBattleInfo _EnemyBattleInfo;
    PetBattleInfo _PetBattleInfo;
    AnimGroup _AnimGroup;

    // Result page.
    engine::Ref<RowCacheScrollList> ResultRewardScrollZK;
    engine::Ref<engine::CanvasGroup> SuccessFrameCG, FailFrameCG, resultTop;
    std::array<engine::Ref<engine::Label>, 3> AchText_Success;
    std::array<engine::Ref<engine::Animator>, 3> StarAnim_Success;
    engine::Ref<engine::Label> ExpText;
    engine::Ref<engine::Button> NextLevelBtn, WinBackBtn, WinAgainBtn, LoseBackBtn, LoseAgainBtn;
    engine::Ref<engine::Object> victoryTitle, completeTitle;
    engine::Ref<engine::Label> HowToBeAGodText;
    float StarWaitTime = 1.f;
    float StarWaitEachTime = 0.5f;

    // Level-up page.
    engine::Ref<engine::CanvasGroup> LevelUpFrameCG, LevelUpBGCG, LevelUpContentCG;
    engine::Ref<engine::Label> OriginalLevelText, OriginPowerText, NewPowerText, OriginSilverCoinText,
        NewSilverCoinText;
    engine::Ref<engine::Button> ConfirmBtn;
    engine::Ref<RowCacheScrollList> LvUpRewardScrollZK;
    engine::Ref<CombatLevelUpTextAnimController> _lvUpAnimController;
    engine::TaskHandle CountExpIE;

    // State of the spine.
    Quorvale::DataBaseManager* _dataBaseManager = nullptr;
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    std::unique_ptr<UIEventManager> _UIEventManager;
    std::unique_ptr<BattleStory_StoryManager> _storyManager;
    std::optional<CombatLevelData> combatLevelData;
    Episode_JsonBundle episode_JsonBundle;
    std::map<StoryType, std::vector<int>> sortBattleStoryScene;
    std::vector<int> BS_SortList;
    int _BS_sort = 0;
    std::string StoryName;
    StoryType SType = StoryType::Standby;
    int ResultAction = 0;
    std::string ResultState;
    std::vector<AchievementData> _achData;
    bool _isSkipStory = false;
    CombatChapterResult_JsonBundle _resultLvUp_JSBundle;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string user_lang;
    std::string folderName = "Scripts/00.Core/JsonData";

    std::string strbtnConfirm = "Confirm", strbtnCacnel = "Cancel", TipTitle = "Tip",
                LevelMemo = "The last Level.", BattleFailMemo1 = "1.Upper your pet level.",
                BattleFailMemo2 = "2.Edit your team for monster weakness.";
    std::string strbtnYes = "Yes", strbtnNo = "No", GiveupMemo = "End the battle?";

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnEpisode(const std::string& body);
    // The operations a scenario may call by name, with the script player of the scene.
    void RegisterScenarioCalls();
    void ShowFailure(const Message_JsonBundle& error, const std::string& btn1, const std::string& btn2);
    void EpisodeFailed(Message_JsonBundle error);
    void SetBattleView(bool on);
    void ShowPausePopup();
    void Leave(int code);
    void PostEndState(const BattleEvent& result);
    void OnChapterResult(const std::string& body);
    void NextLevel();
    void OnFillItem_resultReward(int index, engine::Object* row,
                                 const std::vector<engine::Ref<engine::Image>>& images,
                                 const std::vector<engine::Ref<engine::Label>>& labels,
                                 const std::vector<engine::Ref<engine::Animator>>& animators);
    void OnFillItem_lvUpReward(int index, engine::Object* row,
                               const std::vector<engine::Ref<engine::Image>>& images,
                               const std::vector<engine::Ref<engine::Animator>>& animators);
    // The icon of an item, else a pet template, with that ID; empty when the tables lack both.
    std::string RewardIcon(int32_t id) const;
    std::vector<const ChapterResultReward_JsonBundle*> LevelUpRows() const;
    void SyncHud();
    void PlayAnimatorEvent(const BattleEvent& event);
    // The effect templates of the loaded bundles, by name; a bundle without one is logged.
    void CollectEffectTemplates();
    // An instance of every copy the battle placed, under its anchor.
    void PlaceEffects();
    // Null means that the kind is unknown, the slot is out of range or the scene reference is
    // unset; the caller treats the three alike.
    engine::Object* AnchorOf(int kind, int32_t slot) const;
    void PlayEffect(const BattleEvent& event);
    engine::Animator* AnimatorFor(const BattleEvent& event) const;
    void PlaySound(const BattleEvent& event);
    // The factor is relative to the current speed, not an absolute rate, so two events in a row
    // multiply.
    void ApplySpeed(const BattleEvent& event);
    void TurnLineUp();
    // Puts the anchors back under their own holders. It does not turn the pictures back, so those
    // keep the order TurnLineUp gave them.
    void ResetLineUp();
    std::string Text(const std::string& key) const;

    // May be empty: SyncHud and PlaceEffects test it before use, and ApplySpeed tests it before
    // asking which effects to scale.
    std::unique_ptr<BattleStory_BattleManager> _battleManager;
    struct EffectTemplate {
        // Held in upper case, and compared exactly with the templateName of a copy.
        std::string name;
        bool loop = false;
        float duration = 1.f;
        float simulationSpeed = 1.f;
    };
    std::vector<EffectTemplate> All_SkillEffectPS;
    // Indexed by the battle's handle. A copy that could not be placed leaves an empty Ref at its
    // index, so the handles of the others still match.
    std::vector<engine::Ref<engine::ParticleSystem>> effects_;
    bool battleViewOn_ = true;
    bool storyStepWaits_ = false;
    bool storyCallsRegistered_ = false;
    bool endStateSent_ = false;
    bool resultSent_ = false;
    bool episodeArrived_ = false;
    // Running product of the "Animators" factors received so far, starting at 1. Factors of 2 and
    // then 0.5 bring it back to 1.
    float animatorFactor_ = 1.f;
    float particleFactor_ = 1.f;
    int lvUpRowCount_ = 0;
};

}  // namespace Quorvale::Battle
