/*
 * Holds the signed-in account and the role in play as shared static state and copies server
 * replies into it. Role replies fill slots that already exist in the account's list; selecting a
 * slot makes CurrentPlayer point at that same object, so later bag, pet, team and farm updates
 * also show through the account. Replies come as JSON bundles or as optional TCP records, and TCP
 * role and player data is converted to the JSON form to share its code. The account has to be set
 * before the role list, and a role selected before the role's own data can be stored or read.
 */
#include "data/store/Infoinspector.h"

#include <charconv>
#include <limits>
#include <string>
#include <string_view>

#include "data/store/RecordConversion.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseSeed.h"
#include "engine/core/StaticReset.h"
#include "engine/json/JsonWriter.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"

namespace Quorvale {

std::shared_ptr<DataBaseUser> Infoinspector::CurrentUserInfo;
std::shared_ptr<DataBasePlayer> Infoinspector::CurrentPlayer;
// These two have no accessor: callers use them directly, and Reset puts them back to the same
// values as here.
int32_t Infoinspector::_SelectTeam = 0;
bool Infoinspector::isRegister = false;

namespace {
// Defined after the four statics of this file, so they are already constructed when this object is
// and are destroyed after it.
engine::StaticReset g_reset([] { Infoinspector::Reset(); });
}  // namespace

namespace {

using engine::Log;

// Guards the cast to Ethnicity: the look is later used as a key into the pet table. Valid values
// run from 0 to kEthnicityCount - 1.
bool ValidEthnicity(int32_t rid) { return rid >= 0 && rid < kEthnicityCount; }

// The server's item kind is the decimal text of the value; surrounding blanks are allowed.
bool ParseItemType(std::string_view text, int32_t& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars takes a leading minus but no plus, so one plus is dropped first: "+7" gives
    // 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be used up. For "12a" the parser stops at the letter and this returns
    // false although out already holds 12, so out counts only after a true result. A number too
    // large for int32_t fails through ec.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Null when the tables are not loaded; callers store that null as an entry without a record.
IDataBasePtr ItemRecord(int32_t itemID) {
    return DataBaseManager::Instance ? DataBaseManager::Instance->GetItemsDataBaseByID(itemID) : nullptr;
}

// A reply record with a field of another type or range: its defaults must not pass for the server's data.
template <class R>
bool Mistyped(const R& record) {
    return record.jsonNotes.mismatched > 0;
}

// The template of a reply's pet; when the table lacks it the warning says what becomes of the pet.
DataBaseNewPetsPtr PetTemplate(int32_t petID, std::string_view which, int64_t number,
                               std::string_view outcome) {
    // Missing tables and a missing template end the same way, in a null result and one warning.
    // The message is put together from the arguments, for example "pet slot 3 has no name".
    auto tmpl = DataBaseManager::Instance ? DataBaseManager::Instance->GetPetsDataBaseByID(petID) : nullptr;
    if (!tmpl)
        Log::Warning("UpdateCurrentPlayerPets: no pet template for PetID " + std::to_string(petID) + "; " +
                     std::string(which) + std::to_string(number) + std::string(outcome));
    return tmpl;
}

}  // namespace

// Drops only the store's own share of the objects. A shared pointer handed out earlier stays
// usable, but a raw list pointer from a getter is valid only while something still owns the
// account or role behind it.
void Infoinspector::Reset() {
    CurrentUserInfo.reset();
    CurrentPlayer.reset();
    _SelectTeam = 0;
    isRegister = false;
}

// ---- Account and roles ----

std::shared_ptr<DataBaseUser> Infoinspector::GetCurrentUserInfo() { return CurrentUserInfo; }

// A null account is refused, so a failed load cannot wipe the one in place. CurrentPlayer is left
// alone, so a role has to be selected again after a change of account.
bool Infoinspector::SetCurrentUserInfo(std::shared_ptr<DataBaseUser> input) {
    if (!input) return false;
    CurrentUserInfo = std::move(input);
    return true;
}

// Points into the account object, which stays the owner; do not keep it beyond the account.
std::vector<std::shared_ptr<DataBasePlayer>>* Infoinspector::GetPlayerList() {
    return CurrentUserInfo ? &CurrentUserInfo->playerList : nullptr;
}

// An index outside the list is logged, while an empty slot inside it comes back as null without a
// message, so callers check the result in both cases.
std::shared_ptr<DataBasePlayer> Infoinspector::GetPlayerbyIndex(int32_t index) {
    auto* list = GetPlayerList();
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) {
        Log::Error("GetPlayerbyIndex: no role slot " + std::to_string(index));
        return nullptr;
    }
    return (*list)[index];
}

std::shared_ptr<DataBasePlayer> Infoinspector::GetCurrentPlayer() {
    // The text says that the current role's data is empty. Methods that need a role fetch it here,
    // so a call made before a role is selected leaves this line in the log even when it returns
    // quietly.
    if (!CurrentPlayer) Log::Error("目前的角色資料為空");
    return CurrentPlayer;
}

// Slot 0 of PetsbackPack stands for the role's own look, not for an owned pet. The table's shared
// record itself is stored, null included, so its fields must not be written through this slot. The
// other slots are kept.
void Infoinspector::PutLookIntoSlotZero(DataBasePlayer& player) {
    auto look = DataBaseManager::GetPetsDataBase(static_cast<int32_t>(player.ethnicity));
    if (player.PetsbackPack.empty())
        player.PetsbackPack.push_back(look);
    else
        player.PetsbackPack[0] = look;
}

// Null is allowed and deselects the role. Unlike the overload by index, this one neither sets the
// role's icon nor asks that the role belong to the account's list.
void Infoinspector::SetCurrentPlayer(std::shared_ptr<DataBasePlayer> input) {
    CurrentPlayer = std::move(input);
    if (CurrentPlayer) PutLookIntoSlotZero(*CurrentPlayer);
}

bool Infoinspector::SetCurrentPlayer(int32_t index) {
    // -1 stands for no selection and is turned away here, before GetPlayerbyIndex would log it as
    // an error. On each failure the role selected before stays current.
    if (index == -1 || !CurrentUserInfo) return false;
    auto slot = GetPlayerbyIndex(index);
    if (!slot) return false;
    CurrentPlayer = slot;
    PutLookIntoSlotZero(*slot);
    // Slot 0 exists here only because PutLookIntoSlotZero has just filled or created it. The
    // record in it may still be null, and the icon is then empty.
    const auto& look = slot->PetsbackPack[0];
    slot->icon = look ? look->icon : std::string();
    return true;
}

// Blanks the slots in place and keeps the list's length, because SetPlayerList accepts only a list
// as long as PlayersLimit. CurrentPlayer may share one of these slots and is then blanked too.
void Infoinspector::ClearPlayerList() {
    auto* list = GetPlayerList();
    if (!list) return;
    for (auto& slot : *list) {
        if (!slot) continue;
        slot->Level = 0;
        slot->Name.clear();
        slot->RoleID = -1;
        slot->GoldCoin = 0;
        slot->Coin = 0;
        // Replaces the teams with four default ones; a places list taken earlier from
        // GetFormationByIndex has to be fetched again.
        slot->formations.assign(4, DataBasePlayer::Team{});
    }
}

// Checks and writes one role at a time. When role 2 is refused, slots 0 and 1 already hold the new
// data, so false does not mean that nothing changed.
bool Infoinspector::SetPlayerList(const Roles_JsonBundle& bundle) {
    if (!bundle.Roles) return false;
    auto* list = GetPlayerList();
    // A list pointer that is not null proves that the account exists, so PlayersLimit can be read.
    // The size is widened to a signed type so that the comparison also holds for a negative limit.
    if (!list || static_cast<int64_t>(list->size()) != CurrentUserInfo->PlayersLimit) return false;
    const auto& roles = *bundle.Roles;
    for (size_t i = 0; i < roles.size(); ++i) {
        const auto& role = roles[i];
        // Fewer roles than slots is fine: two roles for four slots write slots 0 and 1 and leave 2
        // and 3 as they were. Call ClearPlayerList first if old roles must not remain.
        if (i >= list->size() || !(*list)[i]) {
            Log::Error("SetPlayerList Failed!: role " + std::to_string(i) + " has no slot");
            return false;
        }
        if (Mistyped(role)) {
            Log::Error("SetPlayerList Failed!: role " + std::to_string(i) + " has fields of the wrong type");
            return false;
        }
        if (!ValidEthnicity(role.RID)) {
            Log::Error("SetPlayerList Failed!: role " + std::to_string(i) + " has the unknown look " +
                       std::to_string(role.RID));
            return false;
        }
        // Parsed before the slot is touched, so a bad date leaves this slot whole.
        auto loginTime = engine::DateTime::Parse(role.LastLoginTime);
        if (!loginTime) {
            Log::Error("SetPlayerList Failed!: LastLoginTime \"" + role.LastLoginTime +
                       "\" is not a date and time");
            return false;
        }
        // Written into the existing object instead of replacing the pointer, so a CurrentPlayer
        // that shares the slot sees the new values at once.
        auto& slot = *(*list)[i];
        slot.Name = role.Name;
        slot.RoleID = role.RoleID;
        slot.ethnicity = static_cast<Ethnicity>(role.RID);
        slot.Level = role.Level;
        slot.Fatigue = role.Fatigue;
        slot.Wallet = role.Wallet;
        slot.GoldCoin = role.GCoin;
        slot.Coin = role.Coin;
        slot.LastLoginTime = *loginTime;
    }
    return true;
}

// The fields that both player replies carry; the HTTP filler adds the timers itself.
void Infoinspector::ApplyPlayer(DataBasePlayer& player, const Player_JsonBundle& values) {
    player.UserID = values.UserID;
    player.RoleID = values.RoleID;
    // An unknown look keeps the old one and the other fields are still taken, whereas
    // SetPlayerList refuses such a role.
    if (ValidEthnicity(values.RID))
        player.ethnicity = static_cast<Ethnicity>(values.RID);
    else
        Log::Warning("UpdateCurrentPlayerInfo: unknown look " + std::to_string(values.RID) + " ignored");
    player.Level = values.Level;
    player.Name = values.Name;
    player.Coin = values.Coin;
    player.GoldCoin = values.GCoin;
    player.Exp = values.Exp;
    player.backPackLimit = values.BagSize;
    player.petsPackLimit = values.PetSize;
    player.FarmLimit = values.FarmSize;
    player.Fatigue = values.Fatigue;
    player.Wallet = values.Wallet;
}

bool Infoinspector::UpdateCurrentPlayerInfo(const Player_JsonBundle& bundle) {
    auto player = GetCurrentPlayer();
    if (!player) return false;
    // One reply, one record: a wrong field makes the whole reply suspect, so none of it is taken.
    if (Mistyped(bundle)) {
        Log::Error(
            "UpdateCurrentPlayerInfo Failed!: the reply has fields of the wrong type; the role is unchanged");
        return false;
    }
    ApplyPlayer(*player, bundle);
    // The totals and timers are set here and not in ApplyPlayer, which the TCP overload also uses:
    // a TCP reply therefore leaves the last values in place.
    player->TotalExp = bundle.TotalExp;
    player->TotalFatigue = bundle.TotalFatigue;
    player->NextSec = static_cast<float>(bundle.NextSec);
    player->FatigueSec = bundle.FatigueSec;
    return true;
}

// ---- Bag ----

std::vector<std::shared_ptr<IDataBaseInventoryItem>>* Infoinspector::GetBackage(bool _ClearNotExist) {
    auto player = GetCurrentPlayer();
    if (!player) return nullptr;
    // Clearing shifts later entries forward, so an index taken before this call may name another
    // item afterwards. The returned pointer is to the same vector and sees the cleared list.
    if (_ClearNotExist) ClearNotExistBackageItem();
    return &player->backPack;
}

void Infoinspector::ClearNotExistBackageItem() {
    auto player = GetCurrentPlayer();
    if (!player) return;
    // Counts of 3, 0 and 5 become 3 and 5, and the last entry moves from index 2 to 1. An erased
    // entry lives on for whoever else holds its pointer.
    std::erase_if(player->backPack, [](const auto& entry) { return !entry || entry->count <= 0; });
}

// The result can be null for an empty place inside the bag too, and it may be an entry whose count
// is 0.
std::shared_ptr<IDataBaseInventoryItem> Infoinspector::GetBackagebyIndex(int32_t index) {
    auto player = GetCurrentPlayer();
    if (!player || index < 0 || static_cast<size_t>(index) >= player->backPack.size()) return nullptr;
    return player->backPack[index];
}

// Returns the first match and ignores its count, so that SetBackagebyItemID can raise a used-up
// entry again. AddItems never merges, so an item can have several entries, of which only the first
// is reached here.
std::shared_ptr<IDataBaseInventoryItem> Infoinspector::FindByItemID(int32_t itemID) {
    auto player = GetCurrentPlayer();
    if (!player) return nullptr;
    for (const auto& entry : player->backPack)
        if (entry && entry->ItemID == itemID) return entry;
    return nullptr;
}

// Unlike GetBackagebyUUID, this also returns an entry whose count is 0; check the count before
// treating the item as owned.
std::shared_ptr<IDataBaseInventoryItem> Infoinspector::GetBackagebyItemID(int32_t itemID) {
    return FindByItemID(itemID);
}

// Used-up entries are passed over, so an item whose count has dropped to 0 counts as absent even
// before the bag is cleared.
std::shared_ptr<IDataBaseInventoryItem> Infoinspector::GetBackagebyUUID(int32_t UUID) {
    auto player = GetCurrentPlayer();
    if (!player) return nullptr;
    for (const auto& entry : player->backPack)
        if (entry && entry->count > 0 && entry->UUID == UUID) return entry;
    return nullptr;
}

// The type is checked only on the entry that the UUID search found; on a mismatch the result is
// null and the search does not go on.
std::shared_ptr<IDataBaseInventoryItem> Infoinspector::GetEquipByUUID(int32_t UUID, ItemType targettype) {
    auto entry = GetBackagebyUUID(UUID);
    return entry && entry->itemType == targettype ? entry : nullptr;
}

std::shared_ptr<IDataBaseInventoryItem> Infoinspector::GetChipByUUID(int32_t UUID, ItemType targettype) {
    return GetEquipByUUID(UUID, targettype);
}

bool Infoinspector::AddToCount(IDataBaseInventoryItem& entry, int32_t addCount) {
    // Taking from an empty entry is refused, but taking more than is there succeeds and stops at
    // 0: 3 with -5 gives 0 and true, 0 with -1 gives false. Callers that need the full amount must
    // check the count first.
    if (addCount < 0 && entry.count < 1) return false;
    // Added in 64 bits because the int32_t sum could overflow: 2147483647 + 1 becomes 2147483648
    // here and is then cut back to 2147483647.
    int64_t sum = static_cast<int64_t>(entry.count) + addCount;
    if (sum < 0) sum = 0;
    if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
    entry.count = static_cast<int32_t>(sum);
    return true;
}

// False means no role, no such item, or a removal from an entry that is already empty.
bool Infoinspector::SetBackagebyItemID(int32_t ItemID, int32_t addCount) {
    auto entry = FindByItemID(ItemID);
    return entry && AddToCount(*entry, addCount);
}

// Searches the bag itself instead of calling GetBackagebyUUID, which hides entries with a count of
// 0; this way a used-up entry can be filled again.
bool Infoinspector::SetBackagebyUUID(int32_t UUID, int32_t addCount) {
    auto player = GetCurrentPlayer();
    if (!player) return false;
    for (const auto& entry : player->backPack)
        if (entry && entry->UUID == UUID) return AddToCount(*entry, addCount);
    return false;
}

// Only a bag above its limit counts: with a limit of 50, 50 entries give false and 51 give true.
// Places are counted as they stand, including used-up entries not yet cleared.
bool Infoinspector::GetisBagOutOfLimit() {
    auto player = GetCurrentPlayer();
    return player && static_cast<int64_t>(player->backPack.size()) > player->backPackLimit;
}

int32_t Infoinspector::GetBackPackLimit() {
    auto player = GetCurrentPlayer();
    return player ? player->backPackLimit : 0;
}

void Infoinspector::RemoveItems(int32_t, int32_t) {}

// Fills the bag by position: prop i goes to entry i. A refused prop ends the fill, and the entries
// before it keep their new values.
bool Infoinspector::SetCurrentPlayerBag(const Bag_JsonBundle& bundle) {
    auto player = GetCurrentPlayer();
    if (!player) return false;
    if (!engine::WasRead(bundle, &Bag_JsonBundle::Props)) {
        Log::Error("SetCurrentPlayerBag Failed!: the reply holds no readable prop list");
        return false;
    }
    auto& bag = player->backPack;
    // A shorter list would leave old entries behind its end, so the bag is rebuilt. With 5
    // entries, a reply of 3 clears the bag and creates 3; a reply of 6 reuses 5 and appends 1.
    if (bundle.Props.size() < bag.size()) bag.clear();
    for (size_t i = 0; i < bundle.Props.size(); ++i) {
        const auto& prop = bundle.Props[i];
        // Entries are matched by position, so a bad one stops the fill like an unreadable ItemType.
        if (Mistyped(prop)) {
            Log::Error("SetCurrentPlayerBag Failed!: prop " + std::to_string(i) +
                       " has fields of the wrong type");
            return false;
        }
        int32_t kind = 0;
        // Parsed before an entry is looked up or created, so a bad kind adds no half-filled entry
        // to the bag.
        if (!ParseItemType(prop.ItemType, kind)) {
            Log::Error("SetCurrentPlayerBag Failed!: ItemType \"" + prop.ItemType + "\" is not a number");
            return false;
        }
        std::shared_ptr<IDataBaseInventoryItem> entry;
        // An existing entry is updated in place, so whoever holds it sees the new values; fields
        // not assigned below, such as UUID, keep what they had.
        if (i < bag.size() && bag[i]) {
            entry = bag[i];
        } else {
            // An empty place is filled and a missing one appended. Each pass leaves the bag at
            // least i + 1 long, so push_back lands exactly at position i.
            entry = std::make_shared<IDataBaseInventoryItem>();
            if (i < bag.size())
                bag[i] = entry;
            else
                bag.push_back(entry);
        }
        entry->ItemID = prop.ItemID;
        entry->count = prop.Quantity;
        entry->itemType = static_cast<ItemType>(kind);
        entry->itemInfo = ItemRecord(prop.ItemID);
        entry->IsConsumption = prop.IsConsumption;
        entry->Level = prop.Level;
        entry->Rare = prop.Rare;
        entry->GainTime = prop.GainTime;
        entry->EditTime = prop.EditTime;
    }
    return true;
}

// ---- Pets ----

std::vector<std::shared_ptr<DataBasePets>>* Infoinspector::GetPetsBackage() {
    auto player = GetCurrentPlayer();
    return player ? &player->PetsbackPack : nullptr;
}

// Builds a new list that shares the pets but skips empty slots and negative PetIDs. Its indexes
// therefore need not match those of GetPetsbyIndex.
std::vector<std::shared_ptr<DataBasePets>> Infoinspector::GetVaildPetsBackage() {
    std::vector<std::shared_ptr<DataBasePets>> valid;
    if (auto* slots = GetPetsBackage())
        for (const auto& slot : *slots)
            if (slot && slot->PetID >= 0) valid.push_back(slot);
    return valid;
}

// Counts raw slots: index 0 is the role's look, and an empty slot gives null.
std::shared_ptr<DataBasePets> Infoinspector::GetPetsbyIndex(int32_t index) {
    auto* slots = GetPetsBackage();
    if (!slots || index < 0 || static_cast<size_t>(index) >= slots->size()) return nullptr;
    return (*slots)[index];
}

std::vector<std::shared_ptr<DataBasePets>>* Infoinspector::GetInventoryPets() {
    auto player = GetCurrentPlayer();
    return player ? &player->InventoryPets : nullptr;
}

int32_t Infoinspector::GetPetsPackLimit() {
    auto player = GetCurrentPlayer();
    return player ? player->petsPackLimit : 0;
}

int32_t Infoinspector::GetPetsInventoryLimit() {
    auto player = GetCurrentPlayer();
    return player ? player->petsInventoryLimit : 0;
}

// Null pets are dropped and the pack limit is not applied here. The argument must not be the
// role's own PetsbackPack, since appending to a vector while looping over it invalidates the loop.
void Infoinspector::AddPets(const std::vector<std::shared_ptr<DataBasePets>>& pets) {
    auto* slots = GetPetsBackage();
    if (!slots) return;
    for (const auto& pet : pets)
        if (pet) slots->push_back(pet);
}

// Shares the list itself. A JSON pet reply puts a new list in its place, so a caller that keeps
// this pointer goes on seeing the old pets.
std::shared_ptr<DataBasePlayer::PetList> Infoinspector::GetNewPetBackPack() {
    auto player = GetCurrentPlayer();
    return player ? player->NewPetsBackPack : nullptr;
}

// -1 stands for no pet and is answered before the role is fetched, so it also leaves no log line.
std::shared_ptr<DataBaseNewPets> Infoinspector::GetPetsbyUUID(int32_t _UUID) {
    if (_UUID == -1) return nullptr;
    auto pets = GetNewPetBackPack();
    if (!pets) return nullptr;
    for (const auto& pet : *pets)
        if (pet && pet->UUID == _UUID) return pet;
    return nullptr;
}

// Compares the template's ID, which several owned pets can share; the first in reply order is
// returned.
std::shared_ptr<DataBaseNewPets> Infoinspector::GetPetsbyPetID(int32_t _petID) {
    if (_petID == -1) return nullptr;
    auto pets = GetNewPetBackPack();
    if (!pets) return nullptr;
    for (const auto& pet : *pets)
        if (pet && pet->ID == _petID) return pet;
    return nullptr;
}

void Infoinspector::UpdateCurrentPlayerPets(const PetBag_JsonBundle& bundle) {
    auto player = GetCurrentPlayer();
    if (!player) return;
    if (!engine::WasRead(bundle, &PetBag_JsonBundle::List)) {
        Log::Error(
            "UpdateCurrentPlayerPets Failed!: the reply holds no readable pet list; the owned pets are kept");
        return;
    }
    // Filled on the side and put in place only at the end, so the role keeps its former list until
    // the new one is complete.
    auto pets = std::make_shared<DataBasePlayer::PetList>();
    pets->reserve(bundle.List.size());
    for (size_t i = 0; i < bundle.List.size(); ++i) {
        const auto& reply = bundle.List[i];
        // The list is built anew and nothing is matched by position: a bad pet is left out, as an
        // unknown one is.
        if (Mistyped(reply)) {
            Log::Warning("UpdateCurrentPlayerPets: pet " + std::to_string(i) +
                         " has fields of the wrong type; skipped");
            continue;
        }
        // Name, pictures, skill texts and model come only from the template, so a pet without one
        // cannot be shown and is left out.
        auto tmpl = PetTemplate(reply.PetID, "pet UUID ", reply.UUID, " skipped");
        if (!tmpl) continue;
        // A fresh object joins the template's fixed texts and pictures with the reply's level,
        // stats and costs. Writing the reply into the template would change it for each pet of
        // that kind.
        auto pet = std::make_shared<DataBaseNewPets>();
        pet->Name = tmpl->Name;
        pet->Name_0 = tmpl->Name_0;
        pet->Description = tmpl->Description;
        pet->Description_0 = tmpl->Description_0;
        pet->icon = tmpl->icon;
        pet->ID = tmpl->ID;
        pet->_rareType = tmpl->_rareType;
        pet->Level = reply.Level;
        pet->Max_HP = reply.MaxHP;
        pet->ATK = reply.Atk;
        pet->SPD = reply.Speed;
        pet->NextHP = reply.NextHP;
        pet->NextAtk = reply.NextAtk;
        pet->NextSpeed = reply.NextSpeed;
        pet->Now_Fragment = reply.Fragment;
        pet->Require_Fragment = reply.FragmentCost;
        pet->Require_SilverCoin = reply.UpgrateCost;
        pet->GainTime = reply.GainTime;
        pet->EditTime = reply.EditTime;
        pet->Skill_Icon = tmpl->Skill_Icon;
        pet->Skill_Name = tmpl->Skill_Name;
        pet->Skill_Name_0 = tmpl->Skill_Name_0;
        pet->Skill_Cost = tmpl->Skill_Cost;
        pet->Skill_Instruction = tmpl->Skill_Instruction;
        pet->Skill_Instruction_0 = tmpl->Skill_Instruction_0;
        pet->FullSprite = tmpl->FullSprite;
        pet->ModelObject = tmpl->ModelObject;
        pet->UUID = reply.UUID;
        pets->push_back(std::move(pet));
    }
    // An empty reply list ends here as an empty list, not as null, and so removes the former pets.
    player->NewPetsBackPack = std::move(pets);
}

void Infoinspector::UpdateCurrentPlayerPetsTeam(PetTeam_JsonBundle bundle) {
    auto player = GetCurrentPlayer();
    if (!player) return;
    // Teams and places are positions: a list with one bad element would shift them, so it is refused whole.
    if (!engine::WasRead(bundle, &PetTeam_JsonBundle::Team)) {
        Log::Error(
            "UpdateCurrentPlayerPetsTeam Failed!: the reply holds no readable team list; the teams are kept");
        return;
    }
    // The bundle was taken by value so that its team list can be moved here; nothing may read
    // bundle.Team after this.
    player->PetTeam = std::make_shared<DataBasePlayer::TeamList>(std::move(bundle.Team));
}

std::shared_ptr<DataBasePlayer::TeamList> Infoinspector::GetPetTeamInfo() {
    auto player = GetCurrentPlayer();
    return player ? player->PetTeam : nullptr;
}

// ---- Formations ----

int32_t Infoinspector::GetCurrentFormationIndex() {
    auto player = GetCurrentPlayer();
    return player ? player->CurrentFormationIndex : 0;
}

// The index is stored as given. GetFormationByIndex checks it on use, so a team that does not
// exist shows up there as a log line and null.
void Infoinspector::SetCurrentFormationIndex(int32_t index) {
    if (auto player = GetCurrentPlayer()) player->CurrentFormationIndex = index;
}

std::vector<int32_t>* Infoinspector::GetCurrentForamtion() {
    return GetFormationByIndex(GetCurrentFormationIndex());
}

// The returned places belong to the role and can be edited directly; such edits change the role at
// once.
std::vector<int32_t>* Infoinspector::GetFormationByIndex(int32_t index) {
    auto player = GetCurrentPlayer();
    if (!player) return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= player->formations.size()) {
        Log::Error("GetFormationByIndex: no team " + std::to_string(index));
        return nullptr;
    }
    return &player->formations[index].Pets;
}

// ---- Farm ----

std::vector<std::shared_ptr<FarmfieldInfo>>* Infoinspector::GetFarmfields() {
    auto player = GetCurrentPlayer();
    return player ? &player->farmFields : nullptr;
}

// Replaces a plot but never adds one. A null input empties the plot, and ApplyCrop then refuses
// crops for it until it is filled again.
void Infoinspector::SetFarmfields(std::shared_ptr<FarmfieldInfo> input, int32_t index) {
    auto* plots = GetFarmfields();
    if (!plots) return;
    if (index < 0 || static_cast<size_t>(index) >= plots->size()) {
        Log::Error("SetFarmfields: no plot " + std::to_string(index));
        return;
    }
    (*plots)[index] = std::move(input);
}

// One crop of a farm reply onto its plot; the TCP reply carries no growing time.
bool Infoinspector::ApplyCrop(std::vector<std::shared_ptr<FarmfieldInfo>>& plots, int32_t index,
                              int32_t itemID, int32_t status, std::optional<float> activitySec) {
    if (index < 0 || static_cast<size_t>(index) >= plots.size() || !plots[static_cast<size_t>(index)]) {
        Log::Error("SetCurrentPlayerFarm Failed!: plot index " + std::to_string(index) + " is out of range");
        return false;
    }
    // Relies on Uncultivated being the lowest state and Idle the highest. A new state outside
    // those two would be refused here until the bounds are changed.
    if (status < static_cast<int32_t>(FarmFiedState::Uncultivated) ||
        status > static_cast<int32_t>(FarmFiedState::Idle)) {
        Log::Error("SetCurrentPlayerFarm Failed!: plot " + std::to_string(index) + " has the unknown state " +
                   std::to_string(status));
        return false;
    }
    auto& plot = *plots[static_cast<size_t>(index)];
    plot.seedItemID = itemID;
    // Without a time from the reply the plot keeps the one it had.
    if (activitySec) plot.ActivitySec = *activitySec;
    plot.farmfiedState = static_cast<FarmFiedState>(status);
    auto record = ItemRecord(itemID);
    auto seed = std::dynamic_pointer_cast<common::DataBaseSeed>(record);
    // Three outcomes: a seed is stored, no record leaves the plot without seed data and still
    // succeeds, and a record of another kind fails. In the last case the old seed is dropped, so
    // that it does not describe the new seedItemID.
    if (record && !seed) {
        plot.seedInfo.reset();
        Log::Error("SetCurrentPlayerFarm Failed!: item " + std::to_string(itemID) + " is not a seed");
        return false;
    }
    plot.seedInfo = seed;
    return true;
}

bool Infoinspector::SetCurrentPlayerFarm(const Farm_JsonBundle& bundle) {
    auto player = GetCurrentPlayer();
    if (!player) return false;
    // Logged before the checks, so that a refused reply can be read in the log too.
    Log::Info(engine::JsonWriter::Write(bundle));
    if (!engine::WasRead(bundle, &Farm_JsonBundle::CropList)) {
        Log::Error("SetCurrentPlayerFarm Failed!: the reply holds no readable crop list");
        return false;
    }
    auto& plots = player->farmFields;
    for (size_t i = 0; i < bundle.CropList.size(); ++i) {
        const auto& crop = bundle.CropList[i];
        // The index names the plot: one that did not parse must not fall back to plot 0.
        if (Mistyped(crop) || !engine::WasRead(crop, &Crop_JsonBundle::Index)) {
            Log::Error("SetCurrentPlayerFarm Failed!: crop " + std::to_string(i) +
                       " has no readable Index or fields of the wrong type");
            return false;
        }
        // The first bad crop ends the update: plots already written keep their new values, and
        // plots the reply does not name are untouched.
        if (!ApplyCrop(plots, crop.Index, crop.ItemID, crop.Status, crop.ActivitySec)) return false;
    }
    Log::Info("UpdateFarmInfo");
    return true;
}

// ---- TCP replies ----

bool Infoinspector::SetCurrentUserInfo(const std::optional<Tanglow::Common::ResponeUserBundle>& bundle) {
    // Needs an account already stored through the pointer overload. The reply is copied into that
    // object, so its role list survives.
    if (!bundle || !CurrentUserInfo) return false;
    auto& user = *CurrentUserInfo;
    user.accountID = RecordConversion::Text(bundle->TName);
    user.UUID = bundle->UserID;
    user.Referral = RecordConversion::Text(bundle->Referral);
    user.RegTime = RecordConversion::ToLocal(bundle->RegTime);
    user.Wallet = bundle->Wallet;
    return true;
}

bool Infoinspector::SetPlayerList(const std::optional<Tanglow::Common::ResponeRolesBundle>& bundle) {
    if (!bundle) return false;
    Roles_JsonBundle roles;
    // A missing table leaves Roles unset, which the JSON overload refuses; a table with no roles
    // sets it to an empty list, which passes that check and changes no slot.
    if (bundle->Table) {
        const auto& table = *bundle->Table;
        roles.Roles.emplace();
        roles.Roles->reserve(table.size());
        for (size_t i = 0; i < table.size(); ++i) {
            // Checked before any slot changes, so a hole in the list leaves the account as it was.
            if (!table[i]) {
                Log::Error("SetPlayerList Failed!: role " + std::to_string(i) + " is empty");
                return false;
            }
            roles.Roles->push_back(RecordConversion::ToRole(*table[i]));
        }
    }
    return SetPlayerList(roles);
}

bool Infoinspector::UpdateCurrentPlayerInfo(
    const std::optional<Tanglow::Common::ResponePlayerBundle>& bundle) {
    if (!bundle) return false;
    auto player = GetCurrentPlayer();
    if (!player) return false;
    ApplyPlayer(*player, RecordConversion::ToPlayer(*bundle));
    return true;
}

bool Infoinspector::SetCurrentPlayerFarm(const std::optional<Tanglow::Common::ResponeFarmBundle>& bundle) {
    if (!bundle) return false;
    auto player = GetCurrentPlayer();
    if (!player) return false;
    if (!bundle->List) {
        Log::Error("SetCurrentPlayerFarm Failed!: the reply holds no crop list");
        return false;
    }
    const auto& crops = *bundle->List;
    auto& plots = player->farmFields;
    // The text says that the received farm packet differs from the local data. It is only a
    // notice: each crop names its own plot, and ApplyCrop refuses an index that does not fit.
    if (crops.size() > plots.size()) Log::Error("獲取的農田封包內容與本地有差異");
    for (size_t i = 0; i < crops.size(); ++i) {
        if (!crops[i]) {
            Log::Error("SetCurrentPlayerFarm Failed!: crop " + std::to_string(i) + " is empty");
            return false;
        }
        const auto& crop = *crops[i];
        if (!ApplyCrop(plots, crop.Index, crop.ItemID, crop.Status, std::nullopt)) return false;
    }
    Log::Info("UpdateFarmInfo");
    return true;
}

// Writes team by team and place by place into the existing formations. A failure part way leaves
// the earlier places changed.
bool Infoinspector::SetCurrentPlayerFormation(
    const std::optional<Tanglow::Common::ResponeEditTeamBundle>& bundle) {
    auto fail = [](const std::string& why) {
        Log::Error("SetCurrentPlayerFormation Failed!: " + why);
        return false;
    };
    if (!bundle) return fail("no reply");
    auto player = GetCurrentPlayer();
    if (!player) return fail("no role");
    if (!bundle->Team) return fail("the reply holds no team list");
    const auto& teams = *bundle->Team;
    auto& formations = player->formations;
    for (size_t i = 0; i < teams.size(); ++i) {
        if (i >= formations.size()) return fail("no team " + std::to_string(i));
        if (!teams[i]) return fail("team " + std::to_string(i) + " is empty");
        auto& places = formations[i].Pets;
        const auto& reply = *teams[i];
        for (size_t j = 0; j < reply.size(); ++j) {
            if (j >= places.size())
                return fail("team " + std::to_string(i) + " has no place " + std::to_string(j));
            // Only places named by the reply change: 5, 6, 7, 8 with a reply of 1, 2 becomes 1, 2,
            // 7, 8.
            places[j] = reply[j];
        }
    }
    return true;
}

bool Infoinspector::UpdateCurrentPlayerPets(
    const std::optional<Tanglow::Common::ResponePetsListBundle>& bundle) {
    auto fail = [](const std::string& why) {
        Log::Error("UpdateCurrentPlayerPets Failed!: " + why);
        return false;
    };
    if (!bundle) return false;
    auto player = GetCurrentPlayer();
    if (!player) return false;
    if (!bundle->List) return fail("the reply holds no pet list");
    const auto& pets = *bundle->List;
    // Checked before any slot changes, so a reply over the limit leaves the pets as they were;
    // exactly the limit is allowed.
    if (static_cast<int64_t>(pets.size()) > player->petsPackLimit) {
        Log::Warning("UpdateCurrentPlayerPets: " + std::to_string(pets.size()) +
                     " pets exceed the pet limit " + std::to_string(player->petsPackLimit));
        return false;
    }
    // Pet 0 is written over the look slot, so the slot gets the role's own copy of the look record:
    // the table's record is shared by every role of that look.
    auto& slots = player->PetsbackPack;
    auto look = DataBaseManager::GetPetsDataBase(static_cast<int32_t>(player->ethnicity));
    auto own = look ? std::make_shared<DataBasePets>(*look) : std::make_shared<DataBasePets>();
    if (slots.empty())
        slots.push_back(std::move(own));
    else
        slots[0] = std::move(own);
    for (size_t i = 0; i < pets.size(); ++i) {
        if (!pets[i]) return fail("pet " + std::to_string(i) + " is empty");
        // Apart from slot 0, slots are not created here; pets beyond the existing ones end the
        // update with the earlier slots already written.
        if (i >= slots.size() || !slots[i]) return fail("no pet slot " + std::to_string(i));
        const auto& pet = *pets[i];
        auto& slot = *slots[i];
        slot.UUID = pet.UUID;
        slot.PetID = pet.PetID;
        slot.Level = pet.Level;
        slot.Lineage = pet.Lineage;
        slot.BodyType = pet.BodyType;
        slot.Rare = pet.Rare;
        slot.Personality = static_cast<PetsPersonalityType>(pet.Personality);
        slot.Type = static_cast<PetsType>(pet.AttrType);
        // Emptied first, so a pet whose reply has no equipment list does not keep the old
        // equipment.
        slot.Equip.clear();
        if (pet.Equip) slot.Equip.assign(pet.Equip->begin(), pet.Equip->end());
        slot.MaxHealth = pet.HP;
        slot.Attack = pet.Atk;
        slot.Speed = pet.Speed;
        slot.CriticalRate = pet.C;
        slot.CriticalDefenceRate = pet.UnC;
        slot.CDamage = pet.CDamage;
        slot.Block = pet.Block;
        slot.Agility = pet.Agility;
        // The name, and past the look slot the picture, come from the pet's template.
        auto tmpl = PetTemplate(pet.PetID, "pet slot ", static_cast<int64_t>(i), " has no name");
        slot.Name = tmpl ? tmpl->Name : std::string();
        // Slot 0 keeps the icon copied from the look record, so the role's own picture survives
        // although pet 0's values were written there.
        if (i > 0) slot.icon = tmpl ? tmpl->icon : std::string();
    }
    return true;
}

void Infoinspector::AddItems(const Tanglow::Common::Prop& prop) {
    auto player = GetCurrentPlayer();
    if (!player) return;
    // The role holds these two as the Coin and GoldCoin amounts, so an entry in the bag would be a
    // second count of the same money.
    if (prop.ItemID == IDataBaseInventoryItem::kGoldCoinItemID ||
        prop.ItemID == IDataBaseInventoryItem::kCoinItemID) {
        Log::Warning("AddItems: item " + std::to_string(prop.ItemID) + " is a currency, not a bag entry");
        return;
    }
    // Always a new entry, even when the bag already has this ItemID, so each prop keeps its own
    // UUID. The bag limit is not applied here; GetisBagOutOfLimit reports it afterwards.
    auto entry = std::make_shared<IDataBaseInventoryItem>();
    entry->UUID = prop.UUID;
    entry->ItemID = prop.ItemID;
    entry->count = prop.Count;
    entry->itemInfo = ItemRecord(prop.ItemID);
    player->backPack.push_back(std::move(entry));
}

}  // namespace Quorvale
