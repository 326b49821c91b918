/*
 * Follows a battle through its waves: an enemy falls, the line-up turns to the next one, a black
 * cover hides the change of wave, and a single result ends it. Most tests put the enemies to sleep
 * so that only pet 0's attacks move things on, tap its icon until the enemy is down, then step
 * until the wave data shows the next stage. Results are counted in the event sink, and several
 * tests keep stepping after the end to show that no second one comes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "combat/EpisodeCheck.h"

namespace combattest {
namespace {

using Kind = BattleEvent::Kind;
using Side = BattleEvent::Side;

class EnemyWaves : public BattleFixture {
protected:
    // Clip lengths of the line-up's animators, so the waits between them can be told apart.
    static AnimatorClips WaveClips() {
        AnimatorClips clips;
        // The door clip has length 0 and so adds no wait of its own before the battle.
        clips.Set({{"BattleStartAnim", "Anim_DoorOpen", 0},
                   {"BattleStartAnim", "Anim_Boss", 0.4f},
                   {"EnemyUnitAnim", "Anim_EnemyShake", 0.1f},
                   {"EnemyUnitAnim", "Anim_EnemyDie", 0.3f},
                   {"EnemyCirShaAnim", "Anim_PetCircle", 0.2f}});
        return clips;
    }

    // Waves of enemies with these HPs; one pet per entry of pets (HP), ATK 10.
    static Episode_JsonBundle Waves(std::vector<std::vector<float>> hp, std::vector<float> pets = {1000}) {
        Episode_JsonBundle e = SampleEpisode();
        e.Monster.clear();
        e.BBG.clear();
        for (const auto& wave : hp) {
            auto& line = e.Monster.emplace_back();
            for (float h : wave) {
                line.push_back(Pawn(201, h));
                // A cost of 10 is above the pools of 0, 2 and 7 that occur in these tests, so the
                // enemies have no skill casts to disturb the counts.
                line.back().SkillCost = 10;
            }
            // Adds one background per wave, which keeps BBG as long as Monster.
            e.BBG.push_back("bg/wave0");
        }
        e.Pet.clear();
        for (float h : pets) e.Pet.push_back(Pawn(101, h));
        e.EnemyPower = 0;
        return e;
    }

    EnemyBattleData& Enemy(int wave, int sort) {
        return battle->_enemyBattleInfo
            ._enemyBattleData[static_cast<size_t>(wave)][static_cast<size_t>(sort)];
    }
    PetBattleData& Pet(int slot) { return battle->_petBattleInfo._petBattleData[static_cast<size_t>(slot)]; }
    // Covers the enemies of later waves as well, so one call after Running is enough. Tests in
    // which the enemy has to attack leave it out.
    void SleepAll() {
        for (auto& line : battle->_enemyBattleInfo._enemyBattleData)
            for (auto& e : line) KeepAsleep(e);
    }
    // Taps pet 0 until the current enemy is down.
    bool Defeat() {
        // Both indices are copied before stepping, because the battle moves them on once the enemy
        // has fallen and the check would then look at its successor.
        const int wave = battle->Wave, sort = battle->CurrentSort;
        return StepUntil([&] {
            // A tap is posted only while the icon is on and the cooldown over, so the attack
            // repeats as often as the pet is ready.
            if (Pet(0).PetIconBtn && !Pet(0).IsCD_Normal) battle->Post({BattleCommand::Kind::TapIcon, 0});
            // Stops at HP 0, before the turn or the change of wave has finished. Callers step
            // further for those.
            return Enemy(wave, sort).HP == 0;
        });
    }
    int Results() const { return sink.Count(Kind::Result, "BattleResult"); }
};

TEST_F(EnemyWaves, AOneEnemyWaveClearsWithoutATurn) {
    BattleStory_BattleManager& b = Running(Waves({{10}, {10}}), WaveClips());
    SleepAll();
    // Any value other than 2 would do here: it makes the reset to 2 on the next enemy's entry
    // visible.
    b._enemyBattleInfo.PowerValue = 7;
    EXPECT_TRUE(b.HasWave);
    // The text counts from 1 while Wave counts from 0.
    EXPECT_EQ(b._enemyBattleInfo.WaveText, "1");
    EXPECT_EQ(b._enemyBattleInfo.WaveMAXText, "2");
    ASSERT_TRUE(Defeat());
    ASSERT_TRUE(StepUntil([&] { return b.Wave == 1 && !b._isCircling; }));
    EXPECT_TRUE(log().Contains("【當前波次-全數敵人陣亡】"));
    EXPECT_FALSE(log().Contains("【當前波次順位-敵人已陣亡】"));
    // With nobody left in the wave there is no one to turn to, so neither the circle animation nor
    // the anchor change may appear.
    EXPECT_EQ(sink.Count(Kind::AnimPlay, "EnemyCirShaAnim", "Anim_PetCircle"), 0);
    EXPECT_EQ(sink.Count(Kind::Anchors, "DoCircleImgChg"), 0);
    EXPECT_TRUE(Enemy(0, 0).IsDead);
    EXPECT_EQ(b.CurrentSort, 0);
    EXPECT_FLOAT_EQ(b._enemyBattleInfo.PowerValue, 2);
    EXPECT_EQ(b._enemyBattleInfo.WaveText, "2");
    EXPECT_EQ(Results(), 0);
}

TEST_F(EnemyWaves, ATwoEnemyWaveTurnsTheLineUpWithTheEnemyPoolAt2) {
    // Each enemy needs a picture of its own, or the order in SpriteRd would not show whether the
    // line-up turned.
    tables->GetPetsDataBaseByID(101)->FullSprite = "full/101";
    tables->GetPetsDataBaseByID(201)->FullSprite = "full/201";
    Episode_JsonBundle e = Waves({{10, 50}});
    e.Monster[0][1].ID = 101;
    BattleStory_BattleManager& b = Running(e, WaveClips());
    SleepAll();
    // The circle has four places, and those without an enemy hold an empty string.
    EXPECT_EQ(b._enemyBattleInfo.SpriteRd, (std::vector<std::string>{"full/201", "full/101", "", ""}));
    b._enemyBattleInfo.PowerValue = 7;
    ASSERT_TRUE(Defeat());
    Step();
    EXPECT_TRUE(b._isCircling);
    EXPECT_FALSE(Pet(0).PetIconBtn);
    ASSERT_TRUE(StepUntil([&] { return b.CurrentSort == 1; }));
    EXPECT_TRUE(log().Contains("【當前波次順位-敵人已陣亡】"));
    EXPECT_FLOAT_EQ(b._enemyBattleInfo.PowerValue, 2);
    EXPECT_FLOAT_EQ(b._enemyBattleInfo.EnemyCDFill.fill(), 0);
    // The flag is already down in the step in which CurrentSort becomes 1, so no step shows the
    // new enemy with the turn still marked as running.
    EXPECT_FALSE(b._isCircling);
    // One turn moves the pictures by one place: 201, 101 becomes empty, 101 when the first enemy
    // falls, and then 101 comes to the front.
    EXPECT_EQ(sink.Count(Kind::Anchors, "DoCircleImgChg"), 1);
    // The fallen one's picture was cleared before the turn, so it comes round empty.
    EXPECT_EQ(b._enemyBattleInfo.SpriteRd, (std::vector<std::string>{"full/101", "", "", ""}));
    EXPECT_EQ(b.Wave, 0);
    EXPECT_TRUE(b.HasWave);
    EXPECT_EQ(Results(), 0);
}

TEST_F(EnemyWaves, TheBossIntroComesAtItsThreePlaces) {
    struct Case {
        const char* where;
        int wave, sort;
    } cases[] = {
        {"first of the battle", 0, 0},
        {"later in a wave", 0, 1},
        {"first of a later wave", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Episode_JsonBundle e = Waves({{10, 10}, {10}});
        // The line-up is the same each time and only the boss mark moves, so the intro's position
        // depends on that mark alone.
        e.Monster[static_cast<size_t>(c.wave)][static_cast<size_t>(c.sort)].Boss = true;
        BattleStory_BattleManager& b = Running(e, WaveClips());
        SleepAll();
        // Plays through all of wave 0 and into wave 1, past all three places, so the count of 1
        // also rules out an intro at the other two.
        ASSERT_TRUE(StepUntil([&] {
            if (Pet(0).PetIconBtn && !Pet(0).IsCD_Normal) b.Post({BattleCommand::Kind::TapIcon, 0});
            return b.Wave == 1 && !b._isCircling;
        }));
        EXPECT_EQ(sink.Count(Kind::AnimTrigger, "BattleStartAnim", "PlayBoss"), 1);
        int intro = sink.Find(Kind::AnimTrigger, "BattleStartAnim", "PlayBoss");
        if (c.wave == 0 && c.sort == 0) {
            // Before the battle runs: no enemy has been hit yet.
            EXPECT_LT(intro, sink.Find(Kind::Number, "DamageText"));
        } else if (c.sort == 1) {
            // The intro belongs between the fall of the first enemy and the turn that brings the
            // boss forward.
            EXPECT_GT(intro, sink.Find(Kind::AnimPlay, "EnemyUnitAnim", "Anim_EnemyDie"));
            EXPECT_LT(intro, sink.Find(Kind::AnimPlay, "EnemyCirShaAnim", "Anim_PetCircle"));
        } else {
            // Each match overwrites the one before, which leaves the last fade to 0, the one that
            // uncovers the new wave.
            int uncover = -1;
            for (size_t i = 0; i < sink.events.size(); ++i)
                if (sink.events[i].kind == Kind::Fade && sink.events[i].name == "AllBlack_CG" &&
                    sink.events[i].value == 0)
                    uncover = static_cast<int>(i);
            // Without this check a missing fade would leave -1, and the comparison below would
            // pass for any intro found.
            ASSERT_GE(uncover, 0);
            EXPECT_GT(intro, uncover);
        }
    }
}

TEST_F(EnemyWaves, CoverFadesTakeHalfARealSecondAtSpeedUp) {
    BattleStory_BattleManager& b = Running(Waves({{10}, {10}}), WaveClips(), true);
    SleepAll();
    ASSERT_TRUE(Defeat());
    ASSERT_TRUE(StepUntil([&] { return b._petBattleInfo.AllBlack_Blocks; }));
    const double fadeIn = b.realSeconds();
    // The cover already blocks while it is still fading in, so this moment marks the start of the
    // fade.
    EXPECT_LT(b._petBattleInfo.AllBlack_CG, 1);
    ASSERT_TRUE(StepUntil([&] { return b._petBattleInfo.AllBlack_CG >= 1; }));
    EXPECT_NEAR(b.realSeconds() - fadeIn, 0.5, kFrame + 1e-6);
    // Blocking ends when the cover starts to lift. The cover is full at 0.5 s and lifts at 0.625
    // s, so the screen stays black for about 0.125 s.
    ASSERT_TRUE(StepUntil([&] { return !b._petBattleInfo.AllBlack_Blocks; }));
    const double fadeOut = b.realSeconds();
    // The battle wait of 1 between the fades: 0.625 real seconds.
    EXPECT_NEAR(fadeOut - fadeIn, 0.625, kFrame + 1e-6);
    ASSERT_TRUE(StepUntil([&] { return b._petBattleInfo.AllBlack_CG <= 0; }));
    EXPECT_NEAR(b.realSeconds() - fadeOut, 0.5, kFrame + 1e-6);
}

TEST_F(EnemyWaves, TheLastWaveWonGivesOneEndWithTheEndState) {
    BattleStory_BattleManager& b = Running(Waves({{10}}), WaveClips());
    SleepAll();
    ASSERT_TRUE(Defeat());
    ASSERT_TRUE(StepUntil([&] { return Results() == 1; }));
    // Runs on after the result, so a second one would be counted.
    Step(30 * 5);
    EXPECT_EQ(Results(), 1);
    const BattleEvent* end = sink.Result();
    EXPECT_EQ(end->value, 1);
    EXPECT_FALSE(b.IsPlaying);
    EXPECT_TRUE(b._isCircling);
    // Has to stop the test when the end state is absent, as the next lines read through it.
    ASSERT_TRUE(end->endState);
    EXPECT_EQ(end->endState->Monster[0][0].HP, 0);
    EXPECT_EQ(end->endState->Pet[0].HP, 1000.f);
    EXPECT_EQ(end->text, end->endState->ToEndStateJson());
}

TEST_F(EnemyWaves, AllPetsFallenGiveTheLoss2BattleSecondsLaterAtBothSpeeds) {
    for (bool spedUp : {false, true}) {
        SCOPED_TRACE(spedUp ? "sped up" : "normal speed");
        Episode_JsonBundle e = Waves({{1000}}, {5, 5});
        // An attack of 50 fells a pet of 5 HP with one hit. The enemy stays awake here because it
        // has to do the hitting.
        e.Monster[0][0].Attack = 50;
        BattleStory_BattleManager& b = Running(e, WaveClips(), spedUp);
        ASSERT_TRUE(StepUntil([&] { return Pet(0).HP == 0 && Pet(1).HP == 0; }));
        const double fell = b.realSeconds();
        // Play stops in the step of the last fall; only the result waits.
        EXPECT_FALSE(b.IsPlaying);
        EXPECT_TRUE(b._isCircling);
        EXPECT_EQ(Results(), 0);
        ASSERT_TRUE(StepUntil([&] { return Results() == 1; }));
        // Real seconds times the speed rate give battle seconds. A battle second lasts 0.625 real
        // seconds when sped up, so the wait of 2 takes 1.25.
        const double waited = (b.realSeconds() - fell) * b.SpeedRate;
        EXPECT_GE(waited, 2 - 1e-4);
        // The allowance is scaled too, since one frame covers more battle time at the higher
        // speed.
        EXPECT_LE(waited, 2 + 3 * kFrame * b.SpeedRate);
        EXPECT_EQ(sink.Result()->value, 0);
        Step(30 * 5);
        EXPECT_EQ(Results(), 1);
    }
}

TEST_F(EnemyWaves, TheLastEnemyAndTheLastPetFallingInOneStepGiveAWin) {
    Episode_JsonBundle e = Waves({{100}}, {40});
    // One blow of 100 empties the enemy's 100 HP, and the 40 sent back equal the pet's whole HP.
    e.Pet[0].Attack = 100;
    BattleStory_BattleManager& b = Running(e, WaveClips());
    SleepAll();
    // The enemy's reflection sends 40 of the killing blow back: both fall in the pet's hit.
    Enemy(0, 0).Status.push_back(Buff{"E0041A", 1, 1, Buff::kNoEffect});
    b.Post({BattleCommand::Kind::TapIcon, 0});
    ASSERT_TRUE(StepUntil([&] { return Enemy(0, 0).HP == 0; }));
    // Read without another step, which shows that both fell in the same one.
    EXPECT_EQ(Pet(0).HP, 0);
    ASSERT_TRUE(StepUntil([&] { return Results() == 1; }));
    // The win is settled first although no pet is left, and the pet is still marked as dead.
    EXPECT_EQ(sink.Result()->value, 1);
    EXPECT_TRUE(Pet(0).IsDead);
    Step(30 * 5);
    EXPECT_EQ(Results(), 1);
}

TEST_F(EnemyWaves, OnePetWithThreeEmptySlotsCanWinAndLose) {
    for (bool wins : {true, false}) {
        SCOPED_TRACE(wins ? "win" : "loss");
        Episode_JsonBundle e = Waves({{wins ? 10.f : 1000.f}}, {wins ? 1000.f : 5.f});
        e.Monster[0][0].Attack = 50;
        BattleStory_BattleManager& b = Running(e, WaveClips());
        // For the loss the enemy stays awake: the pet's hits of 10 barely dent 1000 HP, while one
        // hit of 50 ends the pet.
        if (wins) SleepAll();
        ASSERT_TRUE(StepUntil([&] {
            if (Pet(0).PetIconBtn && !Pet(0).IsCD_Normal) b.Post({BattleCommand::Kind::TapIcon, 0});
            return Results() == 1;
        }));
        EXPECT_EQ(sink.Result()->value, wins ? 1 : 0);
        Step(30 * 5);
        EXPECT_EQ(Results(), 1);
    }
}

TEST_F(EnemyWaves, AnEpisodeHoldsAtMostTheWaveLimit) {
    // The limit itself is accepted and one wave more is refused, in which case Create returns no
    // battle but a reason in refusal.
    for (size_t waves : {EpisodeCheck::kMaxWaves, EpisodeCheck::kMaxWaves + 1}) {
        SCOPED_TRACE(waves);
        BattleStory_BattleManager::Inputs in;
        in.episode = Waves(std::vector<std::vector<float>>(waves, std::vector<float>{10}));
        in.tables = tables.get();
        auto built = BattleStory_BattleManager::Create(std::move(in));
        EXPECT_EQ(built.battle != nullptr, waves == EpisodeCheck::kMaxWaves) << built.refusal;
    }
}

// Mend: the target choice declared the loss, and the wave task declared it again 2 s later.
TEST_F(EnemyWaves, ALossFoundByTheTargetChoiceIsDeclaredOnce) {
    BattleStory_BattleManager& b = Running(Waves({{1000}}, {50, 50}), WaveClips());
    SleepAll();
    // Emptied before any step, so the target choice is the first to notice that no pet is left.
    Pet(0).HP = 0;
    Pet(1).HP = 0;
    EXPECT_EQ(b.GetActionToPlayerSort(EnemyATKType::Player_Single_Random), -1);
    // This loss is declared at once, inside the call, without the 2 s wait of the wave task.
    EXPECT_EQ(Results(), 1);
    EXPECT_FALSE(b.IsPlaying);
    Step(30 * 5);
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(sink.Result()->value, 0);
}

}  // namespace
}  // namespace combattest
