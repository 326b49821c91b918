#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// One pet of the pet list; it carries its own token and time.
struct Pet : Bundle {
    int32_t UUID{};
    int32_t PetID{};
    int16_t Level{};
    int32_t Exp{};
    float Intimacy{};
    uint8_t Lineage{};
    int32_t BodyType{};
    uint8_t Rare{};
    int32_t Personality{};
    int32_t AttrType{};
    int16_t ScLV{};
    Array<int32_t> Equip{};
    float HP{};
    float Power{};
    float VarPower{};
    float Atk{};
    float Def{};
    float Speed{};
    float C{};
    float UnC{};
    float Recvr{};
    float CDamage{};
    float Block{};
    float Agility{};
    float MaxPower{};
};

}  // namespace Tanglow::Common
