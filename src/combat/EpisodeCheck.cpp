/*
 * Goes through an episode from its overall limits down to single combatants and returns the text
 * of the first problem found, or nothing if it passes. Enemies and pets get the same number, HPMax
 * and status tests, but an enemy without a template refuses the episode while such a pet is passed
 * over.
 */
#include "combat/EpisodeCheck.h"

#include <cmath>

#include "data/tables/DataBaseManager.h"

namespace Quorvale::Battle {
namespace {

// NaN and infinity have no whole part to read: converting them to an integer is undefined in C++.
bool Finite(const Pawn_JsonBundle& p) {
    return std::isfinite(p.HPMax) && std::isfinite(p.HP) && std::isfinite(p.AttackCD) &&
           std::isfinite(p.Attack) && std::isfinite(p.Speed);
}

std::string Where(size_t wave, size_t slot) {
    return "wave " + std::to_string(wave) + " enemy " + std::to_string(slot);
}

}  // namespace

std::optional<std::string> EpisodeCheck::Refusal(const Episode_JsonBundle& e, const DataBaseManager& tables) {
    if (!std::isfinite(e.PlayerPower) || !std::isfinite(e.EnemyPower)) return "a power pool is not a number";
    if (e.Monster.empty()) return "no wave";
    if (e.Monster.size() > kMaxWaves) return "more than " + std::to_string(kMaxWaves) + " waves";
    // Backgrounds beyond the last wave are accepted; too few are not.
    if (e.BBG.size() < e.Monster.size()) return "a wave without its BBG entry";
    if (e.Pet.size() > kMaxPets) return "more than " + std::to_string(kMaxPets) + " pets";
    for (size_t w = 0; w < e.Monster.size(); ++w) {
        const auto& wave = e.Monster[w];
        if (wave.empty()) return "wave " + std::to_string(w) + " has no enemy";
        if (wave.size() > kMaxEnemiesPerWave)
            return "wave " + std::to_string(w) + " has more than " + std::to_string(kMaxEnemiesPerWave) +
                   " enemies";
        for (size_t s = 0; s < wave.size(); ++s) {
            const Pawn_JsonBundle& enemy = wave[s];
            if (!tables.GetPetsDataBaseByID(enemy.ID))
                return Where(w, s) + ": ID " + std::to_string(enemy.ID) + " is no pet template";
            // Has to come before the HPMax test: NaN < 1 is false, so a NaN would pass there.
            if (!Finite(enemy)) return Where(w, s) + ": a value is not a number";
            // The whole part counts: 0.9 becomes 0 and is refused, 1.5 becomes 1 and passes.
            if (std::trunc(enemy.HPMax) < 1) return Where(w, s) + ": HPMax below 1";
            if (enemy.Status.size() > kMaxStatuses) return Where(w, s) + ": too many statuses";
        }
    }
    for (size_t i = 0; i < e.Pet.size(); ++i) {
        const Pawn_JsonBundle& pet = e.Pet[i];
        // Skipped before the number tests, so an empty card may carry any values.
        if (!tables.GetPetsDataBaseByID(pet.ID)) continue;  // an empty card
        std::string where = "pet " + std::to_string(i);
        if (!Finite(pet)) return where + ": a value is not a number";
        if (std::trunc(pet.HPMax) < 1) return where + ": HPMax below 1";
        if (pet.Status.size() > kMaxStatuses) return where + ": too many statuses";
    }
    return std::nullopt;
}

}  // namespace Quorvale::Battle
