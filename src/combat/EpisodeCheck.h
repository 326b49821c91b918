#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "combat/Episode_JsonBundle.h"

namespace Quorvale {
class DataBaseManager;
}

namespace Quorvale::Battle {

// Checks an episode before the battle indexes anything in it: the line-up must fit the display
// slots and the pet cards, every wave needs its background and every enemy a pet template.
class EpisodeCheck {
public:
    static constexpr size_t kMaxEnemiesPerWave = 4;
    static constexpr size_t kMaxPets = 4;
    // Room for the long seeded battles of the benchmark; a level has a handful.
    static constexpr size_t kMaxWaves = 128;
    static constexpr size_t kMaxStatuses = 16;

    // Why the episode is refused, or none when it can be fought.
    static std::optional<std::string> Refusal(const Episode_JsonBundle& episode,
                                              const DataBaseManager& tables);
};

}  // namespace Quorvale::Battle
