// One reply body handed to every JSON filler of the player store: whatever it holds, the store must
// keep its shape (no absent entries, indexes in range, counts as the reply gave them).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "data/records/Ethnicity.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseCrops.h"
#include "data/tables/DataBaseCurrency.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseSeed.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"

namespace {

using namespace Quorvale;

// FreshStore builds the store with these sizes and CheckStore expects them after every reply, so
// both follow a change made here.
constexpr size_t kSlots = 8;
constexpr size_t kPlots = 4;
constexpr size_t kPetSlots = 5;

void Check(bool ok) {
    if (!ok) std::abort();
}

// Builds a new store for each input, so a failure depends on that input alone. The tables are
// filled before SetContentLoaded, Awake and Start, and slot 0 is selected last. Gives null when
// Awake or the selection fails.
std::unique_ptr<DataBaseManager> FreshStore() {
    Infoinspector::Reset();
    DataBaseManager::ResetStatics();
    auto manager = std::make_unique<DataBaseManager>();
    auto user = std::make_shared<DataBaseUser>();
    for (size_t i = 0; i < kSlots; ++i) {
        auto slot = std::make_shared<DataBasePlayer>();
        slot->FarmLimit = static_cast<int32_t>(kPlots);
        slot->petsPackLimit = static_cast<int32_t>(kPetSlots);
        user->playerList.push_back(slot);
    }
    manager->AllUsers = {user};
    manager->AllPetsInfo.clear();
    // The inclusive bound makes kEthnicityCount + 1 entries, so kEthnicityCount itself is also a
    // valid index.
    for (int i = 0; i <= kEthnicityCount; ++i)
        manager->AllPetsInfo.push_back(std::make_shared<DataBasePets>());
    auto crop = std::make_shared<DataBaseCrops>();
    crop->ID = 3001;
    // The seed points to its crop directly, so a plot that resolves seed 2001 also reaches crop
    // 3001.
    auto seed = std::make_shared<common::DataBaseSeed>();
    seed->ID = 2001;
    seed->dataBaseCrops = crop;
    auto coin = std::make_shared<common::DataBaseCurrency>();
    coin->ID = 1048;
    manager->ItemInfoList = {coin, crop, seed};
    // The only pet in the table, which is why CheckStore can demand ID 101 of every pet held.
    auto pet = std::make_shared<DataBaseNewPets>();
    pet->ID = 101;
    manager->NewPetInfoList = {pet};
    manager->SetContentLoaded();
    if (!manager->Awake()) return nullptr;
    manager->Start();
    if (!Infoinspector::SetCurrentPlayer(0)) return nullptr;
    return manager;
}

// Runs after each filler step, even when the reply did not read as that record. It needs a
// selected player, since it dereferences the current one.
void CheckStore() {
    auto* slots = Infoinspector::GetPlayerList();
    Check(slots && slots->size() == kSlots);
    for (const auto& slot : *slots) {
        Check(slot != nullptr);
        // Compared as an integer because the enum can hold a number that names no enumerator.
        const auto look = static_cast<int32_t>(slot->ethnicity);
        Check(look >= 0 && look < kEthnicityCount);
    }
    const auto& role = *Infoinspector::GetCurrentPlayer();
    Check(role.farmFields.size() == kPlots);
    for (const auto& plot : role.farmFields) {
        Check(plot != nullptr);
        const auto state = static_cast<int32_t>(plot->farmfiedState);
        Check(state >= static_cast<int32_t>(FarmFiedState::Uncultivated) &&
              state <= static_cast<int32_t>(FarmFiedState::Idle));
        // A plot without seed info passes whatever its seedItemID. With seed 2001 attached, a
        // seedItemID of 2001 passes and any other aborts.
        Check(!plot->seedInfo || plot->seedInfo->ID == plot->seedItemID);
    }
    for (const auto& entry : role.backPack) Check(entry != nullptr);
    // The size is tested first so that entry 0 exists. Only that entry must be set; the other four
    // may be null.
    Check(role.PetsbackPack.size() == kPetSlots && role.PetsbackPack[0] != nullptr);
    Check(role.NewPetsBackPack != nullptr);
    for (const auto& pet : *role.NewPetsBackPack) Check(pet && pet->ID == 101);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto manager = FreshStore();
    Check(manager != nullptr);

    // The fillers share one store, so each later one meets whatever the earlier ones left.
    if (Roles_JsonBundle roles; engine::JsonReader::Read(text, roles)) Infoinspector::SetPlayerList(roles);
    CheckStore();
    if (Player_JsonBundle player; engine::JsonReader::Read(text, player))
        Infoinspector::UpdateCurrentPlayerInfo(player);
    CheckStore();
    if (Bag_JsonBundle bag; engine::JsonReader::Read(text, bag)) {
        const size_t before = Infoinspector::GetCurrentPlayer()->backPack.size();
        // Success must give one entry per prop. After a refusal the bag may be no larger than the
        // bigger of the two: with 5 entries before and 3 props, up to 5 pass.
        if (Infoinspector::SetCurrentPlayerBag(bag))
            Check(Infoinspector::GetCurrentPlayer()->backPack.size() == bag.Props.size());
        else
            Check(Infoinspector::GetCurrentPlayer()->backPack.size() <= std::max(before, bag.Props.size()));
    }
    CheckStore();
    if (PetBag_JsonBundle pets; engine::JsonReader::Read(text, pets)) {
        auto old = Infoinspector::GetNewPetBackPack();
        Infoinspector::UpdateCurrentPlayerPets(pets);
        auto now = Infoinspector::GetNewPetBackPack();
        // The same list as before means nothing was replaced, so its size is not tested. A new
        // list may hold fewer pets than the reply, but not more.
        Check(now == old || now->size() <= pets.List.size());
    }
    CheckStore();
    if (PetTeam_JsonBundle team; engine::JsonReader::Read(text, team))
        Infoinspector::UpdateCurrentPlayerPetsTeam(team);
    CheckStore();
    if (Farm_JsonBundle farm; engine::JsonReader::Read(text, farm)) Infoinspector::SetCurrentPlayerFarm(farm);
    CheckStore();

    // Clears the statics while the manager still exists, as it is destroyed only on return.
    Infoinspector::Reset();
    DataBaseManager::ResetStatics();
    return 0;
}
