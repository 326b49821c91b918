/*
 * Builds battles from an episode bundle and checks the state they start in, then how posted
 * commands, saved settings, the chosen language and enemy hits change it. Many cases go through
 * Build, which returns a battle the fixture keeps; others fill Inputs themselves and call Create
 * to reach the skill table, the texts or the refusal text. Post merely queues a command, so its
 * effect is checked after Step or Advance has run. Settings and language files are read while a
 * battle is built, so they have to be on disk first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BattleFixture.h"
#include "engine/platform/Application.h"

namespace combattest {
namespace {

// EXPECT_EQ compares floats exactly, so a result has to round to the very float of the literal: 38
// must give 4.3691, not a neighbour with more decimals. Speed 0 gives 5, and 100 and 150 both give
// 2.5, so more speed no longer shortens the time from 100 to 150.
TEST(CalculateASPD, FourDecimalsTiesToEven) {
    struct Case {
        float speed, seconds;
    } cases[] = {{0, 5}, {38, 4.3691f}, {50, 4}, {100, 2.5f}, {150, 2.5f}};
    for (const Case& c : cases)
        EXPECT_EQ(BattleStory_BattleManager::CalculateASPD(c.speed), c.seconds) << c.speed;
}

// The status is not simply the skill id with an A added: E0027 maps to E0026A and E0034 to E0032A.
// An unknown id, the empty id and an id that is already a status all give an empty string.
TEST(IfExistConstSkillEffect, MapsSkillsToTheirLastingStatus) {
    struct Case {
        const char* skill;
        const char* status;
    } cases[] = {{"E0005", "E0005A"},
                 {"E0027", "E0026A"},
                 {"E0034", "E0032A"},
                 {"E0042", "E0041A"},
                 {"E0001", ""},
                 {"E9999", ""},
                 {"", ""},
                 {"E0005A", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(BattleStory_BattleManager::IfExistConstSkillEffect(c.skill), c.status);
}

// Empty subclass that gives these cases a suite name of their own; gtest makes a new fixture
// object for each case.
class Setup : public BattleFixture {};

TEST_F(Setup, FillsEnemiesAndCards) {
    Episode_JsonBundle e = SampleEpisode();
    // Pawn takes ID, HP, attack cooldown and speed. HP 100.8 is cut to 100, and the cooldown of 0
    // is replaced by the time for speed 50, which is 4.
    e.Monster[0][0] = Pawn(101, 100.8f, 0, 50);
    e.Monster[0][1] = Pawn(201, 80, 3.7f, 50);
    // The 5 sits where a status keeps its running effect. A status that arrives with the episode
    // has none, so it must come out as kNoEffect.
    e.Monster[0][1].Status = {{"E0038A", 1, 2, 5}};
    // Three entries for four cards: 101 and 201 have templates, 404 has none, and the last card
    // gets no entry.
    e.Pet = {Pawn(101, 120, 0), Pawn(201, 90, 3.7f), Pawn(404, 70)};
    e.Pet[0].IDSkill = "E0032";
    BattleStory_BattleManager& b = Build(e);

    const auto& wave0 = b._enemyBattleInfo._enemyBattleData[0];
    EXPECT_EQ(wave0[0].MaxHP, 100);
    EXPECT_FLOAT_EQ(wave0[0].ATKCD, 4);  // worked out from the speed
    // Cooling follows the cooldown in the episode, not ATKCD: this enemy came with 0 and is ready
    // although ATKCD is 4, while the next came with 3.7 and cools.
    EXPECT_FALSE(wave0[0].IsCD_Normal);
    EXPECT_FLOAT_EQ(wave0[1].ATKCD, 3);  // the whole part
    EXPECT_TRUE(wave0[1].IsCD_Normal);
    ASSERT_EQ(wave0[1].Status.size(), 1u);
    EXPECT_EQ(wave0[1].Status[0].BuffBelongs, Buff::kNoEffect);
    EXPECT_EQ(wave0[0].Skill_Sound, "sound/skill101");
    EXPECT_FLOAT_EQ(b._enemyBattleInfo.PowerValue, 1);
    EXPECT_EQ(b._enemyBattleInfo.Background, (std::vector<std::string>{"bg/wave0", "bg/level"}));

    const auto& cards = b._petBattleInfo._petBattleData;
    ASSERT_EQ(cards.size(), 4u);
    // Ready at 0: not cooling, both buttons as the release rule leaves them (pool 2 < cost 3).
    EXPECT_FLOAT_EQ(cards[0].ATKCD, 0);
    EXPECT_FALSE(cards[0].IsCD_Normal);
    EXPECT_TRUE(cards[0].PetIconBtn);
    EXPECT_FALSE(cards[0].SkillBtn);
    EXPECT_EQ(cards[0].IDConstSkill, "E0032A");
    EXPECT_EQ(cards[0].Level, 3);
    EXPECT_FLOAT_EQ(cards[1].ATKCD, 3);
    EXPECT_TRUE(cards[1].IsCD_Normal);
    EXPECT_FALSE(cards[1].PetIconBtn);
    // No template: an empty card, fallen at HP 0 with its buttons held.
    EXPECT_EQ(cards[2].ID, -1);
    EXPECT_TRUE(cards[2].IsDead);
    EXPECT_EQ(cards[2].HP, 0);
    EXPECT_FALSE(cards[2].PetIconBtn);
    EXPECT_FALSE(cards[2].SkillBtn);
    // A card without a Pet entry is an empty card too.
    EXPECT_EQ(cards[3].ID, -1);
    EXPECT_TRUE(cards[3].IsDead);
    EXPECT_FALSE(cards[3].PetIconBtn);
    // The gauge shows the share of a full pool of 10, so 2 / 10 = 0.2.
    EXPECT_FLOAT_EQ(b._petBattleInfo.PetPowerFill.fill(), 0.2f);
    EXPECT_EQ(b.ATPSort, -1);
    EXPECT_TRUE(b.PlayerAttackSortList.empty());
    EXPECT_TRUE(b._isBattleInitialDone);
}

TEST_F(Setup, EmptyCardTakesNoPartInTheTick) {
    Episode_JsonBundle e = SampleEpisode();
    e.PlayerPower = 10;
    e.Pet = {Pawn(101, 120), Pawn(404, 70, 3)};
    // With a cost of 0 and a pool of 10, lack of power cannot be what holds the skill button, so a
    // false SkillBtn must come from the card being empty.
    e.Pet[1].SkillCost = 0;
    BattleStory_BattleManager& b = Build(e, Clips(0, 0));
    int taps = 0;
    b.playerAttackAction = [&](int) { ++taps; };
    b.playerSkillAction = [&](const std::string&, int) { ++taps; };
    b.Post({BattleCommand::Kind::Start});
    Step(10);
    // Stops here unless the battle is running; otherwise an idle card below would say nothing
    // about the tick.
    ASSERT_TRUE(b.IsPlaying);
    const PetBattleData& empty = b._petBattleInfo._petBattleData[1];
    EXPECT_FALSE(empty.SkillBtn);
    EXPECT_EQ(empty.skillFrameState, PetBattleData::kSkillFrameIdle);
    b.Post({BattleCommand::Kind::TapIcon, 1});
    b.Post({BattleCommand::Kind::TapSkill, 1});
    Step();
    EXPECT_EQ(taps, 0);
}

TEST_F(Setup, SkillTableFillsEffectDataList) {
    BattleStory_BattleManager::Inputs in;
    in.episode = SampleEpisode();
    in.tables = tables.get();
    in.skillTable = {{"E0026", SkillType::Multiple_Sleep, {2}}, {"E0001", SkillType::Single_Damage, {120}}};
    auto built = BattleStory_BattleManager::Create(std::move(in));
    ASSERT_TRUE(built.battle);
    const auto& list = built.battle->EffectDataList;
    ASSERT_EQ(list.size(), 2u);
    // at() throws for an absent id, so a lost row fails the case instead of passing as a default
    // entry.
    EXPECT_EQ(list.at("E0026").skillType, SkillType::Multiple_Sleep);
    EXPECT_EQ(list.at("E0001").values, std::vector<float>{120});
    // The status lists reach beyond the two rows passed in: E0005A is expected although the table
    // has no E0005.
    EXPECT_EQ(built.battle->DebuffList,
              (std::vector<std::string>{"E0005A", "E0026A", "E0028A", "E0030A", "E0038A"}));
    EXPECT_EQ(built.battle->BuffList, (std::vector<std::string>{"E0032A", "E0036A", "E0041A", "E0042A"}));
}

// Binary mode keeps line ends as written, so callers can compare byte for byte. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Setup, SavedSettingsBothOn) {
    // An ofstream does not create folders and would fail silently here, so the folder has to exist
    // first.
    std::filesystem::create_directories(std::filesystem::path(SettingsPath()).parent_path());
    const std::string line = "{\"IsAutoBattle\":true,\"IsSpeedUp\":true}\n";
    // The temporary stream closes at the end of this statement, which puts the line on disk before
    // Build reads it.
    std::ofstream(SettingsPath(), std::ios::binary) << line;
    BattleStory_BattleManager& b = Build(SampleEpisode());
    EXPECT_TRUE(b.IsAuto);
    EXPECT_TRUE(b.IsBattleSpeedUp);
    // The factor in use is 1.6, while the label beside it reads 2.
    EXPECT_FLOAT_EQ(b.SpeedRate, 1.6f);
    EXPECT_EQ(b._petBattleInfo.SpeedRateText, "2");
    EXPECT_EQ(ReadAll(SettingsPath()), line);
}

TEST_F(Setup, NoSettingsFileLeavesBothOffAndWritesNothing) {
    BattleStory_BattleManager& b = Build(SampleEpisode());
    EXPECT_FALSE(b.IsAuto);
    EXPECT_FALSE(b.IsBattleSpeedUp);
    EXPECT_FLOAT_EQ(b.SpeedRate, 1);
    // Building with the defaults saves nothing; it is a toggle that writes the file, as the next
    // case shows.
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(Setup, TogglesSaveAndSpeedUpComesBack) {
    BattleStory_BattleManager& b = Build(SampleEpisode());
    b.Post({BattleCommand::Kind::SpeedUp});
    Step();
    EXPECT_FLOAT_EQ(b.SpeedRate, 1.6f);
    EXPECT_EQ(ReadAll(SettingsPath()), "{\"IsAutoBattle\":false,\"IsSpeedUp\":true}\n");
    // Two commands wait for the same step. Both must be applied, and the saved file must hold the
    // outcome of both.
    b.Post({BattleCommand::Kind::Auto});
    b.Post({BattleCommand::Kind::SpeedUp});
    Step();
    EXPECT_TRUE(b.IsAuto);
    EXPECT_FLOAT_EQ(b.SpeedRate, 1);
    EXPECT_EQ(ReadAll(SettingsPath()), "{\"IsAutoBattle\":true,\"IsSpeedUp\":false}\n");
    // The tolerance leaves room for a rounding remainder after the speeds went up by 1.6 and came
    // back.
    EXPECT_NEAR(b.animatorSpeed, 1, 1e-6);
    EXPECT_NEAR(b.skillParticleSpeed, 1, 1e-6);
}

TEST_F(Setup, SampleContentBuilds) {
    std::ifstream episodeFile(engine::Application::ContentFile("combat/episode_sample.json"));
    std::stringstream text;
    text << episodeFile.rdbuf();
    auto episode = Episode_JsonBundle::FromJson(text.str());
    ASSERT_TRUE(episode);
    std::ifstream clipFile(engine::Application::ContentFile("combat/clips.json"));
    std::stringstream clipText;
    clipText << clipFile.rdbuf();
    AnimatorClips clips;
    ASSERT_TRUE(clips.Load(clipText.str()));
    EXPECT_TRUE(clips.Length("BattleStartAnim", "Anim_DoorOpen"));
    // This has to run before Create, which checks the episode's IDs against these tables.
    ASSERT_TRUE(tables->LoadContent(engine::Application::ContentFile("tables")));
    BattleStory_BattleManager::Inputs in;
    in.episode = *episode;
    in.tables = tables.get();
    in.clips = clips;
    auto built = BattleStory_BattleManager::Create(std::move(in));
    EXPECT_TRUE(built.battle) << built.refusal;
}

}  // namespace
}  // namespace combattest

namespace combattest {
namespace {

class Commands : public BattleFixture {};

TEST_F(Commands, CardButtonRules) {
    struct Case {
        const char* name;
        BattleCommand::Kind tap;
        bool cooling, circling, held;
        float pool;
        bool reaches;
    } cases[] = {
        {"icon", BattleCommand::Kind::TapIcon, false, false, false, 0, true},
        {"icon while cooling", BattleCommand::Kind::TapIcon, true, false, false, 0, false},
        {"icon while circling", BattleCommand::Kind::TapIcon, false, true, false, 0, false},
        {"icon held", BattleCommand::Kind::TapIcon, false, false, true, 0, false},
        {"skill", BattleCommand::Kind::TapSkill, false, false, false, 5, true},
        {"skill short of power", BattleCommand::Kind::TapSkill, false, false, false, 2, false},
        {"skill while cooling", BattleCommand::Kind::TapSkill, true, false, false, 5, false},
        {"skill while circling", BattleCommand::Kind::TapSkill, false, true, false, 5, false},
    };
    // Every row gets a fresh battle, so a tap or a cooldown from one row cannot affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleStory_BattleManager& b = Build(SampleEpisode());
        std::vector<std::string> reached;
        b.playerAttackAction = [&](int slot) { reached.push_back("attack " + std::to_string(slot)); };
        b.playerSkillAction = [&](const std::string& id, int slot) {
            reached.push_back(id + " " + std::to_string(slot));
        };
        PetBattleData& pet = b._petBattleInfo._petBattleData[1];
        b._petBattleInfo.PowerValue = c.pool;
        // The flags are set independently of each other. A cooling or circling card has its
        // buttons on when the tap is posted, so those rows show that the cooldown or the circling
        // itself blocks the tap, not a held button.
        pet.SetIconButton(!c.held);
        pet.SetSkillButton(!c.held);
        pet.IsCD_Normal = c.cooling;
        b._isCircling = c.circling;
        b.Post({c.tap, 1});
        Step();
        std::vector<std::string> expected;
        if (c.reaches) expected.push_back(c.tap == BattleCommand::Kind::TapIcon ? "attack 1" : "E0001 1");
        EXPECT_EQ(reached, expected);
        // The callbacks hold a reference to reached, which dies at the end of this pass, so the
        // battle goes first.
        battle.reset();
    }
}

TEST_F(Commands, QueueAndStepHaveLimits) {
    BattleStory_BattleManager& b = Build(SampleEpisode());
    for (size_t i = 0; i < BattleStory_BattleManager::kMaxQueuedCommands; ++i)
        ASSERT_TRUE(b.Post({BattleCommand::Kind::Pause}));
    // The queue is full, so Post must refuse. Had it taken this one as well, the number of flips
    // would be odd and IsPause would end up true.
    EXPECT_FALSE(b.Post({BattleCommand::Kind::Pause}));
    b.Advance(kFrame);
    EXPECT_FALSE(b.IsPause);  // an even number of flips
    struct Case {
        float dt;
        double advances;
    } cases[] = {{std::nanf(""), 0}, {-1, 0}, {10, BattleStory_BattleManager::kMaxStepSeconds}, {0.1f, 0.1f}};
    // NaN and negative times move the clock by nothing, 10 seconds are cut to kMaxStepSeconds, and
    // 0.1 passes whole.
    for (const Case& c : cases) {
        double before = b.realSeconds();
        b.Advance(c.dt);
        EXPECT_NEAR(b.realSeconds() - before, c.advances, 1e-6) << c.dt;
    }
}

}  // namespace
}  // namespace combattest

namespace combattest {
namespace {

class Texts : public BattleFixture {};

// A saved, non-empty choice takes the texts from the lookup function. With no file or an empty
// choice the built-in English stays, even though the lookup has a text for Confirm.
TEST_F(Texts, ButtonTextsFollowTheSavedLanguage) {
    struct Case {
        const char* name;
        const char* saved;  // nullptr: no file
        const char* confirm;
        const char* cancel;
    } cases[] = {
        {"no file", nullptr, "Confirm", "Cancel"},
        {"English chosen", "{\"userLang\":\"0\"}", "確認", "Cancel"},
        {"empty choice", "{\"userLang\":\"\"}", "Confirm", "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path =
            dataDir() + "/persistent/" + BattleStory_BattleManager::kSettingsFolder + "/userLang.json";
        // Clears what the previous row saved; remove does not fail when there is no file.
        std::filesystem::remove(path);
        if (c.saved != nullptr) {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path) << c.saved << "\n";
        }
        BattleStory_BattleManager::Inputs in;
        in.episode = SampleEpisode();
        in.tables = tables.get();
        // The table lacks "Cacnel": an empty text keeps the English one.
        in.text = [](const std::string& key) {
            return key == "Confirm" ? std::string("確認") : std::string();
        };
        auto built = BattleStory_BattleManager::Create(std::move(in));
        ASSERT_TRUE(built.battle);
        EXPECT_EQ(built.battle->strbtnConfirm, c.confirm);
        EXPECT_EQ(built.battle->strbtnCacnel, c.cancel);
    }
}

TEST(EnemyHpTween, OnlyTheFirstHitOfARangeAttackMovesTheBar) {
    RecordingSink sink;
    EnemyBattleInfo info;
    info.sink = &sink;
    info._enemyBattleData = {std::vector<EnemyBattleData>(2)};
    for (auto& e : info._enemyBattleData[0]) e.MaxHP = e.HP = 100;
    // The hits change HP first, to 50 and 80; DoHpValueTween then shows what they did.
    info._enemyBattleData[0][0].DoHPValue(-50);
    info._enemyBattleData[0][1].DoHPValue(-20);
    info.DoHpValueTween(0, 0, true, -1);
    info.DoHpValueTween(0, 1, true, -1);
    // The bar stays at the first enemy's 50 / 100. The second enemy of the range attack adds a
    // damage number but no gauge event.
    EXPECT_FLOAT_EQ(info.EnemyHPFill.fill(), 0.5f);
    EXPECT_EQ(sink.Count(BattleEvent::Kind::Gauge, "EnemyHPFill"), 1);
    EXPECT_EQ(sink.Count(BattleEvent::Kind::Number, "DamageText"), 2);
    // A single hit afterwards moves it again; a dead enemy shows nothing.
    info.DoHpValueTween(0, 1, false, -1);
    // Now the bar follows the second enemy: 80 / 100 = 0.8.
    EXPECT_FLOAT_EQ(info.EnemyHPFill.fill(), 0.8f);
    info._enemyBattleData[0][0].IsDead = true;
    // The count is taken before both calls, so a single event from the dead enemy or the wave out
    // of range would show.
    size_t seen = sink.events.size();
    info.DoHpValueTween(0, 0, false, -1);
    info.DoHpValueTween(3, 0, false, -1);  // no such wave
    EXPECT_EQ(sink.events.size(), seen);
}

}  // namespace
}  // namespace combattest
