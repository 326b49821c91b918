/*
 * Fills the data manager from the table files of one content folder. Each file is first read into
 * plain entry records, which hold references as numeric IDs; the loaders then turn them into
 * shared records and replace the IDs with pointers. Levels come after items and pets because their
 * rewards are looked up there. A table that fails to read keeps its earlier contents and makes the
 * result false, while the others still load. Effect bundles and the event board have entry points
 * of their own.
 */
#include "data/content/DataBaseContentLoader.h"

#include <set>

#include "data/content/ContentRecord.h"
#include "data/tables/DataBaseCurrency.h"
#include "data/tables/DataBaseDailyReward.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBasePackage.h"
#include "data/tables/DataBasePower.h"
#include "data/tables/DataBaseSeed.h"
#include "engine/platform/Log.h"

namespace Quorvale {
namespace {

using engine::Field;
using engine::JsonFields;
using engine::Log;

// File forms of the records that refer to other records by item ID.
struct UserEntry : DataBaseUser {
    // Holds the file's players by value; Load moves them into shared records in the user's
    // playerList.
    std::vector<DataBasePlayer> roles;
    // Hides the base's field list and joins it with the extra field, so one read fills both parts.
    // The other derived entry types here do the same.
    static constexpr auto JsonFields() {
        return std::tuple_cat(DataBaseUser::JsonFields(),
                              engine::JsonFields(Field("playerList", &UserEntry::roles)));
    }
};

struct SeedEntry : common::DataBaseSeed {
    // The file names the crop by its ID, and -1 stands for no crop. LoadItems turns it into a
    // pointer.
    int32_t CropID = -1;
    static constexpr auto JsonFields() {
        return std::tuple_cat(common::DataBaseSeed::JsonFields(),
                              engine::JsonFields(Field("Crop", &SeedEntry::CropID)));
    }
};

// One file with a separate list for each record type, as each type has its own fields. LoadItems
// merges all seven into the single ItemInfoList.
struct ItemsFile {
    std::vector<IDataBase> Items;
    std::vector<common::DataBaseCurrency> Currencies;
    std::vector<common::DataBasePower> EnergyTanks;
    std::vector<common::DataBasePackage> Packages;
    std::vector<DataBaseDailyReward> DailyRewards;
    std::vector<DataBaseCrops> Crops;
    std::vector<SeedEntry> Seeds;
    static constexpr auto JsonFields() {
        using R = ItemsFile;
        return engine::JsonFields(Field("Items", &R::Items), Field("Currencies", &R::Currencies),
                                  Field("EnergyTanks", &R::EnergyTanks), Field("Packages", &R::Packages),
                                  Field("DailyRewards", &R::DailyRewards), Field("Crops", &R::Crops),
                                  Field("Seeds", &R::Seeds));
    }
};

struct AchievementEntry : AchievementData {
    // An entry left at -1 has no reward and causes no warning.
    int32_t RewardID = -1;
    static constexpr auto JsonFields() {
        return std::tuple_cat(AchievementData::JsonFields(),
                              engine::JsonFields(Field("dataAchReward", &AchievementEntry::RewardID)));
    }
};

struct MayRewardEntry : MayRewardData {
    int32_t RewardID = -1;
    static constexpr auto JsonFields() {
        return std::tuple_cat(MayRewardData::JsonFields(),
                              engine::JsonFields(Field("dataMayReward", &MayRewardEntry::RewardID)));
    }
};

// Keeps the file's achievements and rewards, with their IDs, apart from the base's own lists,
// which take the finished records.
struct LevelEntry : CombatLevelData {
    std::vector<AchievementEntry> achievements;
    std::vector<MayRewardEntry> rewards;
    static constexpr auto JsonFields() {
        return std::tuple_cat(CombatLevelData::JsonFields(),
                              engine::JsonFields(Field("datasAchievement", &LevelEntry::achievements),
                                                 Field("datasMayReward", &LevelEntry::rewards)));
    }
};

struct LevelTableEntry {
    std::string ID;
    std::vector<LevelEntry> combatLevelDatas;
    static constexpr auto JsonFields() {
        return engine::JsonFields(Field("ID", &LevelTableEntry::ID),
                                  Field("combatLevelDatas", &LevelTableEntry::combatLevelDatas));
    }
};

std::string Join(const std::string& folder, const char* file) {
    // Both "data" and "data/" lead to "data/x" for a file x; an empty folder gives plain "x",
    // without a leading slash.
    if (folder.empty() || folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

// Any table file: a record or a list of records.
template <class R>
bool ReadTable(const std::string& path, R& out) {
    return ContentRecord::Read(path, out, "content", "the table it should hold");
}

// Moves each record into a shared object of its own type T behind the common base pointer, so the
// type survives in the mixed table. The source records are moved from afterwards.
template <class T, class S>
void AppendAll(std::vector<IDataBasePtr>& table, std::vector<S>& source) {
    for (auto& record : source) table.push_back(std::make_shared<T>(std::move(record)));
}

// Rewards may name an item or a pet template.
IDataBasePtr Reward(const DataBaseManager& tables, int32_t id, const std::string& where) {
    // A negative ID means no reward was named, so null is returned quietly; an unknown ID also
    // gives null, but with a warning that says where it was used.
    if (id < 0) return nullptr;
    // Items are searched before pets, so an item wins if both have the same ID, and the first item
    // in table order wins among duplicates.
    for (const auto& item : tables.ItemInfoList)
        if (item && item->ID == id) return item;
    if (auto pet = tables.GetPetsDataBaseByID(id)) return pet;
    Log::Warning("content: " + where + " names the unknown reward " + std::to_string(id));
    return nullptr;
}

bool LoadItems(const std::string& folder, DataBaseManager& into) {
    ItemsFile file;
    if (!ReadTable(Join(folder, DataBaseContentLoader::kItemsFile), file)) return false;
    auto& table = into.ItemInfoList;
    // Cleared only after the file has been read, so a failed read leaves the old items in place.
    table.clear();
    AppendAll<IDataBase>(table, file.Items);
    AppendAll<common::DataBaseCurrency>(table, file.Currencies);
    AppendAll<common::DataBasePower>(table, file.EnergyTanks);
    AppendAll<common::DataBasePackage>(table, file.Packages);
    AppendAll<DataBaseDailyReward>(table, file.DailyRewards);
    // A typed list of the same shared crops that go into the table, kept so that seeds can be
    // linked without casting.
    std::vector<std::shared_ptr<DataBaseCrops>> crops;
    for (auto& crop : file.Crops) {
        crops.push_back(std::make_shared<DataBaseCrops>(std::move(crop)));
        table.push_back(crops.back());
    }
    for (auto& entry : file.Seeds) {
        // The cast moves only the DataBaseSeed part out of the entry, so CropID can still be read
        // below.
        auto seed =
            std::make_shared<common::DataBaseSeed>(static_cast<common::DataBaseSeed&&>(std::move(entry)));
        // The search runs to the end, so the last crop with a matching ID is the one kept. The
        // seed then shares that crop object with the table.
        for (const auto& crop : crops)
            if (crop->ID == entry.CropID) seed->dataBaseCrops = crop;
        if (!seed->dataBaseCrops && entry.CropID >= 0)
            Log::Warning("content: seed " + std::to_string(seed->ID) + " names the unknown crop " +
                         std::to_string(entry.CropID));
        table.push_back(seed);
    }
    // Duplicates are reported but stay in the table. IDs 5, 7, 5 give one warning, at the second
    // 5, where insert finds the value already present.
    std::set<int32_t> seen;
    for (const auto& item : table)
        if (!seen.insert(item->ID).second)
            Log::Warning("content: item ID " + std::to_string(item->ID) + " appears more than once");
    return true;
}

// Rewards are resolved against whatever the manager holds at this point, so after a failed item
// read the earlier items are used.
bool LoadLevels(const std::string& folder, DataBaseManager& into) {
    std::vector<LevelTableEntry> file;
    if (!ReadTable(Join(folder, DataBaseContentLoader::kLevelsFile), file)) return false;
    into.ListDataBaseCombatLevel.clear();
    for (auto& tableEntry : file) {
        auto table = std::make_shared<DataBaseCombatLevel>();
        table->ID = tableEntry.ID;
        for (auto& levelEntry : tableEntry.combatLevelDatas) {
            // Copies only the base part; the entry's own lists are converted one by one below.
            CombatLevelData row = static_cast<CombatLevelData&>(levelEntry);
            // Label for warnings: table "3" with level "2" gives "level 3/2".
            std::string where = "level " + table->ID + "/" + row.indexLevel;
            for (auto& a : levelEntry.achievements) {
                AchievementData ach = static_cast<AchievementData&>(a);
                // A reward that can't be found leaves a null pointer, yet the achievement is still
                // added, so readers of the list must allow for null.
                ach.dataAchReward = Reward(into, a.RewardID, where);
                row.datasAchievement.push_back(std::move(ach));
            }
            for (auto& r : levelEntry.rewards) {
                MayRewardData may = static_cast<MayRewardData&>(r);
                may.dataMayReward = Reward(into, r.RewardID, where);
                row.datasMayReward.push_back(std::move(may));
            }
            table->combatLevelDatas.push_back(std::move(row));
        }
        into.ListDataBaseCombatLevel.push_back(std::move(table));
    }
    return true;
}

}  // namespace

bool DataBaseContentLoader::Load(const std::string& folder, DataBaseManager& into) {
    bool ok = true;

    std::vector<UserEntry> users;
    if (ReadTable(Join(folder, kUsersFile), users)) {
        into.AllUsers.clear();
        for (auto& entry : users) {
            // Copies just the base part of the entry, which leaves its roles intact to be moved
            // out next.
            auto user = std::make_shared<DataBaseUser>(static_cast<DataBaseUser&>(entry));
            for (auto& role : entry.roles)
                user->playerList.push_back(std::make_shared<DataBasePlayer>(std::move(role)));
            into.AllUsers.push_back(std::move(user));
        }
    } else {
        ok = false;
    }

    std::vector<DataBasePets> looks;
    if (ReadTable(Join(folder, kLooksFile), looks)) {
        into.AllPetsInfo.clear();
        for (auto& look : looks) into.AllPetsInfo.push_back(std::make_shared<DataBasePets>(std::move(look)));
    } else {
        ok = false;
    }

    std::vector<DataBaseNewPets> pets;
    if (ReadTable(Join(folder, kPetsFile), pets)) {
        into.NewPetInfoList.clear();
        for (auto& pet : pets)
            into.NewPetInfoList.push_back(std::make_shared<DataBaseNewPets>(std::move(pet)));
    } else {
        ok = false;
    }

    // The call stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, short-circuiting would skip it.
    ok = LoadItems(folder, into) && ok;

    // Read into a new object that is put in place only on success, so a failed read can't disturb
    // the current chapters. The stage below follows the same pattern.
    auto chapters = std::make_shared<DataBaseCombatChapter>();
    if (ReadTable(Join(folder, kChaptersFile), *chapters))
        into.CombatChapter = chapters;
    else
        ok = false;

    ok = LoadLevels(folder, into) && ok;

    auto stage = std::make_shared<DataBaseStage>();
    if (ReadTable(Join(folder, kStageFile), *stage))
        into.currentStageRef = stage;
    else
        ok = false;

    return ok;
}

namespace {

// One or more '/'-separated parts of lower-case letters, digits, '_' and '-': what the bundle
// server names its files, and nothing that could climb out of the bundle folder.
bool PlainBundlePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    // Starts as a slash, so that a slash is accepted only after a name character: "fx/hit_01"
    // passes, while "fx//hit" fails at the second slash and "../fx" fails at its first dot.
    char previous = '/';
    for (char c : path) {
        bool part = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!part && !(c == '/' && previous != '/')) return false;
        previous = c;
    }
    return true;
}

}  // namespace

// Copies only acceptable categories and entries into a new list. Refused ones are logged and left
// out without making the call fail; only a file that can't be read returns false, and the caller's
// list then stays as it was.
bool DataBaseContentLoader::LoadEffectBundles(const std::string& folder, std::vector<DataBaseBundle>& into) {
    std::vector<DataBaseBundle> file;
    if (!ReadTable(Join(folder, kEffectBundlesFile), file)) return false;
    std::vector<DataBaseBundle> kept;
    for (auto& category : file) {
        if (!PlainBundlePath(category.name)) {
            Log::Warning("content: effect bundle category \"" + category.name +
                         "\" refused: not a bundle folder");
            continue;
        }
        DataBaseBundle checked;
        checked.name = category.name;
        for (auto& entry : category._bundleData) {
            std::string where = "content: effect bundle " + category.name + "/" + entry.BundleName;
            if (entry.BundleName.empty()) {
                Log::Warning("content: an effect bundle of " + category.name + " refused: no BundleName");
                continue;
            }
            // An entry needs at least one source, and a single source that is not a plain path
            // refuses the whole entry.
            bool plain = !entry.BundleSourceName.empty();
            for (const auto& source : entry.BundleSourceName) plain = plain && PlainBundlePath(source);
            if (!plain) {
                Log::Warning(where + " refused: its sources are not bundle names");
                continue;
            }
            checked._bundleData.push_back(std::move(entry));
        }
        // A category is kept even when all its entries were refused, and then has an empty list.
        kept.push_back(std::move(checked));
    }
    into = std::move(kept);
    return true;
}

bool DataBaseContentLoader::LoadEventKanban(const std::string& folder, DataBaseEventKanban& into) {
    // This table has no IDs to resolve here, so it is read directly into the caller's record.
    return ReadTable(Join(folder, kEventKanbanFile), into);
}

}  // namespace Quorvale
