/*
 * Rolls one battle action: a payable skill with a target place, then the critical hit, then the
 * damage. If no pairing is found, the command becomes Pass and the later rolls are skipped. Places
 * are drawn from one random source and everything else from another, so with given sources the
 * order of the draws decides the outcome.
 */
#include "combat/Result.h"

#include <chrono>
#include <cstdlib>

#include "combat/PetsEntity.h"
#include "engine/platform/Random.h"

namespace Quorvale {

namespace {

float Range(engine::Random* random, float min, float max) {
    return random != nullptr ? random->NextFloat(min, max) : engine::Random::Range(min, max);
}

int Range(engine::Random* random, int min, int maxExclusive) {
    return random != nullptr ? random->NextInt(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

Result::Result(PetsEntity* actor, const Places& targets, PetsEntity* preferred, engine::Random* placeRandom,
               engine::Random* engineRandom) {
    who = actor;
    engine::Random clockRandom(ClockSeed());
    engine::Random* places = placeRandom != nullptr ? placeRandom : &clockRandom;

    // With no skill to draw or no place to aim at there is nothing to roll.
    if (actor == nullptr || actor->Skills.empty() || targets.empty()) {
        command = Command::Pass;
        return;
    }
    const int skillCount = static_cast<int>(actor->Skills.size());
    const int placeCount = static_cast<int>(targets.size());
    PetsEntity* picked = nullptr;
    // Skill and place are drawn anew together; an unaffordable skill or an empty place rejects
    // both. Clearing picked lets the code after the loop recognise failure.
    for (int attempt = 0; attempt < kMaxRollAttempts; ++attempt) {
        int b = places->NextInt(0, placeCount);
        Skillindex = Range(engineRandom, 0, skillCount);
        cost = actor->Skills.at(static_cast<size_t>(Skillindex)).powerCost;
        picked = targets[static_cast<size_t>(b)].get();
        if (actor->CurrentPower >= cost && picked != nullptr) break;
        picked = nullptr;
    }
    if (picked == nullptr) {
        command = Command::Pass;
        return;
    }

    whom = picked;
    // The preferred target replaces the rolled one only if it is among the targets; skill and cost
    // stay as rolled.
    if (preferred != nullptr) {
        for (const auto& place : targets) {
            if (place.get() == preferred) {
                whom = preferred;
                break;
            }
        }
    }
    PetsEntity* target = whom.get();

    const float rate = GetBattleValueRate(actor->BattleValue, target->BattleValue);
    const float r1 = Range(engineRandom, 0.f, actor->CriticalRate * rate);
    const int ownLevel = actor->petsInfos ? actor->petsInfos->Level : 0;
    const int targetLevel = target->petsInfos ? target->petsInfos->Level : 0;
    const int d = std::abs(ownLevel - targetLevel);
    const float r2 = Range(engineRandom, 0.f, target->CriticalDefenceRate);
    // The level gap counts double, whichever side is higher. With r1 at 5 and a gap of 3, 11 beats
    // an r2 of 10.
    CanCritical = r1 + 2.f * static_cast<float>(d) > r2;

    const float f = Range(engineRandom, 0.85f, 1.f);
    const float a = actor->Attack;
    const float sum = a + target->Defence;
    // No attack against no defence does nothing, rather than a damage that is not a number.
    const float base = sum != 0.f ? a * a / sum : 0.f;
    // Attack 100 against defence 100 gives a base of 50. With f at 0.9 and equal battle values,
    // whose rate is 2, the damage is 90, or 180 when critical.
    basicDamage =
        (CanCritical ? 2.f : 1.f) * f * base * GetBattleValueRate(actor->BattleValue, target->BattleValue);
}

// Turns the difference into a factor. A lead of 500 gives 100 + 10 and so 2.1; trailing by 500
// gives 100 - 15 and so 1.85.
float Result::GetBattleValueRate(float main, float target) {
    const float d = main - target;
    float a = d > 3001.f ? 150.f : 100.f;
    struct Row {
        float low, high, added;
    };
    // Open intervals; what falls between them (and -1..201) adds nothing.
    static constexpr Row kRows[] = {
        {2001.f, 3000.f, 40.f},  {1001.f, 2000.f, 30.f},  {801.f, 1000.f, 20.f},    {601.f, 800.f, 15.f},
        {401.f, 600.f, 10.f},    {201.f, 400.f, 5.f},     {-200.f, -1.f, -5.f},     {-400.f, -201.f, -10.f},
        {-600.f, -401.f, -15.f}, {-800.f, -601.f, -20.f}, {-1000.f, -801.f, -30.f}, {-2000.f, -1001.f, -40.f},
    };
    bool matched = false;
    for (const Row& row : kRows) {
        if (d > row.low && d < row.high) {
            a += row.added;
            matched = true;
            break;
        }
    }
    if (!matched && d < -2000.f) a -= 50.f;
    return 1.f + a / 100.f;
}

}  // namespace Quorvale
