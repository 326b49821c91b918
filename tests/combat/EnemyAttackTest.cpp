/*
 * Sets one enemy with a large HP against up to four pets and checks when it acts, whom it picks
 * and how hits and cooldowns show on the cards. Timing tests start a battle with Running and step
 * it until a condition holds, then compare the elapsed seconds within a few frames. Rule tests use
 * Build and call the battle's methods directly, without stepping. Both kinds write straight into
 * the live battle data to set up a state, and read outcomes from that data, the log and the event
 * sink.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "engine/platform/Random.h"

namespace combattest {
namespace {

using Kind = BattleEvent::Kind;
using Side = BattleEvent::Side;
using SelectBy = BattleStory_BattleManager::SelectBy;

class EnemyAttack : public BattleFixture {
protected:
    // One tough enemy against four pets.
    static Episode_JsonBundle Duel(int pets = 4) {
        Episode_JsonBundle e = SampleEpisode();
        e.Monster = {{Pawn(201, 100000)}};
        // With a pool of 0 and a cost of 10 the enemy cannot afford its skill at the start, so its
        // first action is a normal attack unless a test raises EnemyPower.
        e.Monster[0][0].SkillCost = 10;
        e.EnemyPower = 0;
        e.BBG = {"bg/wave0"};
        e.Pet.clear();
        for (int i = 0; i < pets; ++i) e.Pet.push_back(Pawn(101, 1000));
        return e;
    }
    // Looked up through battle on each call, so tests that build several battles in a loop read
    // the current one.
    EnemyBattleData& Enemy() { return battle->_enemyBattleInfo._enemyBattleData[0][0]; }
    PetBattleData& Pet(int slot) { return battle->_petBattleInfo._petBattleData[static_cast<size_t>(slot)]; }
    int PetHits() const {
        int n = 0;
        // Both the side and the name have to match, since damage to the enemy is a "DamageText"
        // number too, on Side::Enemy.
        for (const auto& e : sink.events)
            if (e.kind == Kind::Number && e.side == Side::Pet && e.name == "DamageText") ++n;
        return n;
    }
};

TEST_F(EnemyAttack, CastsWithThePoolEqualToTheCostLeavingItAt0) {
    Episode_JsonBundle e = Duel();
    e.EnemyPower = 10;
    BattleStory_BattleManager& b = Running(e);
    ASSERT_TRUE(StepUntil([&] { return log().Contains("【敵人發動技能】"); }));
    // Pool 10 less cost 10 leaves 0, which pins the comparison as inclusive: a strict one would
    // not cast here.
    EXPECT_EQ(b._enemyBattleInfo.PowerValue, 0);
    EXPECT_TRUE(Enemy().IsCD_Normal);
    EXPECT_EQ(b._enemyBattleInfo.EnemyCDFill.fill(), 0);
    EXPECT_FLOAT_EQ(Enemy().ATKCD, BattleStory_BattleManager::CalculateASPD(50));
    // In this list -1 stands for the enemy, while pets are entered by their slot from 0 up.
    EXPECT_EQ(b.PlayerAttackSortList, (std::vector<int>{-1}));
    // The skill id has no entry to play, so the cast hits nobody, yet the cost is paid and the
    // cooldown started all the same.
    EXPECT_TRUE(log().Contains("不存在的技能ID : E0001"));
    EXPECT_EQ(PetHits(), 0);
    // Behind its follow-through it waits; released once its cooldown has run out.
    ASSERT_TRUE(StepUntil([&] { return b.PlayerAttackSortList.empty(); }));
    // The cooldown keeps running during the 1.2 s of follow-through, so that much is gone when the
    // queue empties.
    EXPECT_NEAR(Enemy().ATKCD, BattleStory_BattleManager::CalculateASPD(50) - 1.2, 2 * kFrame);
    ASSERT_TRUE(StepUntil([&] { return !Enemy().IsCD_Normal; }));
    EXPECT_LE(Enemy().ATKCD, 0);
}

// Asleep, each full gauge is a turn passed: it uses a round and starts the gauge again.
TEST_F(EnemyAttack, AsleepItPassesATurnPerFullGaugeUntilItsRoundsRunOutThenActs) {
    BattleStory_BattleManager& b = Running(Duel());
    Enemy().Is_Sleep = true;
    // The sleep is set up by hand, flag and status together, with two rounds to use up.
    Enemy().Status = {Buff{"E0026A", 1, 2, Buff::kNoEffect}};
    const float interval = BattleStory_BattleManager::CalculateASPD(50);
    const double t0 = b.realSeconds();
    // An emptied status list reads as 0 rounds, so the last wait succeeds when the used-up status
    // is removed.
    auto rounds = [&] { return Enemy().Status.empty() ? 0 : Enemy().Status[0].Round; };
    for (int left : {1, 0}) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(StepUntil([&] { return rounds() == left; }));
        // Elapsed time is measured from t0: one interval with 1 round left, two intervals with 0
        // left.
        EXPECT_NEAR(b.realSeconds() - t0, (2 - left) * interval, 3 * kFrame);
        EXPECT_EQ(b._enemyBattleInfo.EnemyCDFill.fill(), 0);
        EXPECT_FLOAT_EQ(Enemy().ATKCD, interval);
        EXPECT_EQ(Enemy().Is_Sleep, left > 0);
        EXPECT_TRUE(b.PlayerAttackSortList.empty());
        EXPECT_EQ(PetHits(), 0);
    }
    ASSERT_TRUE(StepUntil([&] { return PetHits() == 1; }));
    // A third full gauge, then the queue and the wind-up.
    EXPECT_GE(b.realSeconds() - t0, 3 * interval + BattleStory_BattleManager::kEnemyWindUp);
    EXPECT_LE(b.realSeconds() - t0, 3 * interval + BattleStory_BattleManager::kEnemyWindUp + 6 * kFrame);
}

TEST_F(EnemyAttack, WaitsBehindAPetsFollowThroughWithItsGaugeFull) {
    BattleStory_BattleManager& b = Running(Duel());
    // Nearly full, the gauge completes while the pet's attack still holds the queue.
    b._enemyBattleInfo.EnemyCDFill.Set(0.99f);
    b.Post({BattleCommand::Kind::TapIcon, 0});
    Step();
    ASSERT_TRUE(StepUntil([&] { return b.PlayerAttackSortList.size() == 2; }));
    EXPECT_EQ(b.PlayerAttackSortList, (std::vector<int>{0, -1}));
    ASSERT_TRUE(StepUntil([&] { return PetHits() == 1; }));
    auto petHit = sink.When(Kind::Number, Side::Enemy, "DamageText");
    auto enemyHit = sink.When(Kind::Number, Side::Pet, "DamageText");
    ASSERT_EQ(petHit.size(), 1u);
    // The pet's hit starts the count, so the enemy's hit is due 1.4 battle seconds later, with at
    // most three frames on top.
    EXPECT_GE((enemyHit[0] - petHit[0]) * Rate(), 1.2 + 0.2 - 1e-4);
    EXPECT_LE((enemyHit[0] - petHit[0]) * Rate(), 1.2 + 0.2 + 3 * kFrame);
}

TEST_F(EnemyAttack, TheRandomRuleDrawsAgainPastFallenPetsFromTheSeededSource) {
    for (uint64_t seed : {1ull, 7ull, 20240601ull, 99ull}) {
        SCOPED_TRACE(seed);
        BattleStory_BattleManager& b = Build(Duel(4));
        // Seeding comes after Build, so both generators start level whatever the set-up may have
        // drawn.
        b.random().Seed(seed);
        Pet(0).HP = 0;
        Pet(2).HP = 0;
        Pet(3).HP = 0;
        engine::Random replay(seed);
        int draws = 0, pick = -1;
        do {
            // The replay must draw with the same bounds as the battle. Only slot 1 lives, so each
            // other value costs one more draw.
            pick = replay.NextInt(0, 4);
            ++draws;
        } while (pick != 1);
        EXPECT_EQ(b.GetActionToPlayerSort(EnemyATKType::Player_Single_Random), 1);
        // Exactly as many draws were taken: the next values agree.
        EXPECT_EQ(b.random().NextInt(0, 1000000), replay.NextInt(0, 1000000)) << draws << " draws";
    }
}

TEST_F(EnemyAttack, TheFourTargetingRules) {
    // Level and hp are listed by slot. In the first row slots 1 and 3 tie at level 3 and the lower
    // slot wins; in the second, slot 1 has the lowest level but HP 0, so slot 3 with level 2 is
    // taken.
    struct Case {
        const char* name;
        int rule;
        std::vector<int> level, hp;
        int expected;  // -2: as the random rule draws
    } cases[] = {
        {"level: lowest living", 2, {5, 3, 4, 3}, {10, 10, 10, 10}, 1},
        {"level: a fallen lowest is passed over", 2, {5, 1, 4, 2}, {10, 0, 10, 10}, 3},
        {"hp: lowest living", 3, {1, 1, 1, 1}, {30, 20, 10, 40}, 2},
        {"hp: ties go to the lowest slot", 3, {1, 1, 1, 1}, {30, 10, 10, 40}, 1},
        {"hp: a fallen slot is not the lowest", 3, {1, 1, 1, 1}, {0, 50, 40, 0}, 2},
        {"random", 1, {1, 1, 1, 1}, {10, 10, 10, 10}, -2},
        {"none acts as random", 0, {1, 1, 1, 1}, {10, 10, 10, 10}, -2},
        {"an unknown rule acts as random", 9, {1, 1, 1, 1}, {10, 10, 10, 10}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleStory_BattleManager& b = Build(Duel(4));
        b.random().Seed(5);
        for (int i = 0; i < 4; ++i) {
            Pet(i).Level = c.level[static_cast<size_t>(i)];
            Pet(i).HP = c.hp[static_cast<size_t>(i)];
        }
        int expected = c.expected;
        // All pets live in the rows marked -2, so the first draw of a fresh generator with the
        // same seed is the answer.
        if (expected == -2) expected = engine::Random(5).NextInt(0, 4);
        EXPECT_EQ(b.GetActionToPlayerSort(BattleStory_BattleManager::GetEnemyATKType(c.rule)), expected);
        EXPECT_EQ(sink.Count(Kind::Result, "BattleResult"), 0);
    }
    // With every pet fallen each rule declares the loss and gives -1.
    for (int rule : {0, 1, 2, 3}) {
        SCOPED_TRACE(rule);
        // Emptied for each rule, so the single result counted below belongs to this rule.
        sink.events.clear();
        BattleStory_BattleManager& b = Build(Duel(4));
        for (int i = 0; i < 4; ++i) Pet(i).HP = 0;
        EXPECT_EQ(b.GetActionToPlayerSort(BattleStory_BattleManager::GetEnemyATKType(rule)), -1);
        EXPECT_TRUE(b._isCircling);
        EXPECT_FALSE(b.IsPlaying);
        EXPECT_EQ(sink.Count(Kind::Result, "BattleResult"), 1);
    }
}

TEST_F(EnemyAttack, AHitPetShakesAndAFallenOneIsNotAnimatedAgain) {
    BattleStory_BattleManager& b = Build(Duel(2));
    // The event is expected without a step, so the task has to run up to its first wait as soon as
    // it is started.
    b.StartTask(b.PlayerHurtAnim(0, false));
    EXPECT_EQ(sink.Count(Kind::AnimPlay, "playerUnitAnim", "Anim_CharacterPetsShake"), 1);
    Pet(1).HP = 0;
    b.StartTask(b.PlayerHurtAnim(1, false));
    EXPECT_TRUE(Pet(1).IsDead);
    // Lets the first fall play on before the second call, which then finds IsDead set and must not
    // start the animation again.
    Step(30);
    b.StartTask(b.PlayerHurtAnim(1, false));
    Step(30);
    EXPECT_EQ(sink.Count(Kind::AnimPlay, "playerUnitAnim", "Anim_CharacterPetsDie"), 1);
    EXPECT_FALSE(Pet(1).PetIconBtn);
    // An empty card is never animated.
    b.StartTask(b.PlayerHurtAnim(3, false));
    EXPECT_EQ(sink.Count(Kind::AnimPlay, "playerUnitAnim", "Anim_CharacterPetsShake"), 1);
}

TEST_F(EnemyAttack, RestoredCooldownsAreReleasedOnceTheyRunOut) {
    Episode_JsonBundle e = Duel(1);
    // The pet's cooldown is the longer one, so by the time it is released at about 3 s the enemy's
    // 2 s have run out too.
    e.Pet[0].AttackCD = 3;
    e.Monster[0][0].AttackCD = 2;
    BattleStory_BattleManager& b = Running(e);
    EXPECT_TRUE(Pet(0).IsCD_Normal);
    EXPECT_FALSE(Pet(0).PetIconBtn);
    ASSERT_TRUE(StepUntil([&] { return !Pet(0).IsCD_Normal; }));
    EXPECT_NEAR(b.realSeconds(), 3, 0.2);
    EXPECT_TRUE(Pet(0).PetIconBtn);
    // The enemy, released too, acts once its gauge is full.
    EXPECT_FALSE(Enemy().IsCD_Normal);
    ASSERT_TRUE(StepUntil([&] { return PetHits() == 1; }));
}

}  // namespace
}  // namespace combattest
