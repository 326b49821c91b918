/*
 * Gives server replies and screens one shared place for account and role data, without an object
 * to pass around. Fillers that share a name differ by argument: a JSON bundle or an optional TCP
 * record. Raw pointers returned by getters point into the account or role and give no ownership,
 * while shared pointers keep their object alive. The fillers do not select a role themselves, so
 * one must be current before bag, pet, team or farm data arrives.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/records/Bag_JsonBundle.h"
#include "data/records/Farm_JsonBundle.h"
#include "data/records/FarmfieldInfo.h"
#include "data/records/ItemType.h"
#include "data/records/PetBag_JsonBundle.h"
#include "data/records/PetTeam_JsonBundle.h"
#include "data/records/Player_JsonBundle.h"
#include "data/records/Roles_JsonBundle.h"
#include "data/tables/DataBasePets.h"
#include "data/tables/DataBasePlayer.h"
#include "data/tables/DataBaseUser.h"
#include "data/tables/IDataBaseInventoryItem.h"
#include "wire/records/Prop.h"
#include "wire/records/ResponeEditTeamBundle.h"
#include "wire/records/ResponeFarmBundle.h"
#include "wire/records/ResponePetsListBundle.h"
#include "wire/records/ResponePlayerBundle.h"
#include "wire/records/ResponeRolesBundle.h"
#include "wire/records/ResponeUserBundle.h"

namespace Quorvale {

// The in-memory store of the signed-in account and the role being played. Static only; server
// replies fill it through the fillers, every screen reads it through the getters. Values from the
// server that become indexes or table keys are checked first.
class Infoinspector {
public:
    Infoinspector() = delete;

    // Null until an account is set; its player list owns the role slots.
    static std::shared_ptr<DataBaseUser> CurrentUserInfo;
    // One of the account's role slots, not a copy.
    static std::shared_ptr<DataBasePlayer> CurrentPlayer;
    static int32_t _SelectTeam;
    static bool isRegister;

    // Back to the start state (tests, a fresh world).
    static void Reset();

    // Account and roles
    static std::shared_ptr<DataBaseUser> GetCurrentUserInfo();
    // Replaces the whole account; the TCP overload below only updates fields of the one already
    // stored.
    static bool SetCurrentUserInfo(std::shared_ptr<DataBaseUser> input);
    static std::vector<std::shared_ptr<DataBasePlayer>>* GetPlayerList();
    static std::shared_ptr<DataBasePlayer> GetPlayerbyIndex(int32_t index);
    static std::shared_ptr<DataBasePlayer> GetCurrentPlayer();
    static void SetCurrentPlayer(std::shared_ptr<DataBasePlayer> input);
    // A literal 0 picks this overload and selects slot 0, while nullptr picks the one above and
    // deselects.
    static bool SetCurrentPlayer(int32_t index);
    static void ClearPlayerList();
    // Returns false on the first bad role, when earlier slots may already be updated.
    static bool SetPlayerList(const Roles_JsonBundle& bundle);
    static bool UpdateCurrentPlayerInfo(const Player_JsonBundle& bundle);

    // Bag
    static std::vector<std::shared_ptr<IDataBaseInventoryItem>>* GetBackage(bool _ClearNotExist);
    // Changes positions in the bag, so fetch indexes again afterwards.
    static void ClearNotExistBackageItem();
    static std::shared_ptr<IDataBaseInventoryItem> GetBackagebyIndex(int32_t index);
    static std::shared_ptr<IDataBaseInventoryItem> GetBackagebyItemID(int32_t itemID);
    static std::shared_ptr<IDataBaseInventoryItem> GetBackagebyUUID(int32_t UUID);
    static std::shared_ptr<IDataBaseInventoryItem> GetEquipByUUID(int32_t UUID, ItemType targettype);
    static std::shared_ptr<IDataBaseInventoryItem> GetChipByUUID(int32_t UUID, ItemType targettype);
    // addCount is a difference, not a new total: 2 adds two, -2 takes up to two.
    static bool SetBackagebyItemID(int32_t ItemID, int32_t addCount);
    static bool SetBackagebyUUID(int32_t UUID, int32_t addCount);
    static bool GetisBagOutOfLimit();
    static int32_t GetBackPackLimit();
    static void RemoveItems(int32_t index, int32_t amount);
    // Matches props to entries by position, not by ItemID.
    static bool SetCurrentPlayerBag(const Bag_JsonBundle& bundle);

    // Pets
    static std::vector<std::shared_ptr<DataBasePets>>* GetPetsBackage();
    // Returns a copy of the list; adding to it does not change the role, but the pets in it are
    // shared.
    static std::vector<std::shared_ptr<DataBasePets>> GetVaildPetsBackage();
    static std::shared_ptr<DataBasePets> GetPetsbyIndex(int32_t index);
    static std::vector<std::shared_ptr<DataBasePets>>* GetInventoryPets();
    static int32_t GetPetsPackLimit();
    static int32_t GetPetsInventoryLimit();
    static void AddPets(const std::vector<std::shared_ptr<DataBasePets>>& pets);
    static std::shared_ptr<DataBasePlayer::PetList> GetNewPetBackPack();
    static std::shared_ptr<DataBaseNewPets> GetPetsbyUUID(int32_t _UUID);
    static std::shared_ptr<DataBaseNewPets> GetPetsbyPetID(int32_t _petID);
    // Fills the list behind GetNewPetBackPack, whereas the TCP overload fills the slots behind
    // GetPetsBackage.
    static void UpdateCurrentPlayerPets(const PetBag_JsonBundle& bundle);
    static void UpdateCurrentPlayerPetsTeam(PetTeam_JsonBundle bundle);
    static std::shared_ptr<DataBasePlayer::TeamList> GetPetTeamInfo();

    // Formations
    static int32_t GetCurrentFormationIndex();
    static void SetCurrentFormationIndex(int32_t index);
    static std::vector<int32_t>* GetCurrentForamtion();
    // Null when there is no role or no such team.
    static std::vector<int32_t>* GetFormationByIndex(int32_t index);

    // Farm
    static std::vector<std::shared_ptr<FarmfieldInfo>>* GetFarmfields();
    static void SetFarmfields(std::shared_ptr<FarmfieldInfo> input, int32_t index);
    // Carries the growing time, which the TCP overload leaves unchanged.
    static bool SetCurrentPlayerFarm(const Farm_JsonBundle& bundle);

    // TCP replies. An absent reply (a nil message) is refused like a missing one.
    static bool SetCurrentUserInfo(const std::optional<Tanglow::Common::ResponeUserBundle>& bundle);
    static bool SetPlayerList(const std::optional<Tanglow::Common::ResponeRolesBundle>& bundle);
    static bool UpdateCurrentPlayerInfo(const std::optional<Tanglow::Common::ResponePlayerBundle>& bundle);
    static bool SetCurrentPlayerFarm(const std::optional<Tanglow::Common::ResponeFarmBundle>& bundle);
    // Overwrites places in existing teams; it adds neither teams nor places.
    static bool SetCurrentPlayerFormation(
        const std::optional<Tanglow::Common::ResponeEditTeamBundle>& bundle);
    static bool UpdateCurrentPlayerPets(const std::optional<Tanglow::Common::ResponePetsListBundle>& bundle);
    // Appends the prop as a new bag entry (UUID, ItemID, Count and the item table's record).
    static void AddItems(const Tanglow::Common::Prop& prop);

private:
    // Finds entries with a count of 0 as well, which the count setters depend on.
    static std::shared_ptr<IDataBaseInventoryItem> FindByItemID(int32_t itemID);
    // Keeps a changed count between 0 and the int32_t maximum; false means that nothing was
    // changed.
    static bool AddToCount(IDataBaseInventoryItem& entry, int32_t addCount);
    static void PutLookIntoSlotZero(DataBasePlayer& player);
    // Shared by the HTTP and TCP player fillers, so a field set here must be present in both
    // replies.
    static void ApplyPlayer(DataBasePlayer& player, const Player_JsonBundle& values);
    // Checks index and state before writing; activitySec is empty when the reply has no time.
    static bool ApplyCrop(std::vector<std::shared_ptr<FarmfieldInfo>>& plots, int32_t index, int32_t itemID,
                          int32_t status, std::optional<float> activitySec);
};

}  // namespace Quorvale
