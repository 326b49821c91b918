/*
 * Checks the records behind a fight without running one: how a hit or heal changes HP, statuses
 * and buttons, how a status uses up its rounds, and how the power pools are clamped. Enemies and
 * pets run through the same table of HP cases, so a change to DoHPValue on one side has to be
 * matched on the other. Make and Seen turn short status lists into Buff records and back, and a
 * recording sink collects the events that pets and ending statuses raise. The last cases cover the
 * episode's JSON form, the end state built from a battle, and the episodes that are refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "combat/EpisodeCheck.h"
#include "combat/StatusRounds.h"

namespace combattest {
namespace {

// Short form of a Buff with just the parts the tables compare; level and effect are left out.
struct Status {
    std::string id;
    int round;
    // EXPECT_EQ on vectors of Status needs this operator.
    bool operator==(const Status&) const = default;
};

// Each record gets kNoEffect, so a status that ends in the HP tables raises no EffectStop event.
std::vector<Buff> Make(const std::vector<Status>& list) {
    std::vector<Buff> out;
    for (const auto& s : list) out.push_back(Buff{s.id, 1, s.round, Buff::kNoEffect});
    return out;
}

// Keeps the order of the list, so comparisons also catch a status that should have moved to the
// end.
std::vector<Status> Seen(const std::vector<Buff>& list) {
    std::vector<Status> out;
    for (const auto& b : list) out.push_back({b.ID, b.Round});
    return out;
}

// One hit (negative change) or heal (positive). A mark E0038A doubles a hit: 80 with -30 becomes
// 80 - 60 = 20, shown as -60. A shield E0032A swallows it, and the mark is used up along with it.
// The number shown is not cut to the HP that was there: 40 with -500 ends at 0 and shows -500, and
// a heal from 90 to 100 still shows 25.
struct HpCase {
    const char* name;
    std::vector<Status> before;
    int hp;
    int change;
    int hpAfter;
    // Order matters: a status with rounds left moves to the end with one round less, while one in
    // its last round disappears.
    std::vector<Status> after;
    int shown;  // the number shown (pet) or Damage (enemy); 0: none
};

// MaxHP 100 throughout.
const std::vector<HpCase> kHpCases = {
    {"mark and shield", {{"E0038A", 1}, {"E0032A", 1}}, 80, -30, 80, {}, 0},
    {"mark doubles", {{"E0038A", 1}}, 80, -30, 20, {}, -60},
    {"shield of 3 rounds moves last",
     {{"E0032A", 3}, {"E0028A", 1}},
     80,
     -30,
     80,
     {{"E0028A", 1}, {"E0032A", 2}},
     0},
    {"sleep at 1 round", {{"E0026A", 1}}, 80, -10, 70, {}, -10},
    {"sleep at 3 rounds", {{"E0026A", 3}, {"E0038A", 1}}, 80, -10, 60, {{"E0026A", 2}}, -20},
    {"heal is capped and ignores every status",
     {{"E0038A", 1}, {"E0032A", 1}, {"E0026A", 1}},
     90,
     25,
     100,
     {{"E0038A", 1}, {"E0032A", 1}, {"E0026A", 1}},
     25},
    {"floor at 0", {}, 40, -500, 0, {}, -500},
    {"zero change leaves E0005A alone", {{"E0005A", 2}}, 50, 0, 50, {{"E0005A", 2}}, 0},
};

TEST(EnemyDoHPValue, Table) {
    for (const HpCase& c : kHpCases) {
        SCOPED_TRACE(c.name);
        EnemyBattleData e;
        e.MaxHP = 100;
        e.HP = c.hp;
        e.Status = Make(c.before);
        // An enemy keeps sleep in a flag beside its status list, so the flag is set here to match.
        // It looks at the first record alone, which is where the table puts E0026A in the rows
        // where the enemy sleeps.
        e.Is_Sleep = !c.before.empty() && c.before[0].id == "E0026A";
        e.DoHPValue(c.change);
        EXPECT_EQ(e.HP, c.hpAfter);
        EXPECT_EQ(Seen(e.Status), c.after);
        EXPECT_EQ(e.Damage, c.shown);
        // Reaching 0 HP does not mark the enemy dead; the row that ends at 0 still expects false,
        // so DoHPValue leaves that step to its caller.
        EXPECT_FALSE(e.IsDead);
    }
}

// Each hit uses one round of sleep: the first takes it from 2 to 1 and the enemy sleeps on, the
// second ends it and clears the flag together with the record.
TEST(EnemyDoHPValue, SleepClearsOnlyInTheLastRound) {
    EnemyBattleData e;
    e.MaxHP = e.HP = 100;
    e.Is_Sleep = true;
    e.Status = Make({{"E0026A", 2}});
    e.DoHPValue(-5);
    EXPECT_TRUE(e.Is_Sleep);
    e.DoHPValue(-5);
    EXPECT_FALSE(e.Is_Sleep);
    EXPECT_TRUE(e.Status.empty());
}

TEST(EnemyDoHPValue, DeadEnemyIsUntouched) {
    EnemyBattleData e;
    e.MaxHP = 100;
    e.HP = 30;
    e.Damage = 7;
    e.IsDead = true;
    e.Status = Make({{"E0038A", 1}});
    e.DoHPValue(-10);
    EXPECT_EQ(e.HP, 30);
    // The old 7 is cleared even though nothing else changes, so a dead enemy does not keep the
    // number of an earlier hit.
    EXPECT_EQ(e.Damage, 0);
    EXPECT_EQ(Seen(e.Status), (std::vector<Status>{{"E0038A", 1}}));
}

class PetCard : public ::testing::Test {
protected:
    // A living card whose skill costs 3, against a pool of 5. Unlike the enemy it needs no sleep
    // flag, since IsAsleep answers from the status list.
    PetBattleData Card(int hp, const std::vector<Status>& status) {
        PetBattleData c;
        c.ID = 101;
        c.MaxHP = 100;
        c.HP = hp;
        c.IsDead = false;
        c.SkillCost = 3;
        c.Status = Make(status);
        c.sink = &sink;
        // The card points at the fixture's pool, so a later change to pool is seen by cards
        // already made, and the fixture has to outlive them.
        c.sharedPower = &pool;
        return c;
    }
    RecordingSink sink;
    float pool = 5;
};

TEST_F(PetCard, DoHPValueTable) {
    for (const HpCase& c : kHpCases) {
        SCOPED_TRACE(c.name);
        // The sink is shared by all rows; without this, the counts below would include events of
        // earlier rows.
        sink.events.clear();
        PetBattleData card = Card(c.hp, c.before);
        card.DoHPValue(c.change);
        EXPECT_EQ(card.HP, c.hpAfter);
        EXPECT_EQ(Seen(card.Status), c.after);
        std::vector<float> numbers;
        for (const auto& e : sink.events)
            if (e.kind == BattleEvent::Kind::Number) numbers.push_back(e.value);
        if (c.shown == 0)
            EXPECT_TRUE(numbers.empty());
        else
            EXPECT_EQ(numbers, std::vector<float>{static_cast<float>(c.shown)});
        // A hit that leaves HP as it was has been swallowed by a shield and must not redraw the HP
        // text. A change of 0 is not counted as swallowed and still draws it once.
        bool swallowed = c.hp == c.hpAfter && c.change < 0;
        EXPECT_EQ(sink.Count(BattleEvent::Kind::Text, "HPText"), swallowed ? 0 : 1);
        EXPECT_FALSE(card.IsDead);
    }
}

TEST_F(PetCard, DeadCardIgnoresEveryChange) {
    for (int change : {-10, 0, 10}) {
        PetBattleData card = Card(0, {{"E0005A", 1}, {"E0026A", 1}});
        card.IsDead = true;
        card.DoHPValue(change);
        EXPECT_EQ(card.HP, 0);
        EXPECT_EQ(card.Status.size(), 2u);
        EXPECT_FALSE(card.PetIconBtn);
    }
    // Checked after the loop, so it covers the hit, the zero change and the heal together.
    EXPECT_TRUE(sink.events.empty());
}

// Waking goes through the release rule: a cooling pet stays held, the skill needs the pool.
TEST_F(PetCard, WakingReleasesByTheReleaseRule) {
    struct Case {
        const char* name;
        bool cooling;
        float pool;
        bool icon;
        bool skill;
    } cases[] = {
        {"ready, pool covers", false, 5, true, true},
        {"ready, pool short", false, 2, true, false},
        {"cooling", true, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pool = c.pool;
        PetBattleData card = Card(80, {{"E0026A", 1}});
        card.IsCD_Normal = c.cooling;
        // This hit uses the last round of sleep and so wakes the pet. The cost is 3, so a pool of
        // 5 frees the skill button and a pool of 2 leaves it held, while a cooldown holds both.
        card.DoHPValue(-10);
        EXPECT_FALSE(card.IsAsleep());
        EXPECT_EQ(card.PetIconBtn, c.icon);
        EXPECT_EQ(card.SkillBtn, c.skill);
    }
}

// Waking takes a hit that gets through. The shield takes the first one, so the sleep record keeps
// its round, and a heal never touches it.
TEST_F(PetCard, SwallowedHitOrHealDoesNotWake) {
    PetBattleData shielded = Card(80, {{"E0026A", 1}, {"E0032A", 1}});
    shielded.DoHPValue(-10);
    EXPECT_TRUE(shielded.IsAsleep());
    EXPECT_FALSE(shielded.PetIconBtn);
    PetBattleData healed = Card(80, {{"E0026A", 1}});
    healed.DoHPValue(10);
    EXPECT_TRUE(healed.IsAsleep());
    EXPECT_FALSE(healed.PetIconBtn);
}

TEST(RemoveDeOrBuff, MovesTheFirstMatchLastOrEndsIt) {
    RecordingSink sink;
    // The last number of each record is its effect: 7, 8 and 9. The same id appears twice with
    // different rounds, which shows that the first match is used, not the one closest to ending.
    std::vector<Buff> status = {{"E0032A", 1, 3, 7}, {"E0038A", 1, 1, 8}, {"E0032A", 1, 1, 9}};
    StatusRounds::UseRound(status, "E0032A", &sink);
    ASSERT_EQ(status.size(), 3u);
    EXPECT_EQ(status[2].ID, "E0032A");
    EXPECT_EQ(status[2].Round, 2);
    EXPECT_EQ(status[2].BuffBelongs, 7);  // the effect moves with it
    EXPECT_TRUE(sink.events.empty());
    // The first match is now the one-round record: it ends and its effect stops.
    StatusRounds::UseRound(status, "E0032A", &sink);
    ASSERT_EQ(status.size(), 2u);
    // What is left is the moved record with 2 rounds; the one that ended was the record with
    // effect 9.
    EXPECT_EQ(status[1].Round, 2);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].kind, BattleEvent::Kind::EffectStop);
    // The stop event carries the effect's number in slot, so just that effect ends.
    EXPECT_EQ(sink.events[0].slot, 9);
    // Unknown id: nothing.
    StatusRounds::UseRound(status, "E0099A", &sink);
    EXPECT_EQ(status.size(), 2u);
    // A status from the server has no effect to stop.
    std::vector<Buff> served = {{"E0038A", 1, 1, Buff::kNoEffect}};
    StatusRounds::UseRound(served, "E0038A", &sink);
    EXPECT_TRUE(served.empty());
    // Still the one event from before: ending a status without an effect adds none.
    EXPECT_EQ(sink.events.size(), 1u);
}

TEST(DoPowerValue, ClampsToTheRange) {
    struct Case {
        float start, add, expect;
    } cases[] = {{9.5f, 1, 10}, {0.5f, -1, 0}, {4, 1.5f, 5.5f}, {10, 0, 10}};
    for (const Case& c : cases) {
        EnemyBattleInfo enemy;
        PetBattleInfo pets;
        enemy.PowerValue = pets.PowerValue = c.start;
        enemy.DoPowerValue(c.add);
        pets.DoPowerValue(c.add);
        EXPECT_FLOAT_EQ(enemy.PowerValue, c.expect) << c.start << " + " << c.add;
        EXPECT_FLOAT_EQ(pets.PowerValue, c.expect) << c.start << " + " << c.add;
    }
}

TEST(EpisodeJson, ReadsTheReplyAndWritesItBack) {
    const char* reply =
        R"({"Chapter":2,"Level":3,"Team":1,"PlayerPower":2.5,"EnemyPower":1,"Resurrection":0,)"
        R"("Monster":[[{"ID":101,"HPMax":100.7,"HP":99.9,"AttackCD":3.7,"Status":[{"ID":"E0026A","Level":1,"Round":2}],)"
        R"("Attack":12.9,"Speed":50.5,"AtkType":2,"Floor":"floor/a","IDSkill":"E0026","SkillTargetType":2,)"
        R"("SkillCost":4,"Boss":true,"IDNormal":""}]],"Pet":[{"ID":201,"HPMax":90,"HP":90,"AttackCD":0,"Status":[],)"
        R"("Attack":8,"Speed":20,"AtkType":0,"Floor":"","IDSkill":"E0032","SkillTargetType":4,"SkillCost":3,)"
        R"("Boss":false,"IDNormal":"E0002"}],"SkillCount":0,"BBG":["bg/one"]})";
    auto episode = Episode_JsonBundle::FromJson(reply);
    ASSERT_TRUE(episode);
    ASSERT_EQ(episode->Monster.size(), 1u);
    const Pawn_JsonBundle& enemy = episode->Monster[0][0];
    // Parsing keeps the fraction; it is the building of a battle that cuts HP to a whole number.
    EXPECT_FLOAT_EQ(enemy.HPMax, 100.7f);
    EXPECT_EQ(enemy.Status.size(), 1u);
    EXPECT_EQ(enemy.Status[0].Round, 2);
    EXPECT_TRUE(enemy.Boss);
    EXPECT_EQ(episode->Pet[0].IDNormal, "E0002");
    auto again = Episode_JsonBundle::FromJson(episode->ToJson());
    ASSERT_TRUE(again);
    // Compares two written forms rather than the reply itself, so spacing and number format in the
    // reply do not matter, but a field lost on reading back would.
    EXPECT_EQ(again->ToJson(), episode->ToJson());
    // Valid JSON that is not an object is refused as well.
    EXPECT_FALSE(Episode_JsonBundle::FromJson("[1,2]"));
}

class EndState : public BattleFixture {};

// Compares the whole text, so the order of the keys, the .0 on whole numbers and the nulls are all
// part of what has to hold.
TEST_F(EndState, GoldenBody) {
    Episode_JsonBundle e = SampleEpisode();
    // The fractions are gone from the end state: 100.9 comes out as 100.0 and 3.7 as 3.0.
    e.Monster = {{Pawn(101, 100.9f, 3.7f)}};
    e.Monster[0][0].Boss = true;
    e.Monster[0][0].Floor = "floor/a";
    e.Monster[0][0].AtkType = 3;
    // Two entries still give four pets in the body. ID 555 has no template and becomes an empty
    // card with ID -1, like the two slots without an entry.
    e.Pet = {Pawn(201, 90, 0, 20), Pawn(555, 50)};
    // One background for the one wave; the end state writes BBG as null all the same.
    e.BBG = {"bg/wave0"};
    Build(e);
    std::string expected =
        R"({"Chapter":0,"Level":0,"Team":0,"PlayerPower":2.0,"EnemyPower":1.0,"Resurrection":0,)"
        R"("Monster":[[{"ID":101,"HPMax":100.0,"HP":100.0,"AttackCD":3.0,"Status":null,"Attack":10.0,)"
        R"("Speed":50.0,"AtkType":3,"Floor":"floor/a","IDSkill":"E0001","SkillTargetType":0,"SkillCost":3,)"
        R"("Boss":true,"IDNormal":null}]],"Pet":[{"ID":201,"HPMax":90.0,"HP":90.0,"AttackCD":0.0,"Status":null,)"
        R"("Attack":10.0,"Speed":20.0,"AtkType":-1,"Floor":"","IDSkill":"E0001","SkillTargetType":0,"SkillCost":3,)"
        R"("Boss":false,"IDNormal":null},{"ID":-1,"HPMax":0.0,"HP":0.0,"AttackCD":0.0,"Status":null,"Attack":0.0,)"
        R"("Speed":0.0,"AtkType":-1,"Floor":"","IDSkill":"","SkillTargetType":0,"SkillCost":0,"Boss":false,)"
        R"("IDNormal":null},)"
        R"({"ID":-1,"HPMax":0.0,"HP":0.0,"AttackCD":0.0,"Status":null,"Attack":0.0,)"
        R"("Speed":0.0,"AtkType":-1,"Floor":"","IDSkill":"","SkillTargetType":0,"SkillCost":0,"Boss":false,)"
        R"("IDNormal":null},)"
        R"({"ID":-1,"HPMax":0.0,"HP":0.0,"AttackCD":0.0,"Status":null,"Attack":0.0,)"
        R"("Speed":0.0,"AtkType":-1,"Floor":"","IDSkill":"","SkillTargetType":0,"SkillCost":0,"Boss":false,)"
        R"("IDNormal":null}],"SkillCount":0,"BBG":null})";
    EXPECT_EQ(battle->EndStateBody().ToEndStateJson(), expected);
}

TEST_F(EndState, RefusedEpisodes) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each one breaks
        // a single rule in an otherwise valid sample, so the reason found belongs to that rule.
        void (*spoil)(Episode_JsonBundle&);
        const char* reason;
    } cases[] = {
        {"five enemies in a wave", [](Episode_JsonBundle& e) { e.Monster[0].resize(5, Pawn(101, 10)); },
         "more than 4 enemies"},
        {"five pets", [](Episode_JsonBundle& e) { e.Pet.resize(5, Pawn(101, 10)); }, "more than 4 pets"},
        {"a wave without BBG", [](Episode_JsonBundle& e) { e.BBG.pop_back(); }, "BBG"},
        {"an enemy that is no template", [](Episode_JsonBundle& e) { e.Monster[1][0].ID = 777; },
         "ID 777 is no pet template"},
        {"no wave", [](Episode_JsonBundle& e) { e.Monster.clear(); }, "no wave"},
        {"an empty wave", [](Episode_JsonBundle& e) { e.Monster[1].clear(); }, "has no enemy"},
    };
    // An enemy without a template refuses the whole episode, whereas a pet without one merely
    // leaves an empty card, as GoldenBody shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Episode_JsonBundle e = SampleEpisode();
        c.spoil(e);
        BattleStory_BattleManager::Inputs in;
        in.episode = e;
        in.tables = tables.get();
        auto built = BattleStory_BattleManager::Create(std::move(in));
        EXPECT_FALSE(built.battle);
        // Looks for the reason inside the message, so the words around it are free to change.
        EXPECT_NE(built.refusal.find(c.reason), std::string::npos) << built.refusal;
    }
    // The unspoiled sample has to pass, otherwise the refusals above could come from the sample
    // itself.
    EXPECT_FALSE(EpisodeCheck::Refusal(SampleEpisode(), *tables));
}

}  // namespace
}  // namespace combattest
