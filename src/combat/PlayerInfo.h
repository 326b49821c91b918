#pragma once
#include "data/tables/DataBasePlayer.h"

namespace Quorvale {

// A blank role record for the turn battle, made with ten empty pet slots.
class PlayerInfo : public DataBasePlayer {
public:
    static constexpr int kInitialPetSlots = 10;

    PlayerInfo();

    // Appends count new empty pet records to the pet-slot list (none for 0 or less).
    void GeneratePets(int count);
    // Equipment is not kept in this form.
    void GenerateEquipments(int count);
};

}  // namespace Quorvale
