/*
 * Casts skills in a BattleStory_BattleManager and compares the numbers, statuses and events they
 * leave behind. Most tests build a battle whose table holds a single skill "T", set the stats by
 * hand and call OnSkillNew directly, so no turn has to come round first. The fixture's sink
 * records what would be shown, and the log tells of refused or unknown skills. The last part runs
 * whole seeded battles with every kind of skill and compares their event traces as text.
 */
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "combat/BattleFixture.h"

namespace combattest {
namespace {

using SAD = BattleStory_BattleManager::SkillActionData;
using SB = BattleStory_BattleManager::SelectBy;

// Pet and Enemy look into the battle that is current at the call, so a reference taken from them
// should not be kept across another build.
class Skills : public BattleFixture {
protected:
    static constexpr SAD kPet0{SB::PLAYER, 0, -1};
    static constexpr SAD kEnemy0{SB::ENEMY, 0, 0};

    // One skill "T" of that kind, and nothing else in the table.
    BattleStory_BattleManager& WithSkill(SkillType type, std::vector<float> values,
                                         Episode_JsonBundle episode = SampleEpisode()) {
        // The table is filled before Build, which takes its skills from there. The returned
        // reference belongs to this battle and is replaced by the next call.
        skillTable = {{"T", type, std::move(values)}};
        return Build(std::move(episode));
    }
    PetBattleData& Pet(int i) { return battle->_petBattleInfo._petBattleData[static_cast<size_t>(i)]; }
    // Reaches into the first wave; later waves are addressed directly where a test needs them.
    EnemyBattleData& Enemy(int i) {
        return battle->_enemyBattleInfo._enemyBattleData[0][static_cast<size_t>(i)];
    }
    static bool Has(const std::vector<Buff>& s, const std::string& id) {
        return std::any_of(s.begin(), s.end(), [&](const Buff& b) { return b.ID == id; });
    }
};

// 47 * 130 / 100 is 61.1, and the enemy loses 61. The second enemy keeps full HP because the skill
// has a single target.
TEST_F(Skills, DamageIsTheWholePartOfAttackTimesShare) {
    auto& b = WithSkill(SkillType::Single_Damage, {130});
    Pet(0).ATK = 47;
    const int before = Enemy(0).HP;
    b.OnSkillNew(kPet0, "T", -1);
    EXPECT_EQ(Enemy(0).HP, before - 61);
    EXPECT_EQ(Enemy(1).HP, Enemy(1).MaxHP);
}

TEST_F(Skills, SideWideHitReachesEveryEnemyAndSkipsTheFallen) {
    Episode_JsonBundle e = SampleEpisode();
    // Three enemies with the middle one fallen, so a loop that stopped at the first fallen one
    // would miss the third.
    e.Monster[0] = {Pawn(101, 100), Pawn(201, 80), Pawn(101, 60)};
    auto& b = WithSkill(SkillType::Multiple_Damage, {100}, e);
    Pet(0).ATK = 10;
    // The first of the three effects belongs to the current position; 8 and 9 must not replace it.
    Pet(0).SkillEffectPS = {7, 8, 9};
    Enemy(1).HP = 0;
    Enemy(1).IsDead = true;
    b.OnSkillNew(kPet0, "T", -1);
    EXPECT_EQ(Enemy(0).HP, 90);
    EXPECT_EQ(Enemy(1).HP, 0);
    EXPECT_EQ(Enemy(2).HP, 50);
    // Three plays for two living targets: the effect appears at the fallen one's place as well,
    // although no HP is taken there.
    int played = 0;
    for (const auto& ev : sink.events)
        if (ev.kind == BattleEvent::Kind::EffectPlay && ev.slot == 7) ++played;
    EXPECT_EQ(played, 3);
    // The next wave waits untouched.
    EXPECT_EQ(b._enemyBattleInfo._enemyBattleData[1][0].HP, 300);
    // Mend: the fallen one's place shook as well.
    b.Post({BattleCommand::Kind::Start});
    // The shakes show up once battle time runs, so the battle is started and stepped before they
    // are read.
    StepBattleSeconds(0.2f);
    std::vector<int> shaken;
    for (const auto& ev : sink.events)
        if (ev.kind == BattleEvent::Kind::AnimPlay && ev.text == "Anim_EnemyShake") shaken.push_back(ev.slot);
    EXPECT_EQ(shaken, (std::vector<int>{0, 1, 2}));
}

// Mend: after one range attack the next one's hits moved no bar, so it showed the HP of before.
TEST_F(Skills, EveryRangeAttackMovesTheEnemyBarToTheCurrentEnemysHP) {
    auto& b = WithSkill(SkillType::Multiple_Damage, {100});
    Pet(0).ATK = 10;
    // The bar starts from 100 HP and loses 10 an attack: 0.9, 0.8, 0.7.
    for (int attack = 1; attack <= 3; ++attack) {
        SCOPED_TRACE(attack);
        b.OnSkillNew(kPet0, "T", -1);
        EXPECT_FLOAT_EQ(b._enemyBattleInfo.EnemyHPFill.fill(), static_cast<float>(100 - 10 * attack) / 100.f);
    }
    // A single hit between them changes nothing of that.
    b.OnSkillNew(kPet0, "T", -1);
    // The fourth cast of the same skill, so 100 - 40 leaves 0.6 of the bar.
    EXPECT_FLOAT_EQ(b._enemyBattleInfo.EnemyHPFill.fill(), 0.6f);
}

// Mend: hits, heals and clears also played the caster's lasting effect, which only a status
// shows; a position past the effect list played entry 0 where it should play nothing.
TEST_F(Skills, WhichOfTheCastersEffectsPlay) {
    struct Case {
        const char* name;
        SkillType type;
        std::vector<float> values;
        // The index into the effect list: position 1 of {7, 9} plays 9, while position 1 of {7}
        // plays nothing and is logged.
        int currentSort;
        std::vector<int32_t> effects, lasting;
        std::vector<int32_t> played;
        bool logged;
    } cases[] = {
        {"a hit plays the effect alone", SkillType::Single_Damage, {100}, 0, {7}, {8}, {7}, false},
        {"a heal plays the effect alone", SkillType::Single_Restore, {5}, 0, {7}, {8}, {7}, false},
        {"a clear plays the effect alone", SkillType::Multiple_ClearAllDebuff, {}, 0, {7}, {8}, {7}, false},
        {"a status plays both", SkillType::Single_Defense, {}, 0, {7}, {8}, {7, 8}, false},
        {"a hit on position 1 of two", SkillType::Single_Damage, {100}, 1, {7, 9}, {8}, {9}, false},
        {"a hit on position 1 of one", SkillType::Single_Damage, {100}, 1, {7}, {8}, {}, true},
        {"no effect placed", SkillType::Single_Damage, {100}, 0, {}, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& b = WithSkill(c.type, c.values);
        b.CurrentSort = c.currentSort;
        // A lasting skill is set in each case, also where its effect must stay silent; otherwise
        // silence would prove nothing.
        Pet(0).IDConstSkill = "E0032A";
        Pet(0).SkillEffectPS = c.effects;
        Pet(0).SkillEffectConstPS = c.lasting;
        // Drops what building the battle may have recorded, so that the list below comes from the
        // cast alone.
        sink.events.clear();
        // The log keeps the lines of earlier cases; a new warning shows as a rise over this count.
        const int warnings = log().Count("nothing plays");
        b.OnSkillNew(kPet0, "T", -1);
        std::vector<int32_t> played;
        for (const auto& ev : sink.events)
            if (ev.kind == BattleEvent::Kind::EffectPlay) played.push_back(ev.slot);
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(log().Count("nothing plays") > warnings, c.logged);
    }
}

TEST_F(Skills, SpeedChangesAndTheirStatuses) {
    struct Case {
        SkillType type;
        std::vector<float> values;
        // Starting from 55, a 30% cut gives 38.5. The single-target kind keeps the whole part, 38,
        // and the side-wide kind keeps the fraction. A 50% cut gives 27.5 and so 27.
        float expected;
        // The status follows the size of the cut, not the kind: both cuts of 30 leave E0028A, the
        // cut of 50 leaves E0030A.
        const char* status;
    };
    const Case cases[] = {
        {SkillType::Single_ConSpeedDown, {30}, 38, "E0028A"},
        {SkillType::Single_ConSpeedDown, {50}, 27, "E0030A"},
        {SkillType::Multiple_ConSpeedDown, {30}, 38.5f, "E0028A"},
        {SkillType::Single_ConSpeedUpLw, {}, 68, "E0036A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto& b = WithSkill(c.type, c.values);
        Enemy(0).SPD = 55;
        Enemy(1).SPD = 55;
        Pet(0).SPD = 55;
        Pet(1).SPD = 80;
        // Cleared first, so that a flag found set afterwards must come from the cast. The flag
        // belongs to the side whose speed changed, not to the caster's side.
        b._isEnemyCDChange = b._isPlayerCDChange = false;
        b.OnSkillNew(kPet0, "T", -1);
        // The speed-up works on the player's side and carries no values in its row. One pet rises
        // from 55 to 68, the other stays at 80.
        if (c.type == SkillType::Single_ConSpeedUpLw) {
            EXPECT_FLOAT_EQ(Pet(0).SPD, c.expected);
            EXPECT_FLOAT_EQ(Pet(1).SPD, 80);
            EXPECT_TRUE(Has(Pet(0).Status, c.status));
            EXPECT_TRUE(b._isPlayerCDChange);
            EXPECT_FALSE(b._isEnemyCDChange);
            continue;
        }
        EXPECT_FLOAT_EQ(Enemy(0).SPD, c.expected);
        EXPECT_TRUE(Has(Enemy(0).Status, c.status));
        // The second enemy tells the two kinds apart: the side-wide cut reaches it, the single one
        // leaves it at 55.
        EXPECT_FLOAT_EQ(Enemy(1).SPD, c.type == SkillType::Multiple_ConSpeedDown ? c.expected : 55);
        EXPECT_TRUE(b._isEnemyCDChange);
        EXPECT_FALSE(b._isPlayerCDChange);
        EXPECT_FLOAT_EQ(Pet(0).SPD, 55);
    }
}

TEST_F(Skills, SlowdownCarriesTheTimeWaitedOver) {
    auto& b = WithSkill(SkillType::Single_ConSpeedDown, {30});
    // Speed 100 waits 2.5 s; with 1.0 s left, 1.5 s have passed and stay passed at speed 70.
    Enemy(0).SPD = 100;
    Enemy(0).ATKCD = 1.0f;
    ASSERT_FLOAT_EQ(BattleStory_BattleManager::CalculateASPD(100), 2.5f);
    b.OnSkillNew(kPet0, "T", -1);
    EXPECT_FLOAT_EQ(Enemy(0).SPD, 70);
    // Speed 70 waits about 3.3557 s in full; less the 1.5 s already passed, 1.8557 s remain.
    // Starting the wait afresh, or keeping 1.0 s, would both miss this.
    EXPECT_NEAR(Enemy(0).ATKCD, BattleStory_BattleManager::CalculateASPD(70) - 1.5f, 1e-5);
    EXPECT_NEAR(Enemy(0).ATKCD, 1.8557f, 1e-4);
}

TEST_F(Skills, AllyChoiceTakesTheLastLowestShareOrTheCasterAtFullHP) {
    Episode_JsonBundle e = SampleEpisode();
    e.Pet = {Pawn(101, 100), Pawn(201, 100), Pawn(101, 100)};
    auto& b = Build(e);
    // With everyone at full HP nobody needs help, so the choice falls on the caster, here place 1
    // and not the first card.
    EXPECT_EQ(b.TargetDecision({SB::PLAYER, 1, -1}, BattleStory_BattleManager::CompareType::HP, false, true),
              1);
    Pet(0).HP = 50;
    Pet(1).HP = 30;
    Pet(2).HP = 30;
    // Shares of 0.5, 0.3 and 0.3: places 1 and 2 tie for the lowest and the later one wins.
    EXPECT_EQ(b.TargetDecision(kPet0, BattleStory_BattleManager::CompareType::HP, false, true), 2);
    // A fallen card is no candidate.
    Pet(2).HP = 0;
    Pet(2).IsDead = true;
    EXPECT_EQ(b.TargetDecision(kPet0, BattleStory_BattleManager::CompareType::HP, false, true), 1);
}

TEST_F(Skills, CompareValueAndTheUnusedDamageFormula) {
    using M = BattleStory_BattleManager;
    // Equal numbers pass when the first flag is set and fail when only the second is. With neither
    // flag the larger first number passes, as 3 against 2 does.
    EXPECT_TRUE(M::CompareValue(2, 2, true, false));
    EXPECT_TRUE(M::CompareValue(1, 2, false, true));
    EXPECT_FALSE(M::CompareValue(2, 2, false, true));
    EXPECT_TRUE(M::CompareValue(3, 2, false, false));
    // The normal kind is 10 * 1.5 and leaves out the last number; the skill kind is 2 * 300 + 200
    // = 800. An enum value outside the known ones gives 0.
    EXPECT_FLOAT_EQ(M::CalculateDamage(M::ATKType::Normal, 10, 1.5f, 9), 15);
    EXPECT_FLOAT_EQ(M::CalculateDamage(M::ATKType::Skill, 2, 300, 200), 800);
    EXPECT_FLOAT_EQ(M::CalculateDamage(static_cast<M::ATKType>(7), 2, 3, 4), 0);
}

TEST_F(Skills, HealAndPowerLoss) {
    // The heal adds the whole part of 12.9, so 50 becomes 62, not 63.
    auto& b = WithSkill(SkillType::Single_Restore, {12.9f});
    Pet(0).HP = 50;
    b.OnSkillNew(kPet0, "T", -1);
    EXPECT_EQ(Pet(0).HP, 62);

    // Taking 3 from a pool of 2.5 must stop at 0 and not go to -0.5; the bar has to follow it
    // down.
    b._petBattleInfo.PowerValue = 2.5f;
    b._petBattleInfo.PetPowerFill.Set(0.25f);
    b.Skill_Single_ManaDamage(kEnemy0, 3);
    EXPECT_FLOAT_EQ(b._petBattleInfo.PowerValue, 0);
    EXPECT_FLOAT_EQ(b._petBattleInfo.PetPowerFill.fill(), 0);
}

TEST_F(Skills, UnknownIdChangesNothing) {
    auto& b = WithSkill(SkillType::Single_Damage, {130});
    // Compares the whole end state as text, so a change in any field written there is caught, for
    // a cast from either side.
    const std::string before = b.EndStateBody().ToEndStateJson();
    b.OnSkillNew(kPet0, "E9999", -1);
    b.OnSkillNew(kEnemy0, "E9999", 1);
    EXPECT_EQ(b.EndStateBody().ToEndStateJson(), before);
    EXPECT_EQ(log().Count("不存在的技能ID : E9999"), 2);
}

// The cost is paid and the wait begins before the id turns out to have no row. So even an empty
// table lets a tapped skill use up power and turn.
TEST_F(Skills, UnknownIdStillCostsAndCools) {
    skillTable = {};
    Episode_JsonBundle e = SampleEpisode();
    e.PlayerPower = 10;
    auto& b = Running(e);
    // A tap counts once the button is ready, and the command is posted, not run at once. That is
    // why the test waits for the button first and for the log line after.
    ASSERT_TRUE(StepUntil([&] { return Pet(0).SkillBtn; }));
    const float pool = b._petBattleInfo.PowerValue;
    b.Post({BattleCommand::Kind::TapSkill, 0});
    ASSERT_TRUE(StepUntil([&] { return log().Contains("不存在的技能ID : E0001"); }));
    EXPECT_LT(b._petBattleInfo.PowerValue, pool);
    EXPECT_GT(Pet(0).ATKCD, 0);
}

TEST_F(Skills, ShortRowIsRefusedAndActsAsUnknown) {
    // A row is checked against the number of values its kind needs: S3 has one where more are
    // needed and S0 has none where one is needed. S12 needs none and stays.
    skillTable = {{"S3", SkillType::Single_Damage_ConMaxHPDg, {100}},
                  {"S0", SkillType::Single_Damage, {}},
                  {"S12", SkillType::Single_Defense, {}}};
    auto& b = Build(SampleEpisode());
    EXPECT_EQ(b.EffectDataList.count("S3"), 0u);
    EXPECT_EQ(b.EffectDataList.count("S0"), 0u);
    EXPECT_EQ(b.EffectDataList.count("S12"), 1u);
    EXPECT_EQ(log().Count("row refused"), 2);
    const int hp = Enemy(0).HP;
    // A refused row is absent from the table, so casting it takes the same path as an id nobody
    // defined.
    b.OnSkillNew(kPet0, "S3", -1);
    EXPECT_EQ(Enemy(0).HP, hp);
    EXPECT_TRUE(log().Contains("不存在的技能ID : S3"));
}

TEST_F(Skills, SampleTableHoldsTheBuiltInNumbers) {
    const auto rows = SampleSkills();
    ASSERT_FALSE(rows.empty());
    // Returns a pointer into rows, which is const and stays alive to the end of the test; null
    // means the id is missing.
    auto find = [&](const std::string& id) -> const SkillEffectData* {
        for (const auto& r : rows)
            if (r.skillId == id) return &r;
        return nullptr;
    };
    struct Case {
        const char* id;
        SkillType type;
        std::vector<float> values;
    };
    const Case cases[] = {
        {"E0001", SkillType::Single_Damage, {130}},
        {"E0009", SkillType::Single_Damage_Sort, {210}},
        {"E9004", SkillType::Multiple_Damage, {135}},
        {"E0022", SkillType::Single_Damage_ManaDg, {100, 3}},
        {"E0029", SkillType::Multiple_ConSpeedDown, {90}},
        {"E0036", SkillType::Single_ConSpeedUpLw, {}},
        {"E0037", SkillType::Single_InstantDead, {100, 1}},
        {"E0042", SkillType::Multiple_ConReflectDamage, {2}},
    };
    for (const Case& c : cases) {
        const SkillEffectData* r = find(c.id);
        ASSERT_NE(r, nullptr) << c.id;
        EXPECT_EQ(r->skillType, c.type) << c.id;
        EXPECT_EQ(r->values, c.values) << c.id;
    }
    // The kinds are numbered 0 to 22. SkillHeavyEpisode depends on a row for each of them, because
    // it uses the kind's number as an index.
    for (int t = 0; t <= 22; ++t)
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const SkillEffectData& r) {
            return static_cast<int>(r.skillType) == t;
        })) << t;
}

TEST_F(Skills, KillChanceOnTheSeededSource) {
    struct Case {
        float y;
        bool shield;
        int expectedKills;
    };
    const Case cases[] = {{0, false, 0}, {100, false, 20}, {100, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // The damage value is 0, so an enemy found at 0 HP can only have fallen to the kill
        // chance.
        auto& b = WithSkill(SkillType::Single_InstantDead, {0, c.y});
        int kills = 0;
        for (int i = 0; i < 20; ++i) {
            // HP and statuses are restored before each cast, so the twenty tries don't affect one
            // another.
            Enemy(0).HP = Enemy(0).MaxHP;
            Enemy(0).Status.clear();
            // This status wards off the kill and is used up by it: no kill at a chance of 100, and
            // the status is gone after the cast.
            if (c.shield) Enemy(0).Status.push_back(Buff{"E0032A", 1, 1, Buff::kNoEffect});
            b.OnSkillNew(kPet0, "T", -1);
            if (Enemy(0).HP == 0) ++kills;
            if (c.shield) {
                EXPECT_FALSE(Has(Enemy(0).Status, "E0032A"));
            }
        }
        EXPECT_EQ(kills, c.expectedKills);
        // One draw for each cast, even at chance 0 or against the shield. A skipped draw would
        // shift the random numbers of everything after it.
        EXPECT_EQ(b.KillChanceDraws(), 20);
    }
}

// The enemy's cast with every pet down: one loss, no second pick.
TEST_F(Skills, EnemyCastWithNoPetLeftEndsOnce) {
    const SkillType types[] = {
        SkillType::Single_Damage,        SkillType::Single_Damage_Sort,  SkillType::Single_Damage_ConMaxHPDg,
        SkillType::Single_Damage_ManaDg, SkillType::Single_BloodSuck,    SkillType::Single_InstantDead,
        SkillType::Single_Sleep,         SkillType::Single_ConSpeedDown, SkillType::Single_MarkAddDamage};
    for (SkillType type : types) {
        SCOPED_TRACE(static_cast<int>(type));
        log().Clear();
        sink.events.clear();
        // Two values satisfy the kinds that need a second one, so that no row is refused for being
        // short.
        auto& b = WithSkill(type, {100, 100});
        for (auto& card : b._petBattleInfo._petBattleData) {
            card.HP = 0;
            card.IsDead = true;
        }
        // The place in the turn order must not move: with no target left the cast ends the battle
        // instead of passing the turn on.
        const int atp = b.ATPSort;
        b.StartTask(b.DoSkillAction("T", kEnemy0));
        Step(3);
        EXPECT_EQ(sink.Count(BattleEvent::Kind::Result, "BattleResult"), 1);
        EXPECT_EQ(log().Count("declared already"), 0);
        EXPECT_EQ(b.ATPSort, atp);
        // The kill kind has to notice the missing target before it draws a random number.
        EXPECT_EQ(b.KillChanceDraws(), 0);
    }
}

// Skills of every kind on both sides, the pets on auto.
Episode_JsonBundle SkillHeavyEpisode(const std::vector<SkillEffectData>& table) {
    // Takes the first id of each kind in order of number, so with a full table ids[t] is a skill
    // of kind t. The table must hold at least one such kind, as the list's size is used as a
    // divisor below.
    std::vector<std::string> ids;
    for (int t = 0; t <= 22; ++t)
        for (const auto& r : table)
            if (static_cast<int>(r.skillType) == t) {
                ids.push_back(r.skillId);
                break;
            }
    Episode_JsonBundle e;
    e.Chapter = 0;
    e.Level = 1;
    e.PlayerPower = 10;
    e.EnemyPower = 10;
    // Runs on across the waves: 8 waves of 4 make 32 places for 23 kinds, so each kind is given
    // out at least once and the count starts over at the 24th place.
    size_t k = 0;
    for (int w = 0; w < 8; ++w) {
        std::vector<Pawn_JsonBundle> line;
        for (int i = 0; i < 4; ++i) {
            Pawn_JsonBundle p = Pawn(i == 0 ? 101 : 201, 150, 0, 70);
            p.IDSkill = ids[k++ % ids.size()];
            p.SkillCost = 1;
            line.push_back(p);
        }
        e.Monster.push_back(line);
        // One background for each wave, added in step with the line of monsters.
        e.BBG.push_back("bg/wave0");
    }
    for (int i = 0; i < 4; ++i) {
        // The pets' 3000 HP against 150 for an enemy keeps the battle going through many casts.
        Pawn_JsonBundle p = Pawn(i % 2 == 0 ? 101 : 201, 3000, 0, 60);
        p.Attack = 25;
        // Kinds of enemies that may fall before they cast ride with the pets as well.
        static constexpr size_t kPetKinds[] = {4, 10, 15, 20};
        // Used as kind numbers, which holds because ids is in order of kind; the remainder keeps
        // the index in range for a shorter list.
        p.IDSkill = ids[kPetKinds[i] % ids.size()];
        p.SkillCost = 1;
        e.Pet.push_back(p);
    }
    return e;
}

// Writes an event as one line of kind, side, slot, name and text. Times are left out, so two
// traces can match even if their events came at different moments.
std::string Trace(const RecordingSink& sink) {
    std::ostringstream out;
    for (const auto& e : sink.events)
        out << static_cast<int>(e.kind) << ' ' << static_cast<int>(e.side) << ' ' << e.slot << ' ' << e.name
            << ' ' << e.text << '\n';
    return out.str();
}

class SkillBattles : public BattleFixture {
protected:
    // Clears what one run could hand to the next, the class statics, the settings file and the
    // recorded events, so the seed is the one thing that differs between runs.
    std::string Run(uint64_t seed) {
        skillTable = SampleSkills();
        Quorvale::DataBaseManager::ResetStatics();
        std::filesystem::remove(SettingsPath());
        sink.events.clear();
        sink.at.clear();
        BattleStory_BattleManager::Inputs in;
        in.episode = SkillHeavyEpisode(skillTable);
        in.tables = tables.get();
        in.clips = Clips(0, 0);
        // The battle gets plain pointers to the sink and the tables, both of which must outlive
        // it.
        in.sink = &sink;
        in.skillTable = skillTable;
        in.seed = seed;
        // The sink's clock still points at the battle of the run before, which is destroyed when
        // the new one is moved in. It is cleared until the new battle can take its place.
        sink.clock = nullptr;
        auto built = BattleStory_BattleManager::Create(std::move(in));
        // A refused build is reported with its reason and gives an empty trace, so the code below
        // is not reached without a battle.
        if (!built.battle) {
            ADD_FAILURE() << built.refusal;
            return {};
        }
        battle = std::move(built.battle);
        sink.clock = battle.get();
        battle->Post({BattleCommand::Kind::Start});
        battle->Post({BattleCommand::Kind::Auto});
        StepUntil([&] { return battle->HasResult(); }, 30 * 60 * 40);
        // The wait's own answer is ignored above, so this check is what reports a battle still
        // undecided after 72000 steps.
        EXPECT_TRUE(battle->HasResult());
        return Trace(sink);
    }
};

TEST_F(SkillBattles, SameSeedSameTraceOtherSeedOtherTrace) {
    // Two runs of one seed must agree line by line; the third shows that the seed really reaches
    // the battle, as a fixed order would pass the first check too.
    const std::string first = Run(11);
    const std::string again = Run(11);
    const std::string other = Run(12);
    EXPECT_EQ(again, first);
    EXPECT_NE(other, first);
    // Each kind names itself in the log when cast.
    std::vector<std::string> kinds;
    // Run leaves the log alone, so a kind cast in any of the three battles counts. Lines are
    // compared whole, which keeps "Single_Damage_Sort" from standing in for "Single_Damage".
    for (const auto& line : log().lines())
        if (line.level == engine::LogLevel::Warning) kinds.push_back(line.text);
    for (const char* name : {"Single_Damage",
                             "Single_Damage_Sort",
                             "Multiple_Damage",
                             "Single_Damage_ConMaxHPDg",
                             "Single_Damage_ManaDg",
                             "Single_Restore",
                             "Single_RestoreHPLw",
                             "Multiple_Restore",
                             "Single_Sleep",
                             "Multiple_Sleep",
                             "Single_ConSpeedDown",
                             "Multiple_ConSpeedDown",
                             "Single_Defense",
                             "Single_DefenseHPLw",
                             "Multiple_Defense",
                             "Single_BloodSuck",
                             "Single_ConSpeedUpLw",
                             "Single_InstantDead",
                             "Single_MarkAddDamage",
                             "Multiple_MarkAddDamage",
                             "Multiple_ClearAllDebuff",
                             "Single_ConReflectDamage",
                             "Multiple_ConReflectDamage"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), name), kinds.end()) << name;
}

}  // namespace
}  // namespace combattest
