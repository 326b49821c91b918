#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

namespace Quorvale::Battle {

// One status on one combatant. BuffBelongs names the lasting effect that shows it (owned by the
// caster's effect list); -1 for none, as for every status that came with the server's episode.
struct Buff {
    static constexpr int32_t kNoEffect = -1;

    std::string ID;
    int32_t Level = 0;
    int32_t Round = 0;
    int32_t BuffBelongs = kNoEffect;

    static constexpr auto JsonFields() {
        using R = Buff;
        return engine::JsonFields(engine::Field("ID", &R::ID), engine::Field("Level", &R::Level),
                                  engine::Field("Round", &R::Round));
    }
};

}  // namespace Quorvale::Battle
