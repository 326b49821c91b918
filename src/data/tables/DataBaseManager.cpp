/*
 * Keeps one game-wide holder of the static tables and answers look-ups in them, alongside shared
 * lists filled from server replies. Awake() claims the Instance slot, loads content if needed and
 * copies the editor-set lists into the statics; Start() then prepares account 0 and hands it on.
 * The static functions read those shared lists, so stages and accounts are found only after
 * Awake() has run. Look-ups that find nothing return null or 0, and the setters turn wire records
 * into local ones, replacing nulls on the way.
 */
#include "data/tables/DataBaseManager.h"

#include "data/content/DataBaseContentLoader.h"
#include "data/store/Infoinspector.h"
#include "data/store/RecordConversion.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace Quorvale {

using engine::Log;

DataBaseManager* DataBaseManager::Instance = nullptr;
int32_t DataBaseManager::counter = 0;
std::vector<std::shared_ptr<DataBaseUser>> DataBaseManager::UserList;
std::vector<std::shared_ptr<DataBasePets>> DataBaseManager::PlayerInfoList;
std::shared_ptr<std::vector<NPC_JsonBundle>> DataBaseManager::NPCIntroTable;
std::vector<DataBaseManager::Episode> DataBaseManager::EpisodeList;
std::shared_ptr<DataBaseStage> DataBaseManager::currentStage;
Tanglow::Common::RecordArray<Tanglow::Common::Level> DataBaseManager::PlayerExpTable;

namespace {
// Hands ResetStatics to the engine's reset hook, so that the statics, which outlive any single
// holder, can be returned to their start state.
engine::StaticReset g_reset([] { DataBaseManager::ResetStatics(); });
}  // namespace

DataBaseManager::~DataBaseManager() {
    // A refused second holder is destroyed as well, and it must not clear the pointer to the one
    // that was kept.
    if (Instance == this) Instance = nullptr;
}

void DataBaseManager::OnCreate() {
    if (!Awake()) {
        world().Destroy(object());
        return;
    }
    world().KeepAcrossSceneLoads(object());
}

void DataBaseManager::OnFirstFrame() { Start(); }

void DataBaseManager::ResetStatics() {
    Instance = nullptr;
    counter = 0;
    UserList.clear();
    PlayerInfoList.clear();
    NPCIntroTable.reset();
    EpisodeList.clear();
    currentStage.reset();
    PlayerExpTable.reset();
}

bool DataBaseManager::LoadContent(const std::string& folder) {
    // Set before loading, so a failed load also counts as done and Awake() will not try again by
    // itself.
    contentLoaded_ = true;
    return DataBaseContentLoader::Load(folder, *this);
}

bool DataBaseManager::Awake() {
    // The test uses counter, not Instance: the destructor clears Instance but leaves counter at 1,
    // so a new holder is accepted only after ResetStatics().
    if (counter > 0) {
        Log::Warning("DataBaseManager: an instance is already kept; this one is removed");
        return false;
    }
    counter = 1;
    Instance = this;
    if (!contentLoaded_) LoadContent(engine::Application::ContentFile("tables"));
    // Copies the pointers, not the accounts: UserList and AllUsers refer to the same objects, so
    // changes made through one show in the other. The same holds for the pet looks below.
    UserList = AllUsers;
    PlayerInfoList = AllPetsInfo;
    // assign() copies one prototype into every chapter, so the stages are created afterwards in
    // the loop. Stage pointers placed in the prototype would be shared by all chapters, and
    // writing stage 0-3 would also change 1-3.
    EpisodeList.assign(kEpisodeCount, Episode{});
    for (auto& episode : EpisodeList) {
        episode.Stages.clear();
        for (int32_t i = 0; i < kStagesPerEpisode; ++i)
            episode.Stages.push_back(std::make_shared<DataBaseStage>());
    }
    currentStage = currentStageRef;
    return true;
}

void DataBaseManager::Start() {
    // A refused holder must stop here, or it would wipe the role slots of the account already in
    // use.
    if (Instance != this) return;
    // The slots are reset before the account is handed over, so the store receives it prepared.
    // Without an account 0, GetUser logs an error and null is handed on.
    InitedPlayerDataBase();
    Infoinspector::SetCurrentUserInfo(GetUser(0));
}

std::shared_ptr<DataBaseUser> DataBaseManager::GetUser(int32_t value) {
    if (value < 0 || static_cast<size_t>(value) >= UserList.size()) {
        Log::Error("GetUser: no account " + std::to_string(value));
        return nullptr;
    }
    return UserList[value];
}

void DataBaseManager::InitedPlayerDataBase() {
    auto user = GetUser(0);
    if (!user) return;
    for (auto& slot : user->playerList) {
        if (!slot) continue;
        slot->Clear();
        slot->formations.assign(3, DataBasePlayer::Team{});
        slot->backPack.clear();
        slot->farmFields.clear();
        // The limit is read after Clear(), so the value that call leaves decides the size. Each
        // position gets an object of its own; a limit of 0 or less leaves the list empty. The pet
        // bag below follows the same pattern.
        for (int32_t i = 0; i < slot->FarmLimit; ++i)
            slot->farmFields.push_back(std::make_shared<FarmfieldInfo>());
        slot->PetsbackPack.clear();
        for (int32_t i = 0; i < slot->petsPackLimit; ++i)
            slot->PetsbackPack.push_back(std::make_shared<DataBasePets>());
    }
}

std::shared_ptr<DataBasePets> DataBaseManager::GetPetsDataBase(int32_t index) {
    // Look 0 is entry 1, so entry 0 cannot be reached from here. Widening before the addition
    // keeps the largest int32_t from overflowing.
    int64_t entry = static_cast<int64_t>(index) + 1;
    if (index < 0 || entry >= static_cast<int64_t>(PlayerInfoList.size())) {
        Log::Error("GetPetsDataBase: no look template for look " + std::to_string(index));
        return nullptr;
    }
    return PlayerInfoList[entry];
}

IDataBasePtr DataBaseManager::GetItemsDataBaseByID(int32_t ItemID) const {
    if (auto item = ItemInfoList.Find(ItemID)) return item;
    // A miss is logged as information, not as an error; the text says the item is not planted or
    // has no art.
    Log::Info("未種植或沒有美術資源的道具索引: " + std::to_string(ItemID));
    return nullptr;
}

std::shared_ptr<DataBaseNewPets> DataBaseManager::GetPetsDataBaseByID(int32_t _petID) const {
    return NewPetInfoList.Find(_petID);
}

IDataBasePtr DataBaseManager::GetIDataBaseByIdAndType(int32_t id, std::string_view type) const {
    // The type must match exactly, including case. "coin" and "item" share the item table, while
    // "pet" searches the separate pet table, so the same id can name different records.
    if (type == "coin" || type == "item") return GetItemsDataBaseByID(id);
    if (type == "pet") return GetPetsDataBaseByID(id);
    Log::Error("物件分類異常 Type = " + std::string(type));
    return nullptr;
}

CombatLevelData* DataBaseManager::LevelRow(int64_t chapter, int64_t level) {
    // Two numberings lead to one list: up to 99 the entry is the chapter plus one, above that its
    // last two digits. Chapter 3 gives entry 4, 101 gives 1 and 205 gives 5.
    int64_t entry = chapter <= 99 ? chapter + 1 : chapter % 100;
    if (entry < 0 || entry >= static_cast<int64_t>(ListDataBaseCombatLevel.size()) ||
        !ListDataBaseCombatLevel[entry]) {
        Log::Error("找不到第" + std::to_string(entry) + "章");
        return nullptr;
    }
    auto& rows = ListDataBaseCombatLevel[entry]->combatLevelDatas;
    // Levels count from 1 and rows from 0, so level 1 is row 0 and level 0 is rejected by the
    // range check.
    int64_t row = level - 1;
    if (row < 0 || row >= static_cast<int64_t>(rows.size())) {
        Log::Error("找不到第" + std::to_string(entry) + "章 第" + std::to_string(row) + "節");
        return nullptr;
    }
    // Points into the table itself, so callers can change the row; the pointer lasts only while
    // that vector is neither resized nor replaced.
    return &rows[row];
}

CombatLevelData* DataBaseManager::GetCombatLevelData(int32_t chapter, int32_t level) {
    return LevelRow(chapter, level);
}

CombatLevelData* DataBaseManager::GetNextCombatLevelData(int32_t chapter, int32_t level) {
    // Widened before adding so the largest level cannot overflow. It does not move on to the next
    // chapter: after the last level the result is null, with an error logged.
    return LevelRow(chapter, static_cast<int64_t>(level) + 1);
}

void DataBaseManager::SetTempInfoCombat(int32_t _combatStateCode, int32_t indexChapter, int32_t indexLevel) {
    CombatStateCode = _combatStateCode;
    IndexChapter = indexChapter;
    IndexLevel = indexLevel;
}

// Code 0 means nothing is handed over. IsAgainCombat and IsNextCombat are separate flags and keep
// their values.
void DataBaseManager::ResetTempInfoCombat() { SetTempInfoCombat(0, 0, 0); }

std::shared_ptr<std::vector<NPC_JsonBundle>> DataBaseManager::GetNPCIntroTable() { return NPCIntroTable; }

void DataBaseManager::SetNPCIntro(const NPCInfo_JsonBundle& bundle) {
    // Builds a new table instead of editing the old one, so callers still holding the former
    // pointer keep a complete list. An empty bundle gives an empty table here, whereas the wire
    // overload stores null.
    NPCIntroTable = std::make_shared<std::vector<NPC_JsonBundle>>(bundle.List);
}

std::shared_ptr<DataBaseStage> DataBaseManager::GetStage(int32_t episode, int32_t index) {
    // A chapter opens once SetStage has named it. A stage also needs a non-empty NID, so the blank
    // stages made by Awake() are reported as not open.
    if (episode < 0 || static_cast<size_t>(episode) >= EpisodeList.size() ||
        EpisodeList[episode].EpisodeName.empty()) {
        Log::Error("第" + std::to_string(episode) + "章 超出範圍或尚未開放");
        return nullptr;
    }
    auto& stages = EpisodeList[episode].Stages;
    if (index < 0 || static_cast<size_t>(index) >= stages.size() || !stages[index] ||
        stages[index]->NID.empty()) {
        Log::Error("第" + std::to_string(index) + "節 超出範圍或尚未開放");
        return nullptr;
    }
    return stages[index];
}

std::shared_ptr<DataBaseStage> DataBaseManager::GetCurrentStage() { return currentStage; }

void DataBaseManager::SetNPCIntro(const std::optional<Tanglow::Common::ResponeNPCIntroBundle>& bundle) {
    if (!bundle) {
        Log::Warning("SetNPCIntro: no reply; the introductions stay as they were");
        return;
    }
    if (!bundle->List || bundle->List->empty()) {
        // A reply without introductions clears the table, unlike a missing reply, which keeps the
        // old one.
        NPCIntroTable.reset();
        return;
    }
    auto table = std::make_shared<std::vector<NPC_JsonBundle>>();
    table->reserve(bundle->List->size());
    for (const auto& npc : *bundle->List) {
        if (!npc) {
            Log::Warning("SetNPCIntro: an empty introduction skipped");
            continue;
        }
        NPC_JsonBundle row;
        row.RID = npc->RID;
        row.Name = RecordConversion::Text(npc->Name);
        row.FName = RecordConversion::Text(npc->FName);
        row.Sex = RecordConversion::Text(npc->Sex);
        row.Memo = RecordConversion::Text(npc->Memo);
        row.Personality = npc->Personality;
        table->push_back(std::move(row));
    }
    // Published only when complete, so the table is never seen half filled.
    NPCIntroTable = std::move(table);
}

void DataBaseManager::SetStage(const std::optional<Tanglow::Common::ResponeMissionBundle>& bundle) {
    if (!bundle || !bundle->List) return;
    for (const auto& mission : *bundle->List) {
        if (!mission) {
            Log::Warning("SetStage: an empty mission skipped");
            continue;
        }
        const int32_t c = mission->Chapter;
        const int32_t s = mission->Section;
        // Chapter and section index the lists directly, with no shift: mission 2-3 goes to
        // EpisodeList[2].Stages[3]. Before Awake() the list is empty, so each mission is skipped.
        if (c < 0 || static_cast<size_t>(c) >= EpisodeList.size() || s < 0 ||
            static_cast<size_t>(s) >= EpisodeList[c].Stages.size()) {
            Log::Warning("SetStage: stage " + std::to_string(c) + "-" + std::to_string(s) +
                         " has no place in the stage list; skipped");
            continue;
        }
        auto& episode = EpisodeList[c];
        episode.EpisodeName = "Chapter " + std::to_string(c);
        // The existing object is updated in place, so those who already hold this stage see the
        // new values. Stages the reply does not mention stay as they were.
        auto& stage = episode.Stages[s];
        if (!stage) stage = std::make_shared<DataBaseStage>();
        stage->Name = RecordConversion::Text(mission->Title);
        stage->chapter = c;
        stage->section = s;
        stage->NID = RecordConversion::Text(mission->NID);
        stage->Stars = mission->Star ? *mission->Star : std::vector<bool>();
        stage->Type = RecordConversion::Text(mission->Type);
        stage->Deplete = mission->Deplete;
    }
}

bool DataBaseManager::SetCurrentStage(const std::optional<Tanglow::Common::ResponeStageBundle>& bundle) {
    auto fail = [](const std::string& why) {
        Log::Error("獲取章節資訊轉換成本地資料的過程錯誤: " + why);
        return false;
    };
    if (!bundle) return fail("no reply");
    // The stage object comes from the holder's currentStageRef through Awake() and is filled here,
    // never created.
    if (!currentStage) return fail("no current stage");
    if (!bundle->Wave) return fail("the reply holds no wave list");
    const auto& waves = *bundle->Wave;
    // The count is set first because the loop writes to Waves by index. If a later wave is
    // rejected, the new count and the waves filled so far remain, while chapter, section, Achieve
    // and Type still hold their former values.
    currentStage->SetWaveCount(static_cast<int32_t>(waves.size()));
    for (size_t i = 0; i < waves.size(); ++i) {
        if (!waves[i]) return fail("wave " + std::to_string(i) + " is empty");
        if (!waves[i]->monsters) return fail("wave " + std::to_string(i) + " holds no monster list");
        std::vector<int32_t> enemies;
        enemies.reserve(waves[i]->monsters->size());
        for (const auto& monster : *waves[i]->monsters) {
            if (!monster) return fail("wave " + std::to_string(i) + " holds an empty monster");
            enemies.push_back(monster->MonsterID);
        }
        currentStage->Waves[i].Enemys = std::move(enemies);
    }
    currentStage->chapter = bundle->Chapter;
    currentStage->section = bundle->Section;
    currentStage->Achieve.clear();
    if (bundle->Achieve)
        for (const auto& code : *bundle->Achieve)
            currentStage->Achieve.push_back(RecordConversion::Text(code));
    currentStage->Type = RecordConversion::Text(bundle->Type);
    return true;
}

const Tanglow::Common::RecordArray<Tanglow::Common::Level>& DataBaseManager::GetPlayerExpTable() {
    return PlayerExpTable;
}

int32_t DataBaseManager::GetPlayerExpLimit(int16_t getLevel) {
    if (!PlayerExpTable) return 0;
    // Searches by the row's level value, not its position, so order and gaps do not matter. Empty
    // rows are skipped and the first match wins.
    for (const auto& row : *PlayerExpTable)
        if (row && row->level == getLevel) return row->needExp;
    return 0;
}

void DataBaseManager::SetPlayerExpTable(const std::optional<Tanglow::Common::ResponeExpTable>& bundle) {
    if (!bundle) {
        Log::Warning("SetPlayerExpTable: no reply; the experience table stays as it was");
        return;
    }
    // A reply whose List is null is stored as well, after which GetPlayerExpLimit returns 0 for
    // each level.
    PlayerExpTable = bundle->List;
}

}  // namespace Quorvale
