#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/Pawn_JsonBundle.h"
#include "engine/json/JsonRecord.h"

namespace Quorvale::Battle {

// The episode body: the server's reply to GET "home/episode", and the end state sent back.
struct Episode_JsonBundle {
    int32_t Chapter = 0;
    int32_t Level = 0;
    int32_t Team = 0;
    float PlayerPower = 0;
    float EnemyPower = 0;
    int32_t Resurrection = 0;
    std::vector<std::vector<Pawn_JsonBundle>> Monster;
    std::vector<Pawn_JsonBundle> Pet;
    int32_t SkillCount = 0;
    std::vector<std::string> BBG;

    static constexpr auto JsonFields() {
        using R = Episode_JsonBundle;
        return engine::JsonFields(
            engine::Field("Chapter", &R::Chapter), engine::Field("Level", &R::Level),
            engine::Field("Team", &R::Team), engine::Field("PlayerPower", &R::PlayerPower),
            engine::Field("EnemyPower", &R::EnemyPower), engine::Field("Resurrection", &R::Resurrection),
            engine::Field("Monster", &R::Monster), engine::Field("Pet", &R::Pet),
            engine::Field("SkillCount", &R::SkillCount), engine::Field("BBG", &R::BBG));
    }

    // The reply read from its text; none (logged) when it is not an episode object.
    static std::optional<Episode_JsonBundle> FromJson(std::string_view text);
    // The body as the reply's shape, one line.
    std::string ToJson() const;
    // The end-state body: the same table, with BBG and every combatant's Status and IDNormal null.
    std::string ToEndStateJson() const;
};

}  // namespace Quorvale::Battle
