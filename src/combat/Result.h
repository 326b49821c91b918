#pragma once
#include <vector>

#include "combat/Command.h"
#include "engine/core/Ref.h"

namespace engine {
class Random;
}

namespace Quorvale {

class PetsEntity;

// One rolled turn-battle action: a skill the actor can pay for, a target, a critical roll and the
// damage. The generator that picks the target place is made from the clock unless one is given;
// the skill and the rolls use the engine's shared random source unless one is given.
class Result {
public:
    using Places = std::vector<engine::Ref<PetsEntity>>;
    // Draws of a skill and a target place before the roll gives up and passes.
    static constexpr int kMaxRollAttempts = 64;

    Result() = default;
    Result(PetsEntity* actor, const Places& targets, PetsEntity* preferred,
           engine::Random* placeRandom = nullptr, engine::Random* engineRandom = nullptr);

    static float GetBattleValueRate(float main, float target);

    engine::Ref<PetsEntity> who;
    engine::Ref<PetsEntity> whom;
    Command command = Command::Attack;
    int Skillindex = 0;
    float cost = 10;
    float basicDamage = 0;
    bool CanCritical = false;
    int whoIndex = -1;
    int whomIndex = -1;
};

}  // namespace Quorvale
