#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/CombatLevelData.h"
#include "data/records/NPCInfo_JsonBundle.h"
#include "data/records/NPC_JsonBundle.h"
#include "data/tables/DataBaseCombatChapter.h"
#include "data/tables/DataBaseCombatLevel.h"
#include "data/tables/DataBaseNewPets.h"
#include "data/tables/DataBasePets.h"
#include "data/tables/DataBaseStage.h"
#include "data/tables/DataBaseUser.h"
#include "data/tables/IDataBase.h"
#include "data/tables/IdIndexedList.h"
#include "engine/core/Component.h"
#include "wire/records/Level.h"
#include "wire/records/ResponeExpTable.h"
#include "wire/records/ResponeMissionBundle.h"
#include "wire/records/ResponeNPCIntroBundle.h"
#include "wire/records/ResponeStageBundle.h"

namespace Quorvale {

// The holder of the static game tables, the stage list and the values the battle hands back to
// the chapter pages. The editor-set fields come from content/tables (DataBaseContentLoader).
//
// A persistent component: its creation step runs Awake() and its first frame Start(). Only the first
// holder is kept and survives scene loads; a later one (the boot scene loaded again) is told so by
// Awake() returning false and destroys its object without touching anything shared. Awake() and
// Start() can also be called on a holder that lives outside a world.
class DataBaseManager : public engine::Component {
public:
    // One chapter of the stage list; an empty EpisodeName means the chapter is not open.
    struct Episode {
        std::string EpisodeName;
        std::vector<std::shared_ptr<DataBaseStage>> Stages;
    };

    static constexpr int32_t kEpisodeCount = 15;
    static constexpr int32_t kStagesPerEpisode = 20;

    DataBaseManager() = default;
    ~DataBaseManager() override;

    // Editor-set tables
    std::vector<std::shared_ptr<DataBaseUser>> AllUsers;
    // Entry e + 1 is the look of Ethnicity value e.
    std::vector<std::shared_ptr<DataBasePets>> AllPetsInfo;
    std::shared_ptr<DataBaseCombatChapter> CombatChapter = std::make_shared<DataBaseCombatChapter>();
    std::vector<std::shared_ptr<DataBaseCombatLevel>> ListDataBaseCombatLevel;
    // Looked up by ID on every bag and pet reply: indexed, first entry of a repeated ID wins.
    IdIndexedList<IDataBase> ItemInfoList;
    IdIndexedList<DataBaseNewPets> NewPetInfoList;
    bool IsAgainCombat = false;
    bool IsNextCombat = false;
    // Battle hand-over: 0 nothing, 1 next level, 2 same level again, 3 chapter pages only.
    int32_t CombatStateCode = 0;
    int32_t IndexChapter = 0;
    int32_t IndexLevel = 0;
    std::vector<Episode> AllEpisode;
    std::shared_ptr<DataBaseStage> currentStageRef;

    static DataBaseManager* Instance;
    static int32_t counter;
    static std::vector<std::shared_ptr<DataBaseUser>> UserList;
    static std::vector<std::shared_ptr<DataBasePets>> PlayerInfoList;
    static std::shared_ptr<std::vector<NPC_JsonBundle>> NPCIntroTable;
    static std::vector<Episode> EpisodeList;
    static std::shared_ptr<DataBaseStage> currentStage;
    // Experience needed per role level, as the server sent it; none until the first reply.
    static Tanglow::Common::RecordArray<Tanglow::Common::Level> PlayerExpTable;

    // Fills the editor-set tables from a content folder; false (logged) when a table is missing
    // or unreadable. Awake loads content/tables itself unless this ran first.
    bool LoadContent(const std::string& folder);
    // The tables were set by the caller (a scene builder or a test); Awake loads nothing.
    void SetContentLoaded() { contentLoaded_ = true; }

    // True when this holder is kept as Instance; false for a later one, which has touched nothing.
    bool Awake();
    // Before the first frame: prepares account 0's role slots and hands the account to the store.
    void Start();

    // Back to the start state (tests, a fresh world).
    static void ResetStatics();

    // Start-up and the account
    static std::shared_ptr<DataBaseUser> GetUser(int32_t value);
    static void InitedPlayerDataBase();
    static std::shared_ptr<DataBasePets> GetPetsDataBase(int32_t index);

    // Table look-ups
    IDataBasePtr GetItemsDataBaseByID(int32_t ItemID) const;
    std::shared_ptr<DataBaseNewPets> GetPetsDataBaseByID(int32_t _petID) const;
    IDataBasePtr GetIDataBaseByIdAndType(int32_t id, std::string_view type) const;
    CombatLevelData* GetCombatLevelData(int32_t chapter, int32_t level);
    CombatLevelData* GetNextCombatLevelData(int32_t chapter, int32_t level);

    // Battle hand-over
    void SetTempInfoCombat(int32_t _combatStateCode, int32_t indexChapter, int32_t indexLevel);
    void ResetTempInfoCombat();

    // NPC introductions
    static std::shared_ptr<std::vector<NPC_JsonBundle>> GetNPCIntroTable();
    static void SetNPCIntro(const NPCInfo_JsonBundle& bundle);
    static void SetNPCIntro(const std::optional<Tanglow::Common::ResponeNPCIntroBundle>& bundle);

    // Stage list of the older stage battle
    static std::shared_ptr<DataBaseStage> GetStage(int32_t episode, int32_t index);
    static void SetStage(const std::optional<Tanglow::Common::ResponeMissionBundle>& bundle);
    static std::shared_ptr<DataBaseStage> GetCurrentStage();
    static bool SetCurrentStage(const std::optional<Tanglow::Common::ResponeStageBundle>& bundle);

    // Experience table
    static const Tanglow::Common::RecordArray<Tanglow::Common::Level>& GetPlayerExpTable();
    // 0 when the table lacks the level or none has been stored yet.
    static int32_t GetPlayerExpLimit(int16_t getLevel);
    static void SetPlayerExpTable(const std::optional<Tanglow::Common::ResponeExpTable>& bundle);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    CombatLevelData* LevelRow(int64_t chapter, int64_t level);

    bool contentLoaded_ = false;
};

}  // namespace Quorvale
