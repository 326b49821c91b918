#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// One enemy of a stage wave with its figures.
struct Monster {
    int32_t UUID{};
    int16_t Level{};
    int32_t MonsterID{};
    int16_t Index{};
    int32_t Coin{};
    float CoinPer{};
    int32_t Exp{};
    NullableString Spe = std::string();
    float SpePer{};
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
    float Combat{};
    float Block{};
    float Agility{};
    float MaxPower{};
};

}  // namespace Tanglow::Common
