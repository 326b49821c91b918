#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleFixture.h"

namespace combattest {
namespace {

using Kind = BattleEvent::Kind;
using Side = BattleEvent::Side;

class ActionQueue : public BattleFixture {
protected:
    // One wave of one tough enemy that never acts unless a test wakes it; pets with ATK 10, 7, 5.
    static Episode_JsonBundle Sparring(int pets = 2) {
        Episode_JsonBundle e = SampleEpisode();
        e.Monster = {{Pawn(101, 100000)}};
        e.Monster[0][0].SkillCost = 10;
        e.EnemyPower = 0;
        e.Pet.clear();
        const float atk[] = {10, 7, 5};
        for (int i = 0; i < pets; ++i) {
            e.Pet.push_back(Pawn(101, 100));
            e.Pet.back().Attack = atk[i];
        }
        e.BBG = {"bg/wave0"};
        return e;
    }

    EnemyBattleData& Enemy() { return battle->_enemyBattleInfo._enemyBattleData[0][0]; }
    PetBattleData& Pet(int slot) { return battle->_petBattleInfo._petBattleData[static_cast<size_t>(slot)]; }
    void Tap(int slot) { battle->Post({BattleCommand::Kind::TapIcon, slot}); }
    void TapSkill(int slot) { battle->Post({BattleCommand::Kind::TapSkill, slot}); }

    // The damage each hit on the enemy did, in order: the pets' ATK tell them apart.
    std::vector<float> EnemyHits() const {
        std::vector<float> out;
        for (const auto& e : sink.events)
            if (e.kind == Kind::Number && e.side == Side::Enemy && e.name == "DamageText")
                out.push_back(e.value);
        return out;
    }
};

TEST_F(ActionQueue, APetTappedAtEachReleaseStrikesEvery423BattleSecondsAtBothSpeeds) {
    for (bool spedUp : {false, true}) {
        SCOPED_TRACE(spedUp ? "sped up" : "normal speed");
        BattleStory_BattleManager& b = Running(Sparring(1), Clips(0, 0), spedUp);
        KeepAsleep(Enemy());
        // Finer steps than a frame, so the quantisation stays well below the tolerance.
        const float dt = 1.f / 240.f;
        std::vector<double> hits;
        for (int i = 0; i < 240 * 40 && hits.size() < 5; ++i) {
            if (Pet(0).PetIconBtn && !Pet(0).IsCD_Normal) Tap(0);
            b.Advance(dt);
            CheckRanges();
            hits = sink.When(Kind::Number, Side::Enemy, "DamageText");
        }
        ASSERT_EQ(hits.size(), 5u);
        for (size_t i = 1; i < hits.size(); ++i) {
            double period = (hits[i] - hits[i - 1]) * b.SpeedRate;
            EXPECT_GE(period, 4.23 - 1e-4);
            EXPECT_LE(period, 4.23 + 3 * dt * b.SpeedRate) << "hit " << i;
        }
    }
}

TEST_F(ActionQueue, TapsInOneFrameActInTapOrderWithAnEnemyActionBetween) {
    BattleStory_BattleManager& b = Running(Sparring(3));
    Tap(1);
    Tap(0);
    Step();
    EXPECT_EQ(b.PlayerAttackSortList, (std::vector<int>{1, 0}));
    // The enemy's gauge fills while pet 1 winds up: it queues behind pet 0.
    b._enemyBattleInfo.EnemyCDFill.Set(1);
    Step();
    Tap(2);
    Step();
    EXPECT_EQ(b.PlayerAttackSortList, (std::vector<int>{1, 0, -1, 2}));
    ASSERT_TRUE(StepUntil([&] { return b.PlayerAttackSortList.empty(); }));
    EXPECT_EQ(EnemyHits(), (std::vector<float>{-7, -10, -5}));
    auto enemyHits = sink.When(Kind::Number, Side::Enemy, "DamageText");
    auto petHits = sink.When(Kind::Number, Side::Pet, "DamageText");
    ASSERT_EQ(petHits.size(), 1u);
    EXPECT_GT(petHits[0], enemyHits[1]);
    EXPECT_LT(petHits[0], enemyHits[2]);
    // Each wind-up starts only after the follow-through before it.
    auto windUps = sink.When(Kind::AnimPlay, Side::Pet, "playerUnitAnim", "Anim_CharacterPetsAttack");
    ASSERT_EQ(windUps.size(), 3u);
    EXPECT_GE((windUps[1] - enemyHits[0]) * Rate(), 1.2 - 1e-4);
    EXPECT_GE((petHits[0] - enemyHits[1]) * Rate(), 1.2 + 0.2 - 1e-4);
    EXPECT_GE((windUps[2] - petHits[0]) * Rate(), 1.2 - 1e-4);
}

TEST_F(ActionQueue, ASkillShortOfPowerBecomesANormalAttackQueuedLast) {
    Episode_JsonBundle e = Sparring(3);
    e.PlayerPower = 3;
    BattleStory_BattleManager& b = Running(e);
    Tap(1);
    TapSkill(0);
    Tap(2);
    Step();
    ASSERT_EQ(b.PlayerAttackSortList, (std::vector<int>{1, 0, 2}));
    // A second skill tap for a queued pet does nothing.
    b.DoPlayerSkillAction("E0001", {BattleStory_BattleManager::SelectBy::PLAYER, 0, -1});
    EXPECT_EQ(b.PlayerAttackSortList, (std::vector<int>{1, 0, 2}));
    b._petBattleInfo.PowerValue = 1;
    ASSERT_TRUE(StepUntil([&] { return b.PlayerAttackSortList.front() == 2; }));
    EXPECT_EQ(b.PlayerAttackSortList, (std::vector<int>{2, 0}));
    ASSERT_TRUE(StepUntil([&] { return b.PlayerAttackSortList.empty(); }));
    EXPECT_EQ(EnemyHits(), (std::vector<float>{-7, -5, -10}));
    EXPECT_EQ(b.UseSkillTimesCount, 0);
}

TEST_F(ActionQueue, ASkillWithPowerIsCountedAndPaid) {
    Episode_JsonBundle e = Sparring(1);
    e.PlayerPower = 5;
    BattleStory_BattleManager& b = Running(e);
    TapSkill(0);
    Step();
    EXPECT_EQ(b.UseSkillTimesCount, 1);
    EXPECT_NEAR(b._petBattleInfo.PowerValue, 2, 0.05);
    EXPECT_TRUE(Pet(0).IsCD_Normal);
    EXPECT_NEAR(Pet(0).ATKCD, BattleStory_BattleManager::CalculateASPD(50), kFrame + 1e-5);
    // The table has no such skill: logged, and nothing else happens.
    EXPECT_TRUE(log().Contains("不存在的技能ID : E0001"));
    EXPECT_TRUE(EnemyHits().empty());
    ASSERT_TRUE(StepUntil([&] { return !Pet(0).IsCD_Normal; }));
    EXPECT_TRUE(Pet(0).PetIconBtn);
}

TEST_F(ActionQueue, APetWhoseTargetFellGetsItsButtonsBackWithoutStriking) {
    Episode_JsonBundle e = Sparring(2);
    e.Monster = {{Pawn(101, 10)}, {Pawn(201, 100000)}};
    e.BBG = {"bg/wave0", "bg/wave0"};
    BattleStory_BattleManager& b = Running(e);
    Tap(0);
    Tap(1);
    Step();
    auto queued = [&](int slot) {
        const auto& q = b.PlayerAttackSortList;
        return std::find(q.begin(), q.end(), slot) != q.end();
    };
    ASSERT_TRUE(StepUntil([&] { return !queued(1); }));
    EXPECT_EQ(EnemyHits(), (std::vector<float>{-10}));
    EXPECT_TRUE(Pet(1).PetIconBtn);
    EXPECT_FALSE(Pet(1).IsCD_Normal);
}

TEST_F(ActionQueue, AutoBattleStrikesWithEveryFreePetAndPacesAtHalfABattleSecond) {
    Episode_JsonBundle e = Sparring(2);
    e.PlayerPower = 0;
    BattleStory_BattleManager& b = Running(e, Clips(0, 0), true);
    KeepAsleep(Enemy());
    b.Post({BattleCommand::Kind::Auto});
    // Pet 0 after one wait of 0.5, pet 1 one more later: 0.3125 real seconds at speed-up.
    double first = -1, second = -1;
    ASSERT_TRUE(StepUntil([&] {
        size_t n = b.PlayerAttackSortList.size();
        if (first < 0 && n >= 1) first = b.realSeconds();
        if (second < 0 && n >= 2) second = b.realSeconds();
        return second >= 0;
    }));
    EXPECT_NEAR(second - first, 0.3125, kFrame + 1e-6);
    ASSERT_TRUE(StepUntil([&] { return EnemyHits().size() >= 2; }));
    EXPECT_EQ(EnemyHits(), (std::vector<float>{-10, -7}));
}

// Mend: auto battle tapped on while paused, and the tick is frozen then, so every tap was free.
TEST_F(ActionQueue, NothingActsWhilePausedWithAutoBattleOn) {
    BattleStory_BattleManager& b = Running(Sparring(2));
    KeepAsleep(Enemy());
    b.Post({BattleCommand::Kind::Auto});
    b.Post({BattleCommand::Kind::Pause});
    Step(30 * 10);
    EXPECT_TRUE(EnemyHits().empty());
    EXPECT_FALSE(Pet(0).IsCD_Normal);
    EXPECT_FALSE(Pet(1).IsCD_Normal);
    // A pet tapped just before the pause does not land its hit during it either.
    b.Post({BattleCommand::Kind::Pause});
    b.Post({BattleCommand::Kind::Auto});
    Step();
    Tap(0);
    Step(2);
    b.Post({BattleCommand::Kind::Pause});
    Step(30 * 5);
    EXPECT_TRUE(EnemyHits().empty());
    b.Post({BattleCommand::Kind::Pause});
    ASSERT_TRUE(StepUntil([&] { return !EnemyHits().empty(); }, 30));
}

}  // namespace
}  // namespace combattest
