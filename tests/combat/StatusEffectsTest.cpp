/*
 * Checks how status records on pets and enemies are added, ticked, used up, cleared and dropped
 * when a unit falls. The first tests build a field, write Status lists by hand and call the
 * battle's status methods directly, so each number can be worked out from the setup. The later
 * ones run a battle through commands and steps, where the same records have to act together with
 * turns, sleep, cooldowns and the power pool. Results are read from the units themselves and from
 * the events in the sink, whose effect numbers tell which record an effect belonged to.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BattleFixture.h"

namespace combattest {
namespace {

using Kind = BattleEvent::Kind;
using SelectBy = BattleStory_BattleManager::SelectBy;
using Actor = BattleStory_BattleManager::SkillActionData;

class StatusEffects : public BattleFixture {
protected:
    // Two enemies in the first wave, two pets; every pet and enemy has HP 100.
    BattleStory_BattleManager& Field() {
        Episode_JsonBundle e = SampleEpisode();
        e.Monster = {{Pawn(101, 100), Pawn(201, 100)}, {Pawn(901, 100)}};
        e.Pet = {Pawn(101, 100), Pawn(201, 100)};
        return Build(e);
    }
    // Looks only into the first wave. The battle is looked up again at each call, so the helper
    // stays right after a rebuild, while a reference kept from an earlier battle does not.
    EnemyBattleData& Enemy(int sort) {
        return battle->_enemyBattleInfo._enemyBattleData[0][static_cast<size_t>(sort)];
    }
    PetBattleData& Pet(int slot) { return battle->_petBattleInfo._petBattleData[static_cast<size_t>(slot)]; }
    // With the default effect a record has no effect number of its own; tests that count stops
    // pass a distinct number for each record.
    static Buff Status(const char* id, int round, int effect = Buff::kNoEffect) {
        return Buff{id, 1, round, effect};
    }
    // Turns a list into text such as "E0005Ax2", id and rounds left, so one comparison checks
    // which records remain, their order and their rounds. Level and effect are not part of it.
    static std::vector<std::string> Ids(const std::vector<Buff>& status) {
        std::vector<std::string> out;
        for (const Buff& b : status) out.push_back(b.ID + "x" + std::to_string(b.Round));
        return out;
    }
    // Counts over everything the sink holds at that moment, so an effect number should be used for
    // one record only within a test.
    int Stops(int effect) const {
        int n = 0;
        for (const auto& e : sink.events)
            if (e.kind == Kind::EffectStop && e.slot == effect) ++n;
        return n;
    }
    static constexpr Actor kPet0{SelectBy::PLAYER, 0, -1};
    static constexpr Actor kEnemy0{SelectBy::ENEMY, 0, 0};
};

TEST_F(StatusEffects, TheTickDealsDamageOverTimeAndEndsASlowdown) {
    BattleStory_BattleManager& b = Field();
    Pet(0).SPD = 38;
    // The three records meet in one tick: damage with rounds to spare, a slowdown on its last
    // round and a shield that can take one blow. HP stays at 100 now, and only the second tick,
    // with the shield gone, brings it to 95.
    Pet(0).Status = {Status("E0005A", 3), Status("E0028A", 1), Status("E0032A", 1, 4)};
    b._isPlayerCDChange = false;
    b.CheckBuffState(kPet0);
    // The shield swallowed the 5 % and went; the damage still used a round.
    EXPECT_EQ(Pet(0).HP, 100);
    EXPECT_EQ(Ids(Pet(0).Status), (std::vector<std::string>{"E0005Ax2"}));
    // The end of the slowdown divides the 30 % cut back out: 38 / 0.7 is about 54.29. The change
    // flag has to go up with it, which is why the test lowers it before the tick.
    EXPECT_FLOAT_EQ(Pet(0).SPD, 38.f / 70.f * 100.f);
    EXPECT_TRUE(b._isPlayerCDChange);
    b.CheckBuffState(kPet0);
    EXPECT_EQ(Pet(0).HP, 95);
    EXPECT_EQ(Ids(Pet(0).Status), (std::vector<std::string>{"E0005Ax1"}));
    // The enemy in front ticks the same way, and its slowdown of 50 % ends by / 0.5.
    Enemy(0).SPD = 27;
    // Both records are on their last round, so one tick removes two neighbours from the list. The
    // second must still deal its 5 damage although the first has just gone.
    Enemy(0).Status = {Status("E0030A", 1), Status("E0005A", 1)};
    b._isEnemyCDChange = false;
    b.CheckBuffState(kEnemy0);
    EXPECT_FLOAT_EQ(Enemy(0).SPD, 54);
    EXPECT_EQ(Enemy(0).HP, 95);
    EXPECT_TRUE(Enemy(0).Status.empty());
    EXPECT_TRUE(b._isEnemyCDChange);
}

TEST_F(StatusEffects, HasteEndsOnItsThirdTickOnly) {
    BattleStory_BattleManager& b = Field();
    // As the haste skill leaves 55: 68 for three rounds.
    Pet(0).SPD = 68;
    // Three rounds mean two ticks at full haste and the end on the third: 68 / 1.25 = 54.4, not
    // the 55 it began with, because 68 was already a rounded speed. The fourth tick proves that
    // the division happens once.
    Pet(0).Status = {Status("E0036A", 3)};
    b._isPlayerCDChange = false;
    std::vector<float> speeds;
    for (int tick = 0; tick < 4; ++tick) {
        b.CheckBuffState(kPet0);
        speeds.push_back(Pet(0).SPD);
    }
    EXPECT_EQ(speeds[0], 68);
    EXPECT_EQ(speeds[1], 68);
    EXPECT_FLOAT_EQ(speeds[2], 54.4f);
    EXPECT_FLOAT_EQ(speeds[3], 54.4f);
    // Unlike the end of a slowdown, the end of haste leaves the change flag down.
    EXPECT_FALSE(b._isPlayerCDChange);
}

TEST_F(StatusEffects, AnAddAgainReplacesTheRoundsAndTheEffect) {
    BattleStory_BattleManager& b = Field();
    // The four numbers differ so that the test can tell which list and which entry was used: the
    // entry follows the target's index, so enemy 1 gets 11 and 21.
    Pet(0).SkillEffectPS = {10, 11};
    Pet(0).SkillEffectConstPS = {20, 21};
    Enemy(1).Status = {Buff{"E0026A", 3, 1, 7}};
    // The enemy already holds this status at level 3 with one round and effect 7. Adding it at
    // level 1 for two rounds makes no second record: rounds become 2 and the effect 21, the level
    // stays 3, and no stop is sent for effect 7.
    b.Add_Single_DeBuff(kPet0, "E0026A", 1, 2, 1);
    ASSERT_EQ(Enemy(1).Status.size(), 1u);
    EXPECT_EQ(Enemy(1).Status[0].Round, 2);
    EXPECT_EQ(Enemy(1).Status[0].Level, 3);
    EXPECT_EQ(Enemy(1).Status[0].BuffBelongs, 21);
    EXPECT_EQ(Stops(7), 0);
    // The side-wide add reaches the fallen too, but plays effects only for the living.
    Enemy(0).IsDead = true;
    // Emptied so that the list of played effects below holds only those of the side-wide add.
    sink.events.clear();
    b.Add_Multiple_DeBuff(kPet0, "E0038A", 1, 1);
    EXPECT_EQ(Ids(Enemy(0).Status), (std::vector<std::string>{"E0038Ax1"}));
    EXPECT_EQ(Enemy(1).Status.back().BuffBelongs, 21);
    std::vector<int> played;
    for (const auto& e : sink.events)
        if (e.kind == Kind::EffectPlay) played.push_back(e.slot);
    EXPECT_EQ(played, (std::vector<int>{11, 21}));
    // A buff on a chosen ally that already has it only refreshes it.
    Pet(1).Status = {Status("E0032A", 1)};
    // The fifth argument picks the ally, here pet 1, and the caster's own list must stay empty.
    // The call after it names slot 0 and gives pet 0 its first record.
    b.Add_Single_Buff(kPet0, "E0032A", 1, 1, 1, true);
    EXPECT_EQ(Ids(Pet(1).Status), (std::vector<std::string>{"E0032Ax1"}));
    EXPECT_TRUE(Pet(0).Status.empty());
    b.Add_Single_Buff(kPet0, "E0032A", 1, 1, 0, false);
    EXPECT_EQ(Ids(Pet(0).Status), (std::vector<std::string>{"E0032Ax1"}));
}

TEST_F(StatusEffects, ReflectionSends40Then50PercentBackEvenOfASwallowedHit) {
    struct Case {
        const char* name;
        SelectBy attacker;
    } cases[] = {{"enemy hits a pet", SelectBy::ENEMY}, {"pet hits an enemy", SelectBy::PLAYER}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleStory_BattleManager& b = Field();
        // Both units at index 1 get the same ATK, so one set of expected numbers serves both
        // directions.
        Pet(1).ATK = 20;
        Enemy(1).ATK = 20;
        std::vector<Buff> held = {Status("E0032A", 1), Status("E0041A", 2), Status("E0042A", 1)};
        // A reference into the battle just built, so it shows the rounds being used up as the
        // calls go on. It has to be taken again after each Field().
        auto& holder = c.attacker == SelectBy::ENEMY ? Pet(1).Status : Enemy(1).Status;
        holder = held;
        // The shield takes the hit; the reflections look only at their own statuses.
        if (c.attacker == SelectBy::ENEMY)
            Pet(1).DoHPValue(-20);
        else
            Enemy(1).DoHPValue(-20);
        // Each call uses a round of its own status: 40 % of 20 sends back 8 and 50 % sends back
        // 10, leaving 82. E0042A had one round and goes, E0041A keeps one for the scaled call
        // below.
        b.ConSkill_ReflectDamageForth(c.attacker, 0, 1, 1, 1);
        b.ConSkill_ReflectDamageFifth(c.attacker, 0, 1, 1, 1);
        const int32_t attackerHP = c.attacker == SelectBy::ENEMY ? Enemy(1).HP : Pet(1).HP;
        EXPECT_EQ(attackerHP, 100 - 8 - 10);
        EXPECT_EQ(Ids(holder), (std::vector<std::string>{"E0041Ax1"}));
        // A skill's factor scales it: 150 % of 20 at 40 % is 12.
        b.ConSkill_ReflectDamageForth(c.attacker, 0, 1, 1, 1.5f);
        const int32_t after = c.attacker == SelectBy::ENEMY ? Enemy(1).HP : Pet(1).HP;
        EXPECT_EQ(after, 82 - 12);
        EXPECT_TRUE(holder.empty());
    }
}

TEST_F(StatusEffects, ClearingHarmfulStatusesKeepsTheHelpfulOnesAndWakesAnEnemy) {
    BattleStory_BattleManager& b = Field();
    // E0026A has two rounds left and still goes at once: a clear removes the record instead of
    // using a round. The effect numbers show that the two harmful records are stopped and the
    // shield's is not.
    Pet(0).Status = {Status("E0026A", 2, 3), Status("E0032A", 1, 4), Status("E0038A", 1, 5)};
    Pet(1).Status = {Status("E0005A", 2, 6), Status("E0005A", 1, 8)};
    b.Remove_Multiple_AllDeBuff(kPet0);
    EXPECT_EQ(Ids(Pet(0).Status), (std::vector<std::string>{"E0032Ax1"}));
    // One record per id and unit goes in one clear.
    EXPECT_EQ(Ids(Pet(1).Status), (std::vector<std::string>{"E0005Ax1"}));
    EXPECT_EQ(Stops(3), 1);
    EXPECT_EQ(Stops(5), 1);
    EXPECT_EQ(Stops(6), 1);
    EXPECT_EQ(Stops(4), 0);
    Enemy(0).Status = {Status("E0026A", 3)};
    // An enemy's sleep is held in this flag as well as in its record, so the test sets both and
    // the clear has to undo both.
    Enemy(0).Is_Sleep = true;
    Enemy(1).Status = {Status("E0041A", 1)};
    b.Remove_Multiple_AllDeBuff(kEnemy0);
    EXPECT_TRUE(Enemy(0).Status.empty());
    EXPECT_FALSE(Enemy(0).Is_Sleep);
    EXPECT_EQ(Enemy(1).Status.size(), 1u);
}

TEST_F(StatusEffects, AFallenUnitLosesEveryStatusAndItsEffects) {
    BattleStory_BattleManager& b = Field();
    Enemy(0).Status = {Status("E0041A", 2, 1), Status("E0026A", 1, 2)};
    Enemy(1).Status = {Status("E0032A", 1, 3)};
    // With a second argument only that enemy loses its records; the call below without it reaches
    // the rest of the wave. Helpful statuses go as well as harmful ones.
    b.RemoveDeadEnemyDBuff(0, 0);
    EXPECT_TRUE(Enemy(0).Status.empty());
    EXPECT_EQ(Enemy(1).Status.size(), 1u);
    EXPECT_EQ(Stops(1) + Stops(2), 2);
    b.RemoveDeadEnemyDBuff(0);
    EXPECT_TRUE(Enemy(1).Status.empty());
    EXPECT_EQ(Stops(3), 1);
    Pet(1).Status = {Status("E0036A", 3, 9), Status("E0005A", 1)};
    b.RemoveDeadPetDBuff(1);
    EXPECT_TRUE(Pet(1).Status.empty());
    EXPECT_EQ(Stops(9), 1);
    // Using a round of a status the unit lacks does nothing.
    b.Remove_Single_DeOrBuff(SelectBy::PLAYER, "E0026A", -1, -1, 1, true);
    EXPECT_TRUE(Pet(1).Status.empty());
}

TEST_F(StatusEffects, AFallenEnemyOfTheBattleLosesItsStatuses) {
    Episode_JsonBundle e = SampleEpisode();
    e.Monster = {{Pawn(101, 10), Pawn(201, 100)}};
    e.BBG = {"bg/wave0"};
    BattleStory_BattleManager& b = Running(e);
    // Five rounds are more than one hit can use up, so an empty list after the fall comes from the
    // fall itself. The assignment replaces the whole list and therefore stands before KeepAsleep.
    Enemy(0).Status = {Status("E0041A", 5, 12)};
    KeepAsleep(Enemy(0));
    b.Post({BattleCommand::Kind::TapIcon, 0});
    ASSERT_TRUE(StepUntil([&] { return Enemy(0).IsDead; }));
    EXPECT_TRUE(Enemy(0).Status.empty());
    EXPECT_EQ(Stops(12), 1);
}

// Mend: a pet brought to 0 HP by its own damage over time stayed up, was released and acted again.
TEST_F(StatusEffects, APetKilledByItsOwnDamageOverTimeFallsAsAHitOneDoes) {
    for (bool last : {false, true}) {
        SCOPED_TRACE(last ? "the last pet" : "one of two");
        Episode_JsonBundle e = SampleEpisode();
        e.Monster = {{Pawn(101, 100000)}};
        e.BBG = {"bg/wave0"};
        e.Pet = {Pawn(101, 100)};
        if (!last) e.Pet.push_back(Pawn(201, 100));
        BattleStory_BattleManager& b = Running(e);
        KeepAsleep(Enemy(0));
        // The damage is 5 % of the full 100 HP, not of what is left, so 5 HP falls to exactly 0 at
        // the tick of the pet's own turn.
        Pet(0).HP = 5;
        Pet(0).Status = {Status("E0005A", 3), Status("E0041A", 2, 13)};
        b.Post({BattleCommand::Kind::TapIcon, 0});
        ASSERT_TRUE(StepUntil([&] { return Pet(0).HP == 0; }));
        EXPECT_TRUE(Pet(0).IsDead);
        EXPECT_TRUE(Pet(0).Status.empty());
        EXPECT_EQ(Stops(13), 1);
        // With a second pet standing the battle plays on; when the last one falls it stops at
        // once.
        EXPECT_EQ(b.IsPlaying, !last);
        StepBattleSeconds(6);
        EXPECT_FALSE(Pet(0).PetIconBtn);
        EXPECT_FALSE(Pet(0).SkillBtn);
        const int hits = sink.Count(Kind::Number, "DamageText");
        // The fallen pet is tried both ways, by a tap and by calling the attack directly, and
        // neither may add a damage number.
        b.Post({BattleCommand::Kind::TapIcon, 0});
        b.DoPlayerAttackAction(0);
        StepBattleSeconds(2);
        EXPECT_EQ(sink.Count(Kind::Number, "DamageText"), hits);
        if (last) {
            ASSERT_NE(sink.Result(), nullptr);
            EXPECT_EQ(sink.Result()->value, 0);
        }
    }
}

// Mend: a pet woken by a pet's clear was left with no button until the tick gave its skill back
// and, without the pool, had no way to act. It is released as a pet woken by a hit is.
TEST_F(StatusEffects, AClearedSleeperIsReleasedByTheReleaseRule) {
    skillTable = {{"Sleep", SkillType::Multiple_Sleep, {5}},
                  {"Clear", SkillType::Multiple_ClearAllDebuff, {}}};
    // A pool of 3 pays for the skill and 2 does not, while the icon depends only on the normal
    // cooldown. A pet still cooling gets neither button, even with enough pool.
    struct Case {
        const char* name;
        bool cooling;
        float pool;
        bool icon, skill;
    } cases[] = {{"free, pool for its skill", false, 3, true, true},
                 {"free, pool short", false, 2, true, false},
                 {"still cooling", true, 3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Episode_JsonBundle e = SampleEpisode();
        e.Monster = {{Pawn(101, 100000)}};
        e.BBG = {"bg/wave0"};
        e.Pet = {Pawn(101, 100), Pawn(201, 100)};
        e.Pet[0].IDSkill = "Clear";
        BattleStory_BattleManager& b = Running(e);
        KeepAsleep(Enemy(0));
        b.OnSkillNew(kEnemy0, "Sleep", -1);
        ASSERT_TRUE(Pet(1).IsAsleep());
        ASSERT_FALSE(Pet(1).PetIconBtn || Pet(1).SkillBtn);
        // Set between the sleep and the clear with no step in between, so no clock can change the
        // cooldown or the pool before the release is judged.
        Pet(1).IsCD_Normal = c.cooling;
        b._petBattleInfo.PowerValue = c.pool;
        // The caster sleeps too; calling the skill directly does not wait for a turn, and pet 1 is
        // the one examined.
        b.OnSkillNew(kPet0, "Clear", -1);
        EXPECT_FALSE(Pet(1).IsAsleep());
        EXPECT_EQ(Pet(1).PetIconBtn, c.icon);
        EXPECT_EQ(Pet(1).SkillBtn, c.skill);
    }
}

// Auto battles of the team with a clearer, against enemies that put pets to sleep: every one ends.
TEST_F(StatusEffects, AutoBattlesOfATeamWithAClearerAgainstSleepersEnd) {
    skillTable = SampleSkills();
    struct Case {
        const char* enemySkill;
        int petCost;
        uint64_t seed;
    } cases[] = {{"E0026", 3, 1}, {"E0026", 5, 3}, {"E0027", 3, 2}, {"E0027", 1, 3}};
    // Sleepers that a clear woke: the cases must show what they are about.
    int wokenByClear = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enemySkill) + " cost " + std::to_string(c.petCost));
        Episode_JsonBundle e = SampleEpisode();
        e.Monster = {{Pawn(201, 400, 0, 40), Pawn(201, 400, 0, 40)}, {Pawn(901, 400, 0, 40)}};
        for (auto& line : e.Monster)
            for (auto& m : line) {
                m.IDSkill = c.enemySkill;
                m.SkillCost = 2;
                // Weak hits against 1000 HP keep the pets alive long enough to be put to sleep and
                // cleared many times.
                m.Attack = 2;
                m.AtkType = 1;
            }
        // Power loss, side-wide healing, life drain, clearing.
        e.Pet.clear();
        for (const char* id : {"E0022", "E0025", "E0035", "E0040"}) {
            e.Pet.push_back(Pawn(101, 1000, 0, 60));
            e.Pet.back().IDSkill = id;
            e.Pet.back().SkillCost = c.petCost;
        }
        e.BBG = {"bg/wave0", "bg/wave0"};
        // Removed so that settings saved by one case cannot affect how the next one starts.
        std::filesystem::remove(SettingsPath());
        sink.events.clear();
        sink.at.clear();
        BattleStory_BattleManager::Inputs in;
        in.episode = std::move(e);
        in.tables = tables.get();
        in.clips = Clips(0, 0);
        in.sink = &sink;
        in.skillTable = skillTable;
        in.seed = c.seed;
        // The sink keeps a bare pointer to the battle. It is emptied before the old battle is
        // destroyed and set again only when the new one is in its place; the end of the loop
        // follows the same order.
        sink.clock = nullptr;
        auto built = BattleStory_BattleManager::Create(std::move(in));
        ASSERT_TRUE(built.battle) << built.refusal;
        battle = std::move(built.battle);
        sink.clock = battle.get();
        battle->Post({BattleCommand::Kind::Auto});
        battle->Post({BattleCommand::Kind::SpeedUp});
        battle->Post({BattleCommand::Kind::Start});
        // 40 battle-minutes at the speed-up.
        const int frames = static_cast<int>(40 * 60 * 30 / BattleStory_BattleManager::kSpeedUpRate);
        for (int i = 0; i < frames && sink.Result() == nullptr; ++i) {
            // Who slept is noted before the step, because afterwards a woken pet looks like one
            // that never slept.
            std::vector<bool> asleep;
            for (const auto& card : battle->_petBattleInfo._petBattleData) asleep.push_back(card.IsAsleep());
            const int clears = log().Count("Multiple_ClearAllDebuff");
            Step();
            // A fatal check inside a helper only leaves that helper, so the loop has to stop the
            // test itself.
            ASSERT_FALSE(HasFatalFailure());
            // Comparing the count before and after the step finds the steps in which a clear ran;
            // a pet that wakes in other steps is not counted.
            if (log().Count("Multiple_ClearAllDebuff") == clears) continue;
            for (size_t k = 0; k < asleep.size(); ++k)
                if (asleep[k] && !battle->_petBattleInfo._petBattleData[k].IsAsleep()) ++wokenByClear;
        }
        EXPECT_NE(sink.Result(), nullptr);
        sink.clock = nullptr;
        battle.reset();
    }
    // Sleep also runs out by the clock; the clears must still have woken someone.
    EXPECT_GT(wokenByClear, 0);
}

}  // namespace
}  // namespace combattest
