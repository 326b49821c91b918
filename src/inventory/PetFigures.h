#pragma once
#include <string>

namespace Quorvale {
class DataBaseNewPets;
}

// The numbers every pet cell and page draws alike: the fragment fill, its percentage, whether the
// pet can rise a level, and stats in their short decimal form.
class PetFigures {
public:
    static constexpr int kMaxLevel = 20;

    // Now_Fragment / Require_Fragment; 0 of 0 counts as full.
    static float Fill(const Quorvale::DataBaseNewPets& pet);
    // floor(clamp(r, 0, 1) * 100) followed by "%".
    static std::string Percent(float fill);
    // A full bar below the top level.
    static bool CanLevelUp(const Quorvale::DataBaseNewPets& pet);
    // The shortest decimal text that reads back as the same float ("12.5", "100").
    static std::string Number(float value);
};
