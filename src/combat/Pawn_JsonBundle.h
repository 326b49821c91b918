/*
 * Holds one fighter of the episode, used alike for the enemies in Monster and the cards in Pet,
 * along with the table that pairs each field with its JSON key.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/Buff.h"
#include "engine/json/JsonRecord.h"

namespace Quorvale::Battle {

// One combatant of the episode body. The wire floats are read for their whole parts.
struct Pawn_JsonBundle {
    // For an enemy this must be a pet template or EpisodeCheck refuses the episode; a pet without
    // one is an empty card.
    int32_t ID = 0;
    float HPMax = 0;
    float HP = 0;
    float AttackCD = 0;
    // A status read from JSON brings ID, Level and Round; BuffBelongs has no key and stays -1.
    std::vector<Buff> Status;
    float Attack = 0;
    float Speed = 0;
    int32_t AtkType = 0;
    std::string Floor;
    std::string IDSkill;
    int32_t SkillTargetType = 0;
    int32_t SkillCost = 0;
    bool Boss = false;
    std::string IDNormal;

    // ToEndStateJson blanks "Status" and "IDNormal" by key, so renaming either here means changing
    // it there too.
    static constexpr auto JsonFields() {
        using R = Pawn_JsonBundle;
        return engine::JsonFields(engine::Field("ID", &R::ID), engine::Field("HPMax", &R::HPMax),
                                  engine::Field("HP", &R::HP), engine::Field("AttackCD", &R::AttackCD),
                                  engine::Field("Status", &R::Status), engine::Field("Attack", &R::Attack),
                                  engine::Field("Speed", &R::Speed), engine::Field("AtkType", &R::AtkType),
                                  engine::Field("Floor", &R::Floor), engine::Field("IDSkill", &R::IDSkill),
                                  engine::Field("SkillTargetType", &R::SkillTargetType),
                                  engine::Field("SkillCost", &R::SkillCost), engine::Field("Boss", &R::Boss),
                                  engine::Field("IDNormal", &R::IDNormal));
    }
};

}  // namespace Quorvale::Battle
