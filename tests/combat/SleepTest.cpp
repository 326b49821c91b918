#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"

namespace combattest {
namespace {

using Kind = BattleEvent::Kind;
using Side = BattleEvent::Side;
using SelectBy = BattleStory_BattleManager::SelectBy;
using Actor = BattleStory_BattleManager::SkillActionData;

// Sleep must never stop a battle: a sleeper misses its turns, each using a round, and one asleep at
// the front of the queue leaves it without acting.
class Sleep : public BattleFixture {
protected:
    // One tough enemy that casts only with a full pool, against two pets.
    static Episode_JsonBundle Duel() {
        Episode_JsonBundle e = SampleEpisode();
        e.Monster = {{Pawn(201, 100000)}};
        e.Monster[0][0].SkillCost = 10;
        e.EnemyPower = 0;
        e.PlayerPower = 0;
        e.BBG = {"bg/wave0"};
        e.Pet = {Pawn(101, 1000), Pawn(201, 1000)};
        return e;
    }
    EnemyBattleData& Enemy() { return battle->_enemyBattleInfo._enemyBattleData[0][0]; }
    PetBattleData& Pet(int slot) { return battle->_petBattleInfo._petBattleData[static_cast<size_t>(slot)]; }
    int Hits(Side side) const {
        int n = 0;
        for (const auto& e : sink.events)
            if (e.kind == Kind::Number && e.side == side && e.name == "DamageText") ++n;
        return n;
    }
    static void Asleep(std::vector<Buff>& status, int rounds) {
        status.push_back(Buff{"E0026A", 1, rounds, Buff::kNoEffect});
    }
    static constexpr Actor kEnemy0{SelectBy::ENEMY, 0, 0};
    static constexpr Actor kPet0{SelectBy::PLAYER, 0, -1};
};

// Mend: the enemy's side-wide sleep and then a pet's sleep on the enemy left both sides asleep
// with no button on, nothing queued and no result, for good.
TEST_F(Sleep, BothSidesAsleepWakeByTheClockAndTheBattleGoesOn) {
    skillTable = {{"Nap", SkillType::Multiple_Sleep, {3}}, {"Doze", SkillType::Single_Sleep, {2}}};
    BattleStory_BattleManager& b = Running(Duel());
    b.OnSkillNew(kEnemy0, "Nap", -1);
    b.OnSkillNew(kPet0, "Doze", -1);
    ASSERT_TRUE(Pet(0).IsAsleep() && Pet(1).IsAsleep() && Enemy().Is_Sleep);
    // Three missed turns of 4 battle-seconds each for the pets, two full gauges for the enemy.
    StepBattleSeconds(3 * BattleStory_BattleManager::CalculateASPD(50) + 0.5f);
    EXPECT_FALSE(Pet(0).IsAsleep());
    EXPECT_FALSE(Pet(1).IsAsleep());
    EXPECT_TRUE(Pet(0).PetIconBtn);
    EXPECT_TRUE(Pet(1).PetIconBtn);
    EXPECT_FALSE(Enemy().Is_Sleep);
    ASSERT_TRUE(StepUntil([&] { return Hits(Side::Pet) > 0; }, 30 * 10));
    b.Post({BattleCommand::Kind::TapIcon, 0});
    ASSERT_TRUE(StepUntil([&] { return Hits(Side::Enemy) > 0; }, 30 * 5));
}

// Mend: a pet or an enemy put to sleep while it waited in the queue acted when its turn came.
TEST_F(Sleep, AnActorAsleepAtTheFrontOfTheQueueLeavesItWithoutActing) {
    struct Case {
        const char* name;
        bool enemySleeps;
        BattleCommand::Kind tap;
    } cases[] = {{"a pet's attack", false, BattleCommand::Kind::TapIcon},
                 {"a pet's skill", false, BattleCommand::Kind::TapSkill},
                 {"the enemy's attack", true, BattleCommand::Kind::TapIcon}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Episode_JsonBundle e = Duel();
        e.PlayerPower = 5;
        BattleStory_BattleManager& b = Running(e);
        const int s = c.enemySleeps ? 0 : 1;
        if (c.enemySleeps) {
            // The pet goes first, the enemy waits behind it and falls asleep there.
            b._enemyBattleInfo.EnemyCDFill.Set(0.99f);
            b.Post({c.tap, 0});
            ASSERT_TRUE(StepUntil([&] { return b.PlayerAttackSortList == std::vector<int>{0, -1}; }, 30));
            Enemy().Is_Sleep = true;
            Asleep(Enemy().Status, 3);
        } else {
            // The enemy goes first, the pet waits behind it and falls asleep there.
            b._enemyBattleInfo.EnemyCDFill.Set(1);
            ASSERT_TRUE(StepUntil([&] { return b.PlayerAttackSortList == std::vector<int>{-1}; }, 30));
            b.Post({c.tap, s});
            Step();
            ASSERT_EQ(b.PlayerAttackSortList, (std::vector<int>{-1, s}));
            Asleep(Pet(s).Status, 3);
        }
        const int petHits = Hits(Side::Pet), enemyHits = Hits(Side::Enemy);
        const int skills = b.UseSkillTimesCount;
        ASSERT_TRUE(StepUntil([&] { return b.PlayerAttackSortList.empty(); }, 30 * 5));
        StepBattleSeconds(1);
        if (c.enemySleeps) {
            EXPECT_EQ(Hits(Side::Pet), petHits);
        } else {
            // The enemy's own hit came before; the sleeper added none.
            EXPECT_EQ(Hits(Side::Enemy), enemyHits);
            EXPECT_EQ(b.UseSkillTimesCount, skills);
            EXPECT_FALSE(Pet(s).PetIconBtn);
        }
    }
}

// Mend: a sleep record of no rounds (or fewer) was removed by a hit but left the enemy's flag on
// for good, and left a pet held with no button.
TEST(SleepRecord, ARecordBelowOneRoundEndsAtTheNextUse) {
    for (int round : {0, -2}) {
        SCOPED_TRACE(round);
        EnemyBattleData enemy;
        enemy.MaxHP = enemy.HP = 100;
        enemy.Is_Sleep = true;
        enemy.Status = {Buff{"E0026A", 1, round, Buff::kNoEffect}};
        enemy.DoHPValue(-5);
        EXPECT_FALSE(enemy.Is_Sleep);
        EXPECT_TRUE(enemy.Status.empty());

        PetBattleData pet;
        float pool = 5;
        pet.ID = 101;
        pet.MaxHP = pet.HP = 100;
        pet.IsDead = false;
        pet.SkillCost = 3;
        pet.sharedPower = &pool;
        pet.Status = {Buff{"E0026A", 1, round, Buff::kNoEffect}};
        pet.UseSleepRound();
        EXPECT_FALSE(pet.IsAsleep());
        EXPECT_TRUE(pet.PetIconBtn);
        EXPECT_TRUE(pet.SkillBtn);
    }
}

// Mend: an enemy already at the front of the queue acted during a pause; only pets were held.
TEST_F(Sleep, APauseHoldsAnEnemyAtTheFrontOfTheQueue) {
    for (bool inWindUp : {false, true}) {
        SCOPED_TRACE(inWindUp ? "paused in its wind-up" : "paused while it waits behind a pet");
        BattleStory_BattleManager& b = Running(Duel());
        if (inWindUp) {
            b._enemyBattleInfo.EnemyCDFill.Set(1);
            ASSERT_TRUE(StepUntil(
                [&] { return sink.Find(Kind::AnimPlay, "EnemyUnitAnim", "Anim_EnemyAttack") >= 0; }, 30));
        } else {
            b._enemyBattleInfo.EnemyCDFill.Set(0.99f);
            b.Post({BattleCommand::Kind::TapIcon, 0});
            ASSERT_TRUE(StepUntil([&] { return b.PlayerAttackSortList == std::vector<int>{0, -1}; }, 30));
        }
        b.Post({BattleCommand::Kind::Pause});
        StepBattleSeconds(5);
        EXPECT_EQ(Hits(Side::Pet), 0);
        b.Post({BattleCommand::Kind::Pause});
        ASSERT_TRUE(StepUntil([&] { return Hits(Side::Pet) == 1; }, 30 * 2));
    }
}

// Mend: auto battles where both sides' skills only put the other to sleep stalled once both
// slept. Each one ends.
TEST_F(Sleep, AutoBattlesOfSleepersOnBothSidesEnd) {
    skillTable = SampleSkills();
    struct Case {
        const char* enemySkill;
        const char* petSkill;
        uint64_t seed;
    } cases[] = {{"E0027", "E0027", 1}, {"E0026", "E0027", 2}, {"E0027", "E0026", 3}, {"E0026", "E0026", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enemySkill) + " against " + c.petSkill);
        Episode_JsonBundle e = SampleEpisode();
        e.Monster = {{Pawn(201, 300, 0, 60), Pawn(201, 300, 0, 60)}};
        for (auto& m : e.Monster[0]) {
            m.IDSkill = c.enemySkill;
            m.SkillCost = 1;
            m.Attack = 20;
        }
        e.EnemyPower = 10;
        e.BBG = {"bg/wave0"};
        e.Pet = {Pawn(101, 400, 0, 40), Pawn(201, 400, 0, 40)};
        for (auto& p : e.Pet) {
            p.IDSkill = c.petSkill;
            p.SkillCost = 1;
        }
        e.PlayerPower = 10;
        BattleStory_BattleManager& b = Running(e);
        b.random().Seed(c.seed);
        b.Post({BattleCommand::Kind::Auto});
        // 20 battle-minutes.
        EXPECT_TRUE(StepUntil([&] { return sink.Result() != nullptr; }, 20 * 60 * 30));
        EXPECT_GT(log().Count("Multiple_Sleep") + log().Count("Single_Sleep"), 0);
    }
}

}  // namespace
}  // namespace combattest
