/*
 * Fills a new role record with ten separately allocated default pet records, so changing one slot
 * leaves the others alone.
 */
#include "combat/PlayerInfo.h"

#include <memory>

#include "combat/PetsInfo.h"

namespace Quorvale {

PlayerInfo::PlayerInfo() { GeneratePets(kInitialPetSlots); }

void PlayerInfo::GeneratePets(int count) {
    for (int i = 0; i < count; ++i) PetsbackPack.push_back(std::make_shared<PetsInfo>());
}

void PlayerInfo::GenerateEquipments(int /*count*/) {}

}  // namespace Quorvale
