/*
 * Derives a pet's fragment ratio, percentage and level-up verdict, and turns floats into text,
 * without keeping any state.
 */
#include "inventory/PetFigures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/tables/DataBaseNewPets.h"

float PetFigures::Fill(const Quorvale::DataBaseNewPets& pet) {
    // Dividing as floats keeps 3 of 4 at 0.75; 5 of 0 gives infinity, which Percent shows as 100%.
    float r = static_cast<float>(pet.Now_Fragment) / static_cast<float>(pet.Require_Fragment);
    return std::isnan(r) ? 1.f : r;
}

std::string PetFigures::Percent(float fill) {
    // NaN never reaches the integer: Fill has mended it, and clamp keeps infinities in range.
    float clamped = std::isnan(fill) ? 1.f : std::clamp(fill, 0.f, 1.f);
    // Rounds down, so 199 of 200 reads 99%.
    return std::to_string(static_cast<int>(std::floor(clamped * 100.f))) + "%";
}

bool PetFigures::CanLevelUp(const Quorvale::DataBaseNewPets& pet) {
    return Fill(pet) >= 1.f && pet.Level < kMaxLevel;
}

std::string PetFigures::Number(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc{}) return "0";
    return std::string(buf, end);
}
