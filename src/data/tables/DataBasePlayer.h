#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/records/Ethnicity.h"
#include "data/records/FarmfieldInfo.h"
#include "data/tables/DataBaseNewPets.h"
#include "data/tables/DataBasePets.h"
#include "data/tables/IDataBase.h"
#include "data/tables/IDataBaseInventoryItem.h"
#include "engine/platform/DateTime.h"

namespace Quorvale {

// A role. Name is the role's name; RoleID -1 marks an empty slot. Records that screens keep a hold
// of (bag entries, pet slots, owned pets, plots) are shared, so a screen's reference stays valid.
class DataBasePlayer : public IDataBase {
public:
    // A team: four places, each a pet or -1 for an empty place.
    class Team {
    public:
        std::vector<int32_t> Pets = std::vector<int32_t>(4, -1);
    };

    using PetList = std::vector<std::shared_ptr<DataBaseNewPets>>;
    using TeamList = std::vector<std::vector<int32_t>>;

    int32_t CurrentFatigue = 100;
    int32_t FatigueLimit = 140;
    int32_t CurrentFormationIndex = 0;
    std::vector<std::shared_ptr<IDataBaseInventoryItem>> backPack;
    std::vector<std::shared_ptr<DataBasePets>> PetsbackPack;
    std::vector<std::shared_ptr<DataBasePets>> InventoryPets;
    std::vector<Team> formations;
    std::vector<std::shared_ptr<FarmfieldInfo>> farmFields;
    // Replaced as a whole by each pet reply; holders of the previous list keep it.
    std::shared_ptr<PetList> NewPetsBackPack = std::make_shared<PetList>();
    // The team reply's list itself; none until the first one.
    std::shared_ptr<TeamList> PetTeam;
    int32_t petsPackLimit = 200;
    int32_t petsInventoryLimit = 200;
    int32_t backPackLimit = 0;
    int32_t FarmLimit = 20;
    int32_t UserID = 0;
    int32_t RoleID = -1;
    Ethnicity ethnicity = Ethnicity::EB;
    int16_t Level = 0;
    int16_t Fatigue = 0;
    int32_t Exp = 0;
    float Wallet = 0;
    int32_t Coin = 0;
    int32_t GoldCoin = 0;
    engine::DateTime LastLoginTime = engine::DateTime::Now();
    int32_t TotalExp = 0;
    int16_t TotalFatigue = 0;
    float NextSec = 0;
    int32_t FatigueSec = 0;

    // Empty for an empty slot, else "yyyy/MM/dd HH:mm:ss".
    std::string GetLastLoginTime() const;
    void Clear();

    // The editor-set values of a role slot (the lists are built at start-up).
    static constexpr auto JsonFields() {
        using R = DataBasePlayer;
        return std::tuple_cat(
            IDataBase::JsonFields(),
            engine::JsonFields(
                engine::Field("CurrentFatigue", &R::CurrentFatigue),
                engine::Field("FatigueLimit", &R::FatigueLimit),
                engine::Field("CurrentFormationIndex", &R::CurrentFormationIndex),
                engine::Field("petsPackLimit", &R::petsPackLimit),
                engine::Field("petsInventoryLimit", &R::petsInventoryLimit),
                engine::Field("backPackLimit", &R::backPackLimit), engine::Field("FarmLimit", &R::FarmLimit),
                engine::Field("UserID", &R::UserID), engine::Field("RoleID", &R::RoleID),
                engine::Field("ethnicity", &R::ethnicity), engine::Field("Level", &R::Level),
                engine::Field("Fatigue", &R::Fatigue), engine::Field("Exp", &R::Exp),
                engine::Field("Wallet", &R::Wallet), engine::Field("Coin", &R::Coin),
                engine::Field("GoldCoin", &R::GoldCoin), engine::Field("TotalExp", &R::TotalExp),
                engine::Field("TotalFatigue", &R::TotalFatigue), engine::Field("NextSec", &R::NextSec),
                engine::Field("FatigueSec", &R::FatigueSec)));
    }
};

using DataBasePlayerPtr = std::shared_ptr<DataBasePlayer>;

}  // namespace Quorvale
