/*
 * Holds the state of the pet bag panel: the widgets it draws on, the services it calls, and the
 * pets and team it shows. In the level-up flow UpgrateEvent draws the page, Confirm sends the
 * request, and RefreshBackage and UpdatePlayerInfo fetch the results, whose last reply draws the
 * page again. Replies go into the store behind Infoinspector first, and the page is then drawn
 * from the store's record, not from the one the request was made with. Requests finish after the
 * call that made them, so their handlers check alive_ before they touch the panel.
 */
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/tables/DataBasePlayer.h"
#include "inventory/CellCallbackType.h"
#include "inventory/PetBagData.h"

namespace engine {
class Object;
}
namespace Quorvale {
class DataBaseNewPets;
}
namespace Quorvale::HttpConnection {
class HttpConnection;
}
class IPetBagHub;
class PetGroupManager;
class UIEventManager;
struct Message_JsonBundle;

// The pet bag and team editor of the lobby: the owned pets in rows of four with four sort keys,
// three teams of four slots, a pet's info page, a member's skill frame and the level-up page. A team
// changes one slot at a time on the server, and the panel changes the store's team only once the
// server has agreed. While a change is being chosen (change mode) the team toggles take no presses.
class PetBackageManager {
public:
    using PetPtr = std::shared_ptr<Quorvale::DataBaseNewPets>;
    using PetList = Quorvale::DataBasePlayer::PetList;
    using TeamList = Quorvale::DataBasePlayer::TeamList;

    // Must equal PetGroupManager::kCells, the size of the cell array that one row component holds.
    static constexpr int kRowCells = 4;
    static constexpr int kRowHeight = 260;
    static constexpr int kTeams = 3;
    // Replies above this are refused before they are parsed.
    static constexpr size_t kMaxReplyBytes = 4u * 1024u * 1024u;

    // The record of the preference file "TeamSelect".
    struct TeamSelectData {
        int32_t TeamSelectSort = 0;
        // Pairs the key text with a pointer to the member, so generic code can reach the field by
        // name. A further field needs its own pair here to be seen that way.
        static constexpr auto Fields() {
            return std::make_tuple(std::pair{"TeamSelectSort", &TeamSelectData::TeamSelectSort});
        }
    };

    PetBackageManager();
    ~PetBackageManager();
    // A copy would share alive_ with the first panel, while request handlers carry the address of
    // one panel only, so the flag could no longer tell which of the two is gone.
    PetBackageManager(const PetBackageManager&) = delete;
    PetBackageManager& operator=(const PetBackageManager&) = delete;

    void SetSceneRefs(const PetBagData& refs);
    void InitialPet();
    void Category(int sort, bool isIntial);
    static bool CategoryFormat(int sort, const PetList& list, int i, int j, bool isEqual);
    static void ChangeValue(PetList& list, int _v1, int _v2);
    void OnFillItem(int index, engine::Object* view);
    int OnHeightItem(int /*index*/) const { return kRowHeight; }
    void InitialTeam();
    void SetMember(int teamSort, bool isInitial);
    void ShowTeam(int teamSort);
    void ResetTeamData();
    void CellCallback(int index, CbFrom from, CellCallbackType type);
    void PetInfoEvent(int index, CbFrom from);
    // The parameter hides the field infoData within the body. OnPlayerReply therefore sets the
    // field itself before it calls this to redraw an open info page.
    void PetInfoEvent(const PetPtr& infoData);
    void LeavePetInfoPage();
    void SkillInfoEvent(int index);
    void OnSelection(int index, CbFrom from);
    void OnChange(bool changing);
    void TeamSetting(int fromIdx, int toIdx, CbFrom from);
    void UpgrateEvent(int index, CbFrom from);
    void UpgrateEvent(const PetPtr& dbnp);
    // Enters the level-up chain after its PUT: it reloads pets, then the player, and ends by
    // drawing the level-up page for dbnp. With a null dbnp both reloads still run, and the page is
    // closed at the end.
    void RefreshBackage(const PetPtr& dbnp);
    void UpdatePlayerInfo(const PetPtr& dbnp);

    // Change mode: the team toggles are not interactable.
    bool changeMode() const;
    bool initialized() const { return initialized_; }
    engine::Toggle* TeamToggle(int team) const;

    // Services handed over by the hub.
    IPetBagHub* _watchUIManager = nullptr;
    // While this is null no level-up request goes out: Confirm logs an error, and RefreshBackage
    // and UpdatePlayerInfo return without a word, which ends the chain there.
    Quorvale::HttpConnection::HttpConnection* _httpConnection = nullptr;
    std::string URL;
    UIEventManager* _uIEventManager = nullptr;

    // Pet list.
    RowCacheScrollList* Scroll = nullptr;
    int ScrollCount = 100;
    std::shared_ptr<PetList> _newPetsBackPack;
    float _newPetsBackPackCount = 0;
    std::shared_ptr<PetList> _categoryBackPack;
    PetPtr _dbnpTemp;
    PetGroupManager* _petGroupManager = nullptr;
    engine::CanvasGroup* _isExistPetText_CG = nullptr;
    engine::Toggle* _RAREToggle = nullptr;
    engine::Toggle* _HPToggle = nullptr;
    engine::Toggle* _ATKToggle = nullptr;
    engine::Toggle* _SPDToggle = nullptr;
    // Handed back to Category after the pets are reloaded, so a level-up keeps the current sort
    // key.
    int _SelectCategory = -1;
    std::vector<std::string> _rareTypeSprite;

    // Panel.
    engine::Button* _petTeamBtn = nullptr;
    engine::CanvasGroup* _canvasPet_CG = nullptr;
    engine::Button* _exitPetBackageBtn = nullptr;
    engine::CanvasGroup* _background_CG = nullptr;  // nothing reads it

    // Team.
    std::array<Cell_TeamMember*, PetBagData::kTeamSlots> teamMembers{};
    std::shared_ptr<TeamList> TeamInfo;
    engine::Toggle* _team0_Toggle = nullptr;
    engine::Toggle* _team1_Toggle = nullptr;
    engine::Toggle* _team2_Toggle = nullptr;
    std::vector<std::string> _rareTeamSprite;
    int selectMember = -1;
    engine::CanvasGroup* _pointerDownHint_CG = nullptr;
    engine::Animator* _pointerDownHintAnim = nullptr;

    // Info page.
    engine::CanvasGroup* _petInfoFrame = nullptr;
    engine::Label* _petName = nullptr;
    engine::Image* _petImage = nullptr;
    engine::Image* _rareImage = nullptr;
    std::vector<std::string> _rareInfoSprite;
    engine::Animator* _petInfoImageAnim = nullptr;
    engine::Animator* _baseImageAnim = nullptr;
    engine::Label* _LVText = nullptr;
    engine::Label* _HPText = nullptr;
    engine::Label* _ATKText = nullptr;
    engine::Label* _SPDText = nullptr;
    engine::Label* _PercentCountText = nullptr;
    engine::Object* _levelUp = nullptr;
    engine::Button* _levelUpBtn = nullptr;
    engine::Animator* _pointerAnim = nullptr;
    engine::Image* _skill_Image = nullptr;
    engine::Label* _skill_Cost = nullptr;
    engine::Label* _skillName = nullptr;
    engine::Label* _skillInstruction = nullptr;
    engine::Button* _exitPetInfoBtn = nullptr;
    // Set after a level-up to the record found again by UUID, so that the page does not hold on to
    // the one from before the reload.
    PetPtr infoData;

    // Skill frame.
    engine::CanvasGroup* _skillFrame_CG = nullptr;
    engine::Image* _skillImage = nullptr;
    engine::Label* _skillCostText = nullptr;
    engine::Label* _skillNameText = nullptr;
    engine::Label* _skillInstructionText = nullptr;
    engine::Button* _skillPageExitBtn = nullptr;

    // Level-up page.
    engine::CanvasGroup* _LevelUpFrame_CG = nullptr;
    engine::Image* _PetLevelImage = nullptr;
    engine::Image* _RareLevelImage = nullptr;
    engine::Label* _LevelPetNameText = nullptr;
    engine::Label *_LVBeforeText = nullptr, *_LVAfterText = nullptr;
    engine::Label *_HPBeforeText = nullptr, *_HPAfterText = nullptr;
    engine::Label *_ATKBeforeText = nullptr, *_ATKAfterText = nullptr;
    engine::Label *_SPDBeforeText = nullptr, *_SPDAfterText = nullptr;
    engine::Label *_CountBeforeText = nullptr, *_CountAfterText = nullptr;
    engine::Label *_SCoinBeforeText = nullptr, *_SCoinAfterText = nullptr;
    // Paired by index with _LevelPointer_CG. The level-up page loops over this list, so with 6
    // animators and 4 groups the last two arrows still play but their alpha is left alone; groups
    // beyond the animators are not touched.
    std::vector<engine::Animator*> _LevelPointerAnim;
    std::vector<engine::CanvasGroup*> _LevelPointer_CG;
    engine::Button* _CancelBtn = nullptr;
    // Confirm turns its interactable flag off, and the next UpgrateEvent works the flag out
    // afresh.
    engine::Button* _UpgrateBtn = nullptr;

    // Files and texts.
    std::optional<QZV_Script::QZVJsonManager<TeamSelectData>> _qzvjsTeamSelect;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string fileName = "TeamSelect";
    std::string user_lang;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";

    // Declared and never used.
    std::function<void()> PetInfoFrameEvent;
    bool isChangeMode = false;
    std::optional<TeamSelectData> _teamSelectData;

private:
    PetPtr PetOf(int index, CbFrom from) const;
    const std::string& Sprite(const std::vector<std::string>& sprites, const PetPtr& pet) const;
    std::string LangText(const std::string& key, const std::string& fallback) const;
    void SaveTeamSelect(int teamSort);
    void OnTeamToggle(int team);
    void EndChangeMode();
    void ShowSaving(int slot, bool shown);
    void HideHint();
    // Takes both the server's refusals and the messages built here for replies that cannot be
    // read, so both kinds of failure end the level-up chain in the same way.
    void ShowError(const Message_JsonBundle& error);
    void OnTeamReply(int team, int fromIdx, int toIdx, CbFrom from, int32_t fromUUID, int32_t toUUID);
    void OnTeamFailure(int fromIdx, int toIdx, CbFrom from, const Message_JsonBundle& error);
    void Confirm(const PetPtr& dbnp);
    void OnPetsReply(const PetPtr& dbnp, const std::string& body);
    void OnPlayerReply(const PetPtr& dbnp, const std::string& body);

    bool initialized_ = false;
    // Request handlers keep a weak pointer to this and go on only if it still locks and holds
    // true; once the panel is destroyed the lock fails and the captured this is not used. The
    // check and the call after it are two steps, so handlers belong on the thread that destroys
    // the panel.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
