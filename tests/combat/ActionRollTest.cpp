/*
 * Rolls one combat turn through Result and checks the command, skill, target, cost and damage that
 * come out. The fixture supplies actors and targets, and each Result draws from two seeded
 * generators, one named places and one named rolls. Most tests repeat a roll over many seeds, so
 * an expectation must hold whatever is drawn and not just for one lucky number. The rate table at
 * the top is checked by itself, since it needs no fighters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TurnBattleFixture.h"
#include "combat/Result.h"
#include "engine/platform/Random.h"

namespace turnbattletest {
namespace {

using Quorvale::Command;
using Quorvale::Result;

// The rate depends on main minus target and does not climb steadily: a difference of 2500 gives
// 2.4, 3000.5 gives 2.0 and 3002 gives 2.5. The fractional rows pin the values between the bands,
// where 400.5 and -1000.5 both give the neutral 2.0.
TEST(ActionRoll, BattleValueRateTable) {
    struct Case {
        float main, target, rate;
    };
    const Case cases[] = {
        {500.f, 500.f, 2.0f}, {250.f, 0.f, 2.05f},   {3000.5f, 0.f, 2.0f}, {3002.f, 0.f, 2.5f},
        {2500.f, 0.f, 2.4f},  {1500.f, 0.f, 2.3f},   {900.f, 0.f, 2.2f},   {700.f, 0.f, 2.15f},
        {500.f, 0.f, 2.1f},   {400.5f, 0.f, 2.0f},   {201.f, 0.f, 2.0f},   {-1.f, 0.f, 2.0f},
        {-100.f, 0.f, 1.95f}, {-300.f, 0.f, 1.9f},   {-500.f, 0.f, 1.85f}, {-700.f, 0.f, 1.8f},
        {-900.f, 0.f, 1.7f},  {-1500.f, 0.f, 1.6f},  {0.f, 2000.f, 2.0f},  {0.f, 2000.5f, 1.5f},
        {0.f, 2500.f, 1.5f},  {-1000.5f, 0.f, 2.0f},
    };
    for (const Case& c : cases) {
        // The trace prints the difference, which is what picks the band.
        SCOPED_TRACE(std::to_string(c.main - c.target));
        EXPECT_NEAR(Result::GetBattleValueRate(c.main, c.target), c.rate, 1e-6f);
    }
}

class ActionRolls : public TurnBattleFixture {
protected:
    // Builds a player-side fighter whose skills are exactly the given costs, in order, so an index
    // into costs is also the expected Skillindex. The default power of 50 pays for the usual cost
    // of 5.
    PetsEntity* Actor(std::vector<float> costs, float power = 50.f) {
        PetsEntity* f = Fighter("Actor" + std::to_string(made++), {.player = true, .power = power});
        // Drops whatever skills the fighter came with; a leftover one could be rolled and would
        // shift the indices.
        f->Skills.clear();
        for (float cost : costs) {
            Quorvale::DataBaseSkill skill;
            skill.powerCost = cost;
            f->Skills.push_back(skill);
        }
        return f;
    }
    PetsEntity* Target() { return Fighter("Target" + std::to_string(made++)); }
    // Shared by Actor and Target, so a name never repeats within a test.
    int made = 0;
};

// Attack 30 against defence 10 at rate 2: 0.85 to 1 of 45, twice that for a critical hit.
TEST_F(ActionRolls, DamageFollowsAttackDefenceAndRate) {
    struct Case {
        const char* name;
        int targetLevel;
        float defenceRate;
        bool critical;
    };
    const Case cases[] = {
        {"equal levels, no rates", 1, 0.f, false},
        {"one level apart, defence below 2", 2, 1.9f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PetsEntity* actor = Actor({5.f});
        PetsEntity* target = Target();
        target->petsInfos->Level = c.targetLevel;
        target->CriticalDefenceRate = c.defenceRate;
        // Start values beyond both ends, so the first roll replaces each of them.
        float low = 1e9f, high = 0.f;
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            // Different seeds keep the two streams from drawing the same numbers in step.
            engine::Random places(seed), rolls(seed * 7919);
            Result r(actor, {target}, nullptr, &places, &rolls);
            ASSERT_EQ(r.command, Command::Attack);
            ASSERT_EQ(r.CanCritical, c.critical);
            low = std::min(low, r.basicDamage);
            high = std::max(high, r.basicDamage);
        }
        const float scale = c.critical ? 2.f : 1.f;
        // 38.25 is 0.85 of 45; a critical hit doubles the range to 76.5 to 90. The small slack is
        // for float rounding.
        EXPECT_GE(low, 38.25f * scale - 1e-3f);
        EXPECT_LE(high, 45.f * scale + 1e-3f);
        EXPECT_LT(low, 39.f * scale);  // the draw spans the range
        EXPECT_GT(high, 44.f * scale);
    }
}

// With power 10 the costs 100 and 80 are out of reach, which leaves index 1, and the middle place
// is the only one filled. Every seed must therefore give the same skill and target.
TEST_F(ActionRolls, TheRollFindsAPaidSkillAndAFilledPlace) {
    PetsEntity* actor = Actor({100.f, 5.f, 80.f}, 10.f);
    PetsEntity* target = Target();
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random places(seed), rolls(seed + 3);
        Result r(actor, {nullptr, target, nullptr}, nullptr, &places, &rolls);
        ASSERT_EQ(r.command, Command::Attack);
        EXPECT_EQ(r.Skillindex, 1);
        EXPECT_FLOAT_EQ(r.cost, 5.f);
        EXPECT_EQ(r.whom.get(), target);
        EXPECT_EQ(r.who.get(), actor);
    }
}

TEST_F(ActionRolls, APreferredTargetCountsOnlyWhenItIsOneOfThePlaces) {
    PetsEntity* actor = Actor({5.f});
    PetsEntity* a = Target();
    PetsEntity* b = Target();
    PetsEntity* outsider = Target();
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random places(seed), rolls(seed);
        Result chosen(actor, {a, b}, b, &places, &rolls);
        EXPECT_EQ(chosen.whom.get(), b);
        // Fresh generators with the same seed, so the second roll does not depend on what the
        // first one drew.
        engine::Random places2(seed), rolls2(seed);
        // The outsider is not in the list, so the choice falls back to the places, where a is the
        // only one filled.
        Result ignored(actor, {a, nullptr}, outsider, &places2, &rolls2);
        EXPECT_EQ(ignored.whom.get(), a);
    }
}

TEST_F(ActionRolls, WithNothingToRollTheTurnPasses) {
    PetsEntity* target = Target();
    struct Case {
        const char* name;
        PetsEntity* actor;
        Result::Places places;
    };
    const Case cases[] = {
        {"no skills", Actor({}), {target}},
        {"no skill it can pay for", Actor({60.f}, 10.f), {target}},
        {"only empty places", Actor({5.f}), {nullptr, nullptr}},
        {"no places", Actor({5.f}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random places(9), rolls(9);
        // The target is also passed as the preferred one. In the two cases without a filled place
        // it must not be attacked just because it is preferred.
        Result r(c.actor, c.places, target, &places, &rolls);
        EXPECT_EQ(r.command, Command::Pass);
        EXPECT_FALSE(r.whom);
        EXPECT_FLOAT_EQ(r.basicDamage, 0.f);
    }
}

TEST_F(ActionRolls, NoAttackAgainstNoDefenceDoesNoDamage) {
    PetsEntity* actor = Actor({5.f});
    PetsEntity* target = Target();
    actor->Attack = 0.f;
    target->Defence = 0.f;
    engine::Random places(4), rolls(4);
    Result r(actor, {target}, nullptr, &places, &rolls);
    EXPECT_EQ(r.command, Command::Attack);
    // NaN would fail this comparison too, so a division of zero by zero cannot slip through.
    EXPECT_FLOAT_EQ(r.basicDamage, 0.f);
}

}  // namespace
}  // namespace turnbattletest
