// A story level against the local game server's own answers: a guest's role enters the lobby, a
// level is registered for its team as the combat pages' start would, and the battle scene fetches
// the episode, fights it (by taps on the cards or by automatic play), reports the end state, settles
// the level and shows its pages; every way out leaves a code for the combat pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "combat/BattleStory_BattleManager.h"
#include "combat/CombatChapterResult_JsonBundle.h"
#include "combat/SceneManager_BattleStory.h"
#include "data/records/StoryType.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBasePlayer.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/DateTime.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiRenderer.h"
#include "engine/standins/Animator.h"
#include "engine/standins/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "gameserver/EpisodeHandlers.h"
#include "gameserver/WorldDatabase.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "shell/widgets/RowCacheScrollList.h"

namespace {

using Json = nlohmann::json;
using Manager = Quorvale::Battle::SceneManager_BattleStory;

// Level rows of the client's tables: chapter 0 level 1 and chapter 100 level 2 fight only; chapter 100
// level 2 is the last of its chapter.
struct Level {
    int chapter;
    int level;
};
constexpr Level kFirstOfChapter{0, 1};
constexpr Level kLastOfChapter{100, 2};
// Paid as item 1048, which the client adds to the player's Coin.
constexpr int kCoinReward = 250;
// Enough for two levels in the level-up test: 80 + 120 = 200 experience takes the role from 7 to
// 9.
constexpr int kExp = 120;
// Paid once per level gained, so a rise of two levels brings 200.
constexpr int kLevelUpCoins = 100;

// One enemy in the server's episode format. The ID names a pet template in the client's tables, so
// an unknown one makes the episode unplayable. Tests vary strength through HP and attack, and
// atkType changes whom the enemy picks; speed, skill and floor are the same for all.
Json Pawn(int id, int hp, int attack, int atkType = 1) {
    return {{"ID", id},
            {"HP", hp},
            {"Attack", attack},
            {"Speed", 10},
            {"AttackCD", 0},
            {"AtkType", atkType},
            {"Floor", "floor/grass"},
            {"IDSkill", "E0001"},
            {"SkillTargetType", 0},
            {"SkillCost", 3},
            {"Boss", false}};
}

// Levels of every story type in the client's tables.
struct TypedLevel {
    StoryType type;
    Level level;
};
// One level per story type. The step test looks its level up here by type, and Episodes makes a
// server record for it. The pairs have to agree with the client's tables: apart from StoryOnly,
// the server record says nothing about the story type.
constexpr TypedLevel kTypedLevels[] = {{StoryType::OnlyStory, {1, 3}},
                                       {StoryType::Before, {100, 1}},
                                       {StoryType::After, {0, 3}},
                                       {StoryType::Both, {0, 2}},
                                       {StoryType::OnlyFight, {0, 1}}};

// The server's levels for these tests: each a wave of one enemy of the given strength (or the wave
// given), pet 101 casting `petSkill`.
Json Episodes(const Json& enemy,
              const Json& petSkill = {{"IDSkill", "E0001"}, {"SkillTargetType", 0}, {"SkillCost", 3}}) {
    // A single pawn is wrapped into an array, so one enemy and a list of enemies end up as the
    // same shape, one wave.
    Json wave = enemy.is_array() ? enemy : Json::array({enemy});
    Json levels = Json::array();
    for (const TypedLevel& t : kTypedLevels) {
        Level l = t.level;
        // Chapter 0 level 1 is also a typed level, but it is added below with its rewards. Without
        // this skip the server would get two records for it.
        if (l.chapter == kFirstOfChapter.chapter && l.level == kFirstOfChapter.level) continue;
        // These records carry no experience and no items, so winning them does not add a level-up
        // to what a test has to handle.
        levels.push_back({{"Chapter", l.chapter},
                          {"Level", l.level},
                          {"StoryOnly", t.type == StoryType::OnlyStory},
                          {"PlayerPower", 2},
                          {"EnemyPower", 1},
                          {"Exp", 0},
                          {"FastSeconds", 3600},
                          {"Monster", Json::array({wave})},
                          {"BBG", Json::array({"battle/bg_1"})}});
    }
    // The two fight-only levels pay: 120 experience and 250 of item 1048. With the four records
    // above this makes six levels.
    for (Level l : {kFirstOfChapter, kLastOfChapter})
        levels.push_back({{"Chapter", l.chapter},
                          {"Level", l.level},
                          {"PlayerPower", 2},
                          {"EnemyPower", 1},
                          {"Exp", kExp},
                          {"FastSeconds", 3600},
                          {"Monster", Json::array({wave})},
                          {"BBG", Json::array({"battle/bg_1"})},
                          {"Items", Json::array({{{"ID", 1048}, {"Quantity", kCoinReward}}})}});
    // The pet's ID is put on a copy, so callers pass just the skill, its target type and its cost.
    Json skill = petSkill;
    skill["PetID"] = 101;
    return {{"PetSkills", Json::array({skill})},
            {"LevelUp",
             {{"Items",
               Json::array({{{"ID", 1048}, {"Quantity", kLevelUpCoins}}, {{"ID", 1101}, {"Quantity", 1}}})}}},
            {"Levels", levels}};
}

class BattleStoryFlowTest : public qvtest::LobbyFlowFixture {
protected:
    // The server's calendar and the day passed to SeenNewsOn name the same day; change them
    // together. This belongs in the constructor because SetUp already walks into the lobby.
    BattleStoryFlowTest() {
        server().patchState({{"calendarDate", "2025-02-06"}});
        SeenNewsOn(engine::DateTime{2025, 2, 6});
    }

    // Ends in the lobby with its replies in, which is where EnterBattle starts from. Each step
    // needs the one before it, so a fatal failure in any of them ends the set-up.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection("e2e-battle"));
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        ASSERT_TRUE(server().withWorld([&](qvtools::WorldDatabase& db) {
            // The first row is taken without a filter, which relies on the server holding just the
            // role made for this guest. Without a row, role stays 0 and the check below stops the
            // test.
            auto q = db.prepare("SELECT id FROM roles");
            if (q.step() == qvtools::WorldDatabase::Statement::Step::Row) role = q.integer(0);
        }));
        ASSERT_GT(role, 0);
    }

    // Changes the server's database behind the client's back; records the client has already
    // fetched keep their old values. Reaching the database and running the statement are checked
    // apart, so a failure shows which of the two went wrong.
    void Sql(const std::string& sql) {
        bool ran = false;
        ASSERT_TRUE(server().withWorld([&](qvtools::WorldDatabase& db) { ran = db.prepare(sql).run(); }));
        ASSERT_TRUE(ran) << sql;
    }

    // The combat pages' start: the level registered for team 0, then the battle scene with its episode.
    void EnterBattle(Level level, const Json& enemy, const std::function<void()>& beforeEpisode = {},
                     const Json& episodes = {}) {
        // Given episodes win over the enemy, which is then unused; a caller that passes them can
        // leave the enemy null.
        server().patchState({{"episodes", episodes.is_null() ? Episodes(enemy) : episodes}});
        bool registered = false;
        ASSERT_TRUE(server().withWorld([&](qvtools::WorldDatabase& db) {
            registered = qvtools::EpisodeHandlers::Register(db, role, level.chapter, level.level, 0);
        }));
        ASSERT_TRUE(registered);
        // From here on the request list and the popups belong to this battle, which is what lets
        // BattleRequests compare whole sequences.
        server().clearRequests();
        popups.clear();
        GameLoop::Instance()->ScenceTransform("BattleStory");
        // The episode is held until the scene has been set up as the case wants.
        if (beforeEpisode) server().hang("GET", "/home/episode");
        ASSERT_TRUE(StepUntilScene("04.SceneBattle"));
        if (beforeEpisode) {
            // The request goes out as the client steps, so step until the server holds it.
            ASSERT_TRUE(stepUntil([&] { return server().hungCount() >= 1; }, 600));
            beforeEpisode();
            // The rule is lifted before the held request is let go, so that a request made after
            // the release is not held as well.
            server().clearRoute("GET", "/home/episode");
            server().releaseHung();
        }
        // The scene manager exists before its battle does: battle() stays null until a playable
        // episode has arrived. After this wait tests can use manager()->battle() freely. The tests
        // of failed episodes do not come through here, since the wait would run out for them.
        ASSERT_TRUE(stepUntil([&] { return manager() != nullptr && manager()->battle() != nullptr; }, 600));
    }

    Manager* manager() { return world().FindFirstComponent<Manager>(); }

    // A missing group gives -1, which is neither shown nor hidden: waits for 1 go on and checks
    // for exactly 0 fail. Waits for "<= 0" take it as closed, so a page that has become inactive
    // also ends them.
    float Alpha(const std::string& path) {
        auto* g = driver->Get<engine::CanvasGroup>(path);
        return g != nullptr ? g->alpha() : -1.f;
    }
    std::string Text(const std::string& path) {
        auto* l = driver->Get<engine::Label>(path);
        return l != nullptr ? l->text : "<none>";
    }

    // Taps every card that takes a tap, skill first, until the battle has an outcome.
    void FightByTaps(int maxFrames = 6000) {
        // Makes at most one press per step and waits while the driver is still busy with the last
        // one. After each press the search starts again at card 0, because the press may have
        // changed which buttons can be used. The outcome is looked at first, so no card is tapped
        // once the battle is decided.
        ASSERT_TRUE(stepUntil(
            [&] {
                if (manager()->battle()->HasResult()) return true;
                if (driver->busy()) return false;
                for (int i = 0; i < 4; ++i) {
                    std::string card = "BattleCanvas/PetCards/PetCard_" + std::to_string(i);
                    for (std::string b : {card + "/SkillGroup/SkillBtn", card + "/IconGroup/PetIconBtn"}) {
                        auto* button = driver->Get<engine::Button>(b);
                        if (button != nullptr && button->interactable) {
                            driver->Press(b);
                            return false;
                        }
                    }
                }
                return false;
            },
            maxFrames));
    }

    void AwaitSuccessPage() {
        // The popup count in the message hints at why the page did not come: a failed request ends
        // in a popup instead.
        ASSERT_TRUE(stepUntil([&] { return Alpha("ResultCanvas/SuccessFrame") >= 1.f; }, 6000))
            << PopupNames().size();
    }
    // The success page, with a level-up page over it closed.
    void AwaitSuccessPageClear() {
        ASSERT_NO_FATAL_FAILURE(AwaitSuccessPage());
        // The level-up page lies over the buttons of the success page, so a test that wants to
        // press one of those closes it first. Without a level-up this does nothing.
        if (Alpha("ResultCanvas/LevelUpFrame") > 0.f) {
            ASSERT_NO_FATAL_FAILURE(Press("ResultCanvas/LevelUpFrame/LevelUpContent/ConfirmBtn"));
            ASSERT_TRUE(stepUntil([&] { return Alpha("ResultCanvas/LevelUpFrame") <= 0.f; }, 60));
        }
    }
    void AwaitFailPage() {
        ASSERT_TRUE(stepUntil([&] { return Alpha("ResultCanvas/FailFrame") >= 1.f; }, 6000));
    }

    // The battle's requests, "METHOD path" in order, with their bodies.
    std::vector<std::string> BattleRequests(std::vector<std::string>* bodiesOut = nullptr) {
        // Other traffic of the client is left out, so tests can compare the exact order of
        // loading, reporting and settling. Bodies are appended in step with the returned names:
        // index 1 of one belongs to index 1 of the other.
        std::vector<std::string> out;
        for (const auto& r : server().requests()) {
            if (r.path != "/home/episode" && r.path != "/home/chapter") continue;
            if (r.method == "GET" && r.path == "/home/chapter") continue;  // the lobby's chapter list
            out.push_back(r.method + " " + r.path);
            if (bodiesOut) bodiesOut->push_back(r.body);
        }
        return out;
    }

    // Leaves by the button and returns the code the combat pages get.
    int LeaveBy(const std::string& path) {
        // A function with a result cannot use ASSERT, so a scene that does not change is recorded
        // as a failure and the code is still returned. Every battle left this way ends in the
        // lobby, from where EnterBattle can be called again in the same test.
        Press(path);
        EXPECT_TRUE(StepUntilScene("03.SceneMainLobby"));
        return Quorvale::DataBaseManager::Instance->CombatStateCode;
    }

    // The role's row ID in the server's database, used to register levels and to address its rows.
    int64_t role = 0;
};

TEST_F(BattleStoryFlowTest, AWonBattleReportsItsEndSettlesAndShowsStarsCoinsAndTheLevelUp) {
    // Level 7 with 80 of 100 experience: the level's 120 lift the role to 9. Pet 2 has one HP and
    // the enemy goes for the weakest, so "no pet falls" is missed.
    Sql("UPDATE roles SET level = 7, exp = 80 WHERE id = " + std::to_string(role));
    Sql("UPDATE lobby_pets SET max_hp = 1 WHERE uuid = 2 AND role_id = " + std::to_string(role));
    auto player = Quorvale::Infoinspector::GetCurrentPlayer();
    ASSERT_TRUE(player);
    // The statement above changed the server alone. The client fetched its player earlier, and the
    // level-up page takes its starting level from that record.
    player->Level = 7;
    int coins = player->Coin;
    // Attack type 3 goes for the weakest, so the pet with one HP falls, while 60 HP and an attack
    // of 5 leave the battle to the team.
    ASSERT_NO_FATAL_FAILURE(EnterBattle(kFirstOfChapter, Pawn(102, 60, 5, 3)));
    stepSeconds(0.6);
    EXPECT_EQ(Alpha("SceneOverlay/Overlay"), 0.f) << "the overlay goes once the episode is in";
    std::string battleDump = driver->Dump();
    for (const char* shown : {"HPText", "PetPowerText", "EnemyHPText", "60/60"})
        EXPECT_NE(battleDump.find(shown), std::string::npos) << shown;
    // Renders the current screen off-screen and returns its pixels. The two shots are compared for
    // being different and not against a stored picture, so a change of layout does not break the
    // test.
    auto shot = [&] {
        engine::RenderTexture target(540, 960, 24);
        EXPECT_TRUE(engine::UiRenderer::RenderScreen(world(), target));
        return target.ReadRgba().pixels;
    };
    auto battleShot = shot();
    ASSERT_NO_FATAL_FAILURE(Press("BattleCanvas/PetHud/AutoButton"));
    ASSERT_NO_FATAL_FAILURE(AwaitSuccessPage());
    std::string resultDump = driver->Dump();
    for (const std::string& shown : {std::string("Victory"), std::to_string(kExp), std::string("Next")})
        EXPECT_NE(resultDump.find(shown), std::string::npos) << shown;
    EXPECT_NE(shot(), battleShot) << "the shot shows the result page";

    std::vector<std::string> bodies;
    // The order is the battle's contract with the server: fetch the episode, report the end state,
    // then settle the level.
    EXPECT_EQ(BattleRequests(&bodies),
              (std::vector<std::string>{"GET /home/episode", "POST /home/episode", "PUT /home/chapter"}));
    ASSERT_EQ(bodies.size(), 3u);
    // The end state carries what is left of both sides: the enemy at 0 HP and the second pet, the
    // one lowered to one HP, at 0 as well.
    Json end = Json::parse(bodies[1]);
    EXPECT_EQ(end["Chapter"], 0);
    EXPECT_EQ(end["Monster"][0][0]["HP"], 0);
    EXPECT_TRUE(end["BBG"].is_null());
    EXPECT_EQ(end["Pet"][1]["HP"], 0) << "the weak pet fell";
    EXPECT_EQ(bodies[2], R"({"Type":"2"})");

    EXPECT_TRUE(driver->Find("ResultCanvas/SuccessFrame/VictoryTitle") != nullptr);
    EXPECT_EQ(driver->Find("ResultCanvas/SuccessFrame/CompleteTitle"), nullptr) << "inactive";
    // The player's coins have grown by the level's 250 here. The level-up page further down also
    // counts the two levels' 200 and so shows 450 more than at the start.
    EXPECT_EQ(player->Coin, coins + kCoinReward);
    EXPECT_EQ(Text("ResultCanvas/SuccessFrame/ExpText"), std::to_string(kExp));
    // The stars come in real time: one second, then one each half second.
    stepSeconds(2.6);
    // The middle star is the one for losing no pet, missed here on purpose. A missed star is
    // absent and its text is black; an earned one is present and its text has another colour.
    const bool want[] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        std::string star = "ResultCanvas/SuccessFrame/Star_" + std::to_string(i);
        EXPECT_EQ(driver->Find(star) != nullptr, want[i]) << star;
        auto* label = driver->Get<engine::Label>("ResultCanvas/SuccessFrame/AchText_" + std::to_string(i));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->color == engine::Color::black(), !want[i]) << i;
        EXPECT_FALSE(label->text.empty());
    }

    // The level-up page: 7 rolls to 9, one step per cycle, and the roll stops.
    EXPECT_EQ(Alpha("ResultCanvas/LevelUpFrame"), 1.f);
    EXPECT_EQ(Text("ResultCanvas/LevelUpFrame/LevelUpContent/OriginalLevelText"), "7");
    EXPECT_EQ(Text("ResultCanvas/LevelUpFrame/LevelUpContent/LevelImageText"), "9");
    auto* roll = driver->Get<engine::Animator>("ResultCanvas/LevelUpFrame/LevelUpContent/LevelImageText");
    ASSERT_NE(roll, nullptr);
    // "Play" drives the rolling of the number. It has to be off once 9 is reached, or the
    // animation would go on.
    EXPECT_FALSE(roll->GetBool("Play"));
    EXPECT_EQ(Text("ResultCanvas/LevelUpFrame/LevelUpContent/NewSilverCoinText"),
              std::to_string(coins + kCoinReward + 2 * kLevelUpCoins))
        << "two levels' coins";
    ASSERT_NO_FATAL_FAILURE(Press("ResultCanvas/LevelUpFrame/LevelUpContent/ConfirmBtn"));
    ASSERT_TRUE(stepUntil([&] { return Alpha("ResultCanvas/LevelUpFrame") <= 0.f; }, 60));

    // The server settled once: the role is level 9 and the next level is open.
    int64_t level = 0, unlocked = 0;
    // The server's own rows are read, since the client's pages could show the right numbers
    // without the server having stored them. If a query finds no row its value stays 0 and the
    // check below fails.
    server().withWorld([&](qvtools::WorldDatabase& db) {
        auto q = db.prepare("SELECT level FROM roles WHERE id = ?");
        q.bind(1, role);
        if (q.step() == qvtools::WorldDatabase::Statement::Step::Row) level = q.integer(0);
        auto u = db.prepare(
            "SELECT COUNT(*) FROM level_progress WHERE role_id = ? AND chapter = 100 AND level = 2");
        u.bind(1, role);
        if (u.step() == qvtools::WorldDatabase::Statement::Step::Row) unlocked = u.integer(0);
    });
    EXPECT_EQ(level, 9);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(LeaveBy("ResultCanvas/SuccessFrame/NextLevelBtn"), 1);
    // The hand-over still names the level just fought, as it does when leaving by the pause popup.
    // Code 1 is what tells the combat pages that the next level was asked for.
    EXPECT_EQ(Quorvale::DataBaseManager::Instance->IndexChapter, 0);
    EXPECT_EQ(Quorvale::DataBaseManager::Instance->IndexLevel, 1);
}

// Each button of the pages leaves with its code, after a battle won or lost by taps.
TEST_F(BattleStoryFlowTest, EachResultButtonLeavesWithItsCode) {
    struct Case {
        bool win;
        const char* button;
        int code;
    };
    // Again gives 2 and back gives 3, on the success page and the fail page alike; next gives 1
    // and leaving by the pause popup gives 0, as other tests here show.
    const Case cases[] = {{true, "ResultCanvas/SuccessFrame/WinAgainBtn", 2},
                          {true, "ResultCanvas/SuccessFrame/WinBackBtn", 3},
                          {false, "ResultCanvas/FailFrame/LoseAgainBtn", 2},
                          {false, "ResultCanvas/FailFrame/LoseBackBtn", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(
            EnterBattle(kFirstOfChapter, c.win ? Pawn(102, 30, 1) : Pawn(102, 100000, 1000)));
        ASSERT_NO_FATAL_FAILURE(FightByTaps());
        if (c.win) {
            ASSERT_NO_FATAL_FAILURE(AwaitSuccessPageClear());
        } else {
            ASSERT_NO_FATAL_FAILURE(AwaitFailPage());
            EXPECT_EQ(Text("ResultCanvas/FailFrame/HowToBeAGodText"),
                      "1.Upper your pet level.\n2.Edit your team for monster weakness.");
            EXPECT_EQ(Alpha("ResultCanvas/SuccessFrame"), 0.f);
        }
        std::vector<std::string> bodies;
        EXPECT_EQ(BattleRequests(&bodies),
                  (std::vector<std::string>{"GET /home/episode", "POST /home/episode", "PUT /home/chapter"}));
        // The comparison above does not stop the test, so the size is checked before index 2 is
        // read. A win settles with type "2", a loss with "4".
        if (bodies.size() == 3) {
            EXPECT_EQ(bodies[2], c.win ? R"({"Type":"2"})" : R"({"Type":"4"})");
        }
        EXPECT_EQ(LeaveBy(c.button), c.code);
    }
}

TEST_F(BattleStoryFlowTest, TheNextLevelButtonOnAChaptersLastLevelOnlyTellsSo) {
    ASSERT_NO_FATAL_FAILURE(EnterBattle(kLastOfChapter, Pawn(102, 30, 1)));
    ASSERT_NO_FATAL_FAILURE(Press("BattleCanvas/PetHud/AutoButton"));
    ASSERT_NO_FATAL_FAILURE(AwaitSuccessPageClear());
    // Sevens are markers: the codes the pages leave run from 0 to 3. If the code still reads 7
    // after the press, the button wrote nothing for the combat pages.
    Quorvale::DataBaseManager::Instance->SetTempInfoCombat(7, 7, 7);
    ASSERT_NO_FATAL_FAILURE(Press("ResultCanvas/SuccessFrame/NextLevelBtn"));
    stepFrames(30);
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back().name, "PopupError");
    EXPECT_NE(std::find(popups.back().texts.begin(), popups.back().texts.end(), "The last Level."),
              popups.back().texts.end());
    EXPECT_EQ(scene(), "04.SceneBattle");
    EXPECT_EQ(Quorvale::DataBaseManager::Instance->CombatStateCode, 7) << "no hand-over value changed";
}

TEST_F(BattleStoryFlowTest, PauseNoResumesTheBattleAndYesLeavesWithCodeZero) {
    // With 100000 HP and an attack of 1 neither side can win soon, so the battle is still running
    // at each press of the pause button.
    ASSERT_NO_FATAL_FAILURE(EnterBattle(kFirstOfChapter, Pawn(102, 100000, 1)));
    stepSeconds(2);
    ASSERT_NO_FATAL_FAILURE(Press("BattleCanvas/PauseButton"));
    ASSERT_TRUE(stepUntil([&] { return driver->Find("Popups/PopupConnection") != nullptr; }, 30));
    EXPECT_TRUE(manager()->battle()->View().isPause());
    ASSERT_FALSE(popups.empty());
    auto& texts = popups.back().texts;
    for (const char* t : {"Tip", "End the battle?", "Yes", "No"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    // Button1 is "No" and Button0 is "Yes". "No" closes the popup and has to lift the pause as
    // well, or the battle would stand still.
    ASSERT_NO_FATAL_FAILURE(Press("Popups/PopupConnection/Panel/Button1"));
    ASSERT_TRUE(stepUntil([&] { return driver->Find("Popups/PopupConnection") == nullptr; }, 30));
    EXPECT_FALSE(manager()->battle()->View().isPause());
    EXPECT_EQ(scene(), "04.SceneBattle");

    ASSERT_NO_FATAL_FAILURE(Press("BattleCanvas/PauseButton"));
    ASSERT_TRUE(stepUntil([&] { return driver->Find("Popups/PopupConnection") != nullptr; }, 30));
    // Leaving must write all three values. Without the markers, the 0 expected below could be a
    // leftover from before the battle.
    Quorvale::DataBaseManager::Instance->SetTempInfoCombat(7, 7, 7);
    EXPECT_EQ(LeaveBy("Popups/PopupConnection/Panel/Button0"), 0);
    EXPECT_EQ(Quorvale::DataBaseManager::Instance->IndexChapter, 0);
    EXPECT_EQ(Quorvale::DataBaseManager::Instance->IndexLevel, 1);
}

// The level's steps, as the scene ran them, for each story type, outcome and story skip. The test
// hands each story step back as the scenario's last call would.
TEST_F(BattleStoryFlowTest, EachStoryTypeRunsItsStepsInOrder) {
    struct Case {
        StoryType type;
        std::vector<std::string> won, lost;
    };
    // A story after the fight is told on a win alone, so a loss with After or Both goes from the
    // battle straight to the result. With Both, the second part is not a new story but the first
    // one resumed.
    const Case cases[] = {
        {StoryType::OnlyStory, {"story", "result"}, {}},
        {StoryType::Before, {"story", "battle", "result"}, {"story", "battle", "result"}},
        {StoryType::After, {"battle", "story", "result"}, {"battle", "result"}},
        {StoryType::Both, {"story", "battle", "resume", "result"}, {"story", "battle", "result"}},
        {StoryType::OnlyFight, {"battle", "result"}, {"battle", "result"}},
    };
    for (const Case& c : cases) {
        Level level{};
        for (const TypedLevel& t : kTypedLevels)
            if (t.type == c.type) level = t.level;
        for (bool win : {true, false}) {
            if (c.type == StoryType::OnlyStory && !win) continue;  // no battle to lose
            for (bool skip : {false, true}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (win ? " won" : " lost") +
                             (skip ? " skipping the story" : ""));
                std::vector<std::string> want;
                // Skipping drops "story" and "resume" and keeps the rest in order. Both, won and
                // skipped, leaves battle and result; OnlyStory leaves just the result.
                for (const std::string& step : win ? c.won : c.lost)
                    if (!skip || (step != "story" && step != "resume")) want.push_back(step);
                // The skip choice is set while the episode is held back, so it stands before the
                // scene gets the data it starts its steps with. An enemy of 1 HP makes a quick
                // win, one of 100000 HP and attack 1000 a sure loss.
                ASSERT_NO_FATAL_FAILURE(EnterBattle(level, win ? Pawn(102, 1, 1) : Pawn(102, 100000, 1000),
                                                    [&] { manager()->SetIsSkipStory(skip); }));
                std::vector<std::string> seen;
                int puts = 0;
                bool fought = false;
                ASSERT_TRUE(stepUntil(
                    [&] {
                        Manager* m = manager();
                        // A waiting story step has been counted already: _BS_sort points past it,
                        // so the running step is at _BS_sort - 1. BattleStoryAction then moves the
                        // level on, in place of the scenario, which would otherwise be waited for
                        // until the step limit.
                        if (m->storyStepWaits()) {
                            int step = m->BS_SortList[static_cast<size_t>(m->_BS_sort - 1)];
                            seen.push_back(step == Manager::kStepResume ? "resume" : "story");
                            EXPECT_FALSE(m->battleViewOn()) << "the battle view is off for the story";
                            m->BattleStoryAction();
                        }
                        // The view goes on playing for many frames, so the flag lets "battle" into
                        // the list once.
                        if (!fought && m->battle()->View().isPlaying()) {
                            fought = true;
                            seen.push_back("battle");
                            // Automatic play is a saved choice: an earlier case may have left it on.
                            if (!m->battle()->View().isAuto()) m->AutoBattle();
                        }
                        auto requests = BattleRequests();
                        // The result step is recognised by its request. Comparing with the count
                        // seen so far adds "result" once per request, so settling twice would show
                        // up as a second entry.
                        int n = static_cast<int>(
                            std::count(requests.begin(), requests.end(), "PUT /home/chapter"));
                        if (n > puts) {
                            puts = n;
                            seen.push_back("result");
                        }
                        return Alpha(win ? "ResultCanvas/SuccessFrame" : "ResultCanvas/FailFrame") >= 1.f;
                    },
                    6000));
                EXPECT_EQ(seen, want);
                if (win) {
                    // Find gives null for an inactive title, so these checks tell which of the two
                    // is on: "Complete" for a level without a fight, "Victory" for the others.
                    EXPECT_EQ(driver->Find("ResultCanvas/SuccessFrame/CompleteTitle") != nullptr,
                              c.type == StoryType::OnlyStory);
                    EXPECT_EQ(driver->Find("ResultCanvas/SuccessFrame/VictoryTitle") != nullptr,
                              c.type != StoryType::OnlyStory);
                }
                // A late call of the driver, past the last step, changes nothing.
                manager()->BattleStoryAction();
                // A few frames give a wrongly repeated settling time to be sent before the
                // requests are counted.
                stepFrames(5);
                auto requests = BattleRequests();
                EXPECT_EQ(std::count(requests.begin(), requests.end(), "PUT /home/chapter"), 1);
                if (win) {
                    // The fight-only level pays experience on each win, so its level-up page can
                    // lie over the button pressed next.
                    ASSERT_NO_FATAL_FAILURE(AwaitSuccessPageClear());
                }
                ASSERT_EQ(LeaveBy(win ? "ResultCanvas/SuccessFrame/WinBackBtn"
                                      : "ResultCanvas/FailFrame/LoseBackBtn"),
                          3);
            }
        }
    }
}

// Popups of the failures: each shows the error and leaves a way on.
TEST_F(BattleStoryFlowTest, AFailedEpisodeRequestKeepsTheSceneCoveredWithAWayBackToLogin) {
    // Set before the scene is entered, since the episode is requested as soon as the scene starts.
    // The popup follows the Level field: two values, as here, bring PopupConnection, while the "0"
    // of the refused end report brings PopupError.
    server().failWith("GET", "/home/episode", 500,
                      R"({"Code":"500","Err":"E-900","Title":"Tip","Memo":"episode down","Level":"3,2"})");
    // The level is registered by hand, since EnterBattle would wait for a battle that does not
    // come in this test.
    bool registered = false;
    server().withWorld([&](qvtools::WorldDatabase& db) {
        registered = qvtools::EpisodeHandlers::Register(db, role, 0, 1, 0);
    });
    ASSERT_TRUE(registered);
    popups.clear();
    GameLoop::Instance()->ScenceTransform("BattleStory");
    ASSERT_TRUE(StepUntilScene("04.SceneBattle"));
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
    // The popup alone does not prove the scene stays covered. A second more would let the overlay
    // fade if it were going to.
    stepSeconds(1);
    EXPECT_EQ(popups.back().name, "PopupConnection");
    EXPECT_NE(std::find(popups.back().texts.begin(), popups.back().texts.end(), "episode down"),
              popups.back().texts.end());
    EXPECT_EQ(Alpha("SceneOverlay/Overlay"), 1.f);
    EXPECT_EQ(manager()->battle(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Press("Popups/PopupConnection/Panel/Button0"));
    EXPECT_TRUE(StepUntilScene("01.SceneLogin")) << "the first action goes back to login";
}

TEST_F(BattleStoryFlowTest, AnEpisodeTheClientCannotPlayIsHandledAsAFailedRequest) {
    struct Case {
        const char* what;
        Level level;
        Json enemy;
    };
    // Chapter 40 has no level table; pet template 9999 does not exist.
    const Case cases[] = {{"no level row", {40, 1}, Pawn(102, 10, 1)},
                          {"no enemy template", kFirstOfChapter, Pawn(9999, 10, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json episodes = Episodes(c.enemy);
        // The server needs a record for chapter 40 to answer at all, so a copy of the first level
        // is added under that chapter. Both cases then get an ordinary reply, and it is the client
        // that cannot use it.
        episodes["Levels"].push_back(episodes["Levels"][0]);
        episodes["Levels"].back()["Chapter"] = 40;
        episodes["Levels"].back()["Level"] = 1;
        server().patchState({{"episodes", episodes}});
        server().withWorld([&](qvtools::WorldDatabase& db) {
            qvtools::EpisodeHandlers::Register(db, role, c.level.chapter, c.level.level, 0);
        });
        popups.clear();
        GameLoop::Instance()->ScenceTransform("BattleStory");
        ASSERT_TRUE(StepUntilScene("04.SceneBattle"));
        ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
        stepSeconds(1);
        EXPECT_EQ(manager()->battle(), nullptr);
        EXPECT_EQ(Alpha("SceneOverlay/Overlay"), 1.f);
        // The episode was fetched and nothing followed: no end state is reported and no level
        // settled for a battle that did not start.
        EXPECT_EQ(BattleRequests(), std::vector<std::string>{"GET /home/episode"});
        // The scene is left the way the popup offers: back to login, here by the shell directly.
        GameLoop::Instance()->ScenceTransform("MainLobby");
        ASSERT_TRUE(StepUntilScene("03.SceneMainLobby"));
        // The next case compares the whole request list, so the fetch of this one must not be in
        // it.
        server().clearRequests();
    }
}

TEST_F(BattleStoryFlowTest, AFailedEndStateReportLeavesTheBattleWithAPopupAndThePauseWayOut) {
    ASSERT_NO_FATAL_FAILURE(EnterBattle(kFirstOfChapter, Pawn(102, 1, 1)));
    // The rule is set after the battle has begun; it concerns the POST alone, so the episode was
    // fetched as usual.
    server().failWith("POST", "/home/episode", 409,
                      R"({"Code":"409","Err":"E-901","Title":"Tip","Memo":"end refused","Level":"0"})");
    ASSERT_NO_FATAL_FAILURE(Press("BattleCanvas/PetHud/AutoButton"));
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 3000));
    EXPECT_EQ(popups.back().name, "PopupError");
    EXPECT_NE(std::find(popups.back().texts.begin(), popups.back().texts.end(), "end refused"),
              popups.back().texts.end());
    // Two more seconds show that no settling request follows a refused report.
    stepSeconds(2);
    EXPECT_EQ(BattleRequests(), (std::vector<std::string>{"GET /home/episode", "POST /home/episode"}));
    // The battle view stays on, and with it the pause button, which is the way out used below.
    EXPECT_TRUE(manager()->battleViewOn());
    EXPECT_EQ(Alpha("ResultCanvas/SuccessFrame"), 0.f);
    ASSERT_NO_FATAL_FAILURE(Press("Popups/PopupError/Panel/Button0"));
    stepFrames(10);
    ASSERT_NO_FATAL_FAILURE(Press("BattleCanvas/PauseButton"));
    ASSERT_TRUE(stepUntil([&] { return driver->Find("Popups/PopupConnection") != nullptr; }, 30));
    EXPECT_EQ(LeaveBy("Popups/PopupConnection/Panel/Button0"), 0);
}

TEST_F(BattleStoryFlowTest, AFailedResultRequestShowsItsPopupAndNoPage) {
    ASSERT_NO_FATAL_FAILURE(EnterBattle(kFirstOfChapter, Pawn(102, 1, 1)));
    server().failWith("PUT", "/home/chapter", 500,
                      R"({"Code":"500","Err":"E-902","Title":"Tip","Memo":"no result","Level":"1,2"})");
    ASSERT_NO_FATAL_FAILURE(Press("BattleCanvas/PetHud/AutoButton"));
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 3000));
    stepSeconds(1);
    EXPECT_EQ(popups.back().name, "PopupConnection");
    EXPECT_NE(std::find(popups.back().texts.begin(), popups.back().texts.end(), "no result"),
              popups.back().texts.end());
    // Unlike after a refused end report, the battle view is already off when settling fails, and
    // neither page comes up. The popup is what leads on from here.
    EXPECT_FALSE(manager()->battleViewOn());
    EXPECT_EQ(Alpha("ResultCanvas/SuccessFrame"), 0.f);
    EXPECT_EQ(Alpha("ResultCanvas/FailFrame"), 0.f);
    ASSERT_NO_FATAL_FAILURE(Press("Popups/PopupConnection/Panel/Button0"));
    EXPECT_TRUE(StepUntilScene("01.SceneLogin"));
}

// Loaded effect bundles: the battle's effects are placed from them, one copy per anchor however
// many combatants use it; speed-up on and off again leaves every animator and effect at its speed.
TEST_F(BattleStoryFlowTest, EffectsShareACopyPerAnchorAndSpeedUpOnThenOffRestoresEverySpeed) {
    // Makes an in-memory bundle with one effect in it, described by text lines for looping,
    // duration and speed.
    auto effect = [](const std::string& id, bool loop) {
        return engine::AssetBundle::Create(
            "effect/fx_" + id, {{engine::AssetBundle::Kind::Effect, "FX_" + id,
                                 std::string("loop=") + (loop ? "1" : "0") + "\nduration=1\nspeed=1\n"}});
    };
    AssetBundleManager::BundleMap bundles{
        {"effect/fx_e0001", effect("e0001", false)},
        {"effect/fx_e0000", effect("e0000", false)},
        {"effect/no_effect", engine::AssetBundle::Create("effect/no_effect", {})},
        {"scene/scene4", engine::AssetBundle::Create("scene/scene4", {})}};
    // The manager gets a plain pointer to the local map, so the map has to outlive its use. It is
    // set before the battle is entered, because the effects are placed while the battle is set up,
    // and taken back right after.
    AssetBundleManager::instance()->_Assetbundle = &bundles;
    // Two enemies with the same skill, which shows on every pet card.
    ASSERT_NO_FATAL_FAILURE(
        EnterBattle(kFirstOfChapter, Json::array({Pawn(102, 500, 1), Pawn(103, 500, 1)})));
    AssetBundleManager::instance()->_Assetbundle = nullptr;
    for (int i = 0; i < 4; ++i) {
        auto* anchor = driver->Find("BattleCanvas/PetCards/PetCard_" + std::to_string(i) +
                                    "/PlayerSkillSub_" + std::to_string(i));
        ASSERT_NE(anchor, nullptr);
        // Both enemies use skill E0001 on every card. One copy per enemy would give 2 under each
        // anchor; sharing gives 1.
        int copies = 0;
        for (engine::Object* c : anchor->children())
            if (c->name() == "FX_E0001(Clone)") ++copies;
        EXPECT_EQ(copies, 1) << "card " << i;
    }

    std::vector<engine::Animator*> anims;
    // A result of 0 from rfind with position 0 means that the path starts with "BattleCanvas";
    // animators elsewhere are left out.
    for (engine::Animator* a : world().FindAllComponents<engine::Animator>(true))
        if (a->object()->path().rfind("BattleCanvas", 0) == 0) anims.push_back(a);
    // Speeds and rates are kept in the order of the pointers, so each one is later compared with
    // its own starting value by index.
    std::vector<float> speeds;
    for (auto* a : anims) speeds.push_back(a->speed);
    std::vector<engine::ParticleSystem*> effects = world().FindAllComponents<engine::ParticleSystem>(true);
    ASSERT_FALSE(effects.empty());
    std::vector<float> rates;
    for (auto* e : effects) rates.push_back(e->simulationSpeed);

    ASSERT_NO_FATAL_FAILURE(Press("BattleCanvas/PetHud/SpeedButton"));
    stepFrames(2);
    EXPECT_EQ(Text("BattleCanvas/PetHud/SpeedButton/SpeedRateText"), "2");
    // The button reads "2" while the battle really runs at 1.6 times; animators take the real
    // rate.
    EXPECT_FLOAT_EQ(manager()->battle()->View().speedRate(), 1.6f);
    auto* front = driver->Get<engine::Animator>("BattleCanvas/EnemyField/EnemySlot_1/SpriteRd");
    ASSERT_NE(front, nullptr);
    EXPECT_FLOAT_EQ(front->speed, 1.6f);
    bool fasterEffect = false;
    // One effect above 50 times its rate is enough. The bound lies well under the 100 times of the
    // skill effects, and not all effects are skill effects.
    for (size_t i = 0; i < effects.size(); ++i) fasterEffect |= effects[i]->simulationSpeed > rates[i] * 50.f;
    EXPECT_TRUE(fasterEffect) << "skill effects run at 100 times";

    ASSERT_NO_FATAL_FAILURE(Press("BattleCanvas/PetHud/SpeedButton"));
    stepFrames(2);
    EXPECT_EQ(Text("BattleCanvas/PetHud/SpeedButton/SpeedRateText"), "1");
    for (size_t i = 0; i < anims.size(); ++i)
        EXPECT_NEAR(anims[i]->speed, speeds[i], 1e-5f) << anims[i]->object()->path();
    // The allowed error grows with the rate itself: 0.0001 for a rate of 1, 0.01 for a rate of
    // 100. Dividing a scaled float back need not give exactly the old value.
    for (size_t i = 0; i < effects.size(); ++i)
        EXPECT_NEAR(effects[i]->simulationSpeed, rates[i], 1e-4f * rates[i]) << effects[i]->object()->path();
    // Speed-up is a saved choice; the next battles start without it.
    ASSERT_FALSE(manager()->battle()->View().speedRate() > 1.f);
}

// After attacks on several enemies, the enemy bar shows the front enemy's HP as it is.
TEST_F(BattleStoryFlowTest, TheEnemyBarFollowsTheFrontEnemyAfterTwoRangeAttacks) {
    // Two enemies of 1000 HP that do no damage keep the battle going through both casts, and the
    // enemy in front stays alive to be measured.
    Json episodes = Episodes(Json::array({Pawn(102, 1000, 0), Pawn(103, 1000, 0)}),
                             {{"IDSkill", "E0007"}, {"SkillTargetType", 1}, {"SkillCost", 1}});
    // The usual 2 points of power are raised to 10, so that two casts at a cost of 1 do not have
    // to wait for power.
    for (auto& l : episodes["Levels"]) l["PlayerPower"] = 10;
    ASSERT_NO_FATAL_FAILURE(EnterBattle(kFirstOfChapter, {}, {}, episodes));
    auto* bar = driver->Get<engine::Image>("BattleCanvas/EnemyHud/EnemyHPFillBack/EnemyHPFill");
    ASSERT_NE(bar, nullptr);
    for (int cast = 1; cast <= 2; ++cast) {
        SCOPED_TRACE(cast);
        const std::string skill = "BattleCanvas/PetCards/PetCard_0/SkillGroup/SkillBtn";
        // A tap counts once the line-up stands; until then it is let go.
        ASSERT_TRUE(stepUntil(
            [&] {
                // The battle's own count decides when a cast has happened, since a press can be
                // let go. It is read before pressing again, so each round ends after its own cast.
                if (manager()->battle()->UseSkillTimesCount == cast) return true;
                auto view = manager()->battle()->View();
                if (view.isPlaying() && !view.isCircling() && !driver->busy() &&
                    driver->Get<engine::Button>(skill)->interactable)
                    driver->Press(skill);
                return false;
            },
            900));
        stepSeconds(1);
        const auto* enemy = manager()->battle()->View().currentEnemy();
        ASSERT_NE(enemy, nullptr);
        // The enemy must have been hurt, or a bar that had stayed full would pass the next check.
        ASSERT_LT(enemy->HP, enemy->MaxHP);
        // The bar shows the share of HP left: with 750 of 1000 it would stand at 0.75.
        EXPECT_FLOAT_EQ(bar->fillAmount(), static_cast<float>(enemy->HP) / static_cast<float>(enemy->MaxHP));
    }
    // The dump shows what a player reads: HP, the pools, the enemy.
    std::string dump = driver->Dump();
    for (const std::string& shown :
         {std::string("HPText"), std::string("PetPowerText"), std::string("EnemyHPText"),
          std::to_string(manager()->battle()->View().currentEnemy()->HP)})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown;
}

TEST_F(BattleStoryFlowTest, TheEngineTimeScaleIsNormalAgainWhenTheSceneEnds) {
    ASSERT_NO_FATAL_FAILURE(EnterBattle(kFirstOfChapter, Pawn(102, 100000, 1)));
    // The scale is changed from outside the battle, so the test shows that leaving the scene
    // resets the clock whatever had set it.
    world().clock().setTimeScale(2.f);
    ASSERT_NO_FATAL_FAILURE(Press("BattleCanvas/PauseButton"));
    ASSERT_TRUE(stepUntil([&] { return driver->Find("Popups/PopupConnection") != nullptr; }, 60));
    EXPECT_EQ(LeaveBy("Popups/PopupConnection/Panel/Button0"), 0);
    EXPECT_EQ(world().clock().timeScale(), 1.f);
}

// The level-up page: the number rolls up one step per cycle of its animation and never down; the
// reward rows are the level-up items but the coins, then the pets, with no icon for an ID the
// tables lack.
TEST_F(BattleStoryFlowTest, TheLevelUpPageRollsUpwardsAndListsTheRewardsButTheCoins) {
    using Reward = Quorvale::Battle::ChapterResultReward_JsonBundle;
    struct Case {
        int from, to;
        std::vector<Reward> items, pets;
        std::vector<std::string> shown;  // the number after each change
        std::vector<std::string> icons;  // of the rows, in order
    };
    // From 7 to 9 the page shows 7, 8, 9; from 9 to 7 it shows 7 at once. The 100 coins of the
    // first case get no row, while a coin entry with quantity 0 keeps one. Pet 5555 is unknown to
    // the tables and still takes a row, with an empty icon.
    const Case cases[] = {
        {7,
         9,
         {{1048, 100, false}, {1101, 1, true}},
         {{201, 1, true}, {5555, 1, false}},
         {"7", "8", "9"},
         {"item/pet_food", "pet/icon_emberkit", ""}},
        {7, 7, {}, {}, {"7"}, {}},
        {9, 7, {{1048, 0, false}}, {}, {"7"}, {"item/coin"}},
    };
    // An enemy that does no damage and has 100000 HP keeps the battle from ending, so no real
    // result page gets in the way of the pages opened by hand.
    ASSERT_NO_FATAL_FAILURE(EnterBattle(kFirstOfChapter, Pawn(102, 100000, 0)));
    auto player = Quorvale::Infoinspector::GetCurrentPlayer();
    ASSERT_TRUE(player);
    const std::string page = "ResultCanvas/LevelUpFrame/LevelUpContent/";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // The starting level comes from the client's player, the final one from the result record.
        player->Level = static_cast<int16_t>(c.from);
        Quorvale::Battle::CombatChapterResult_JsonBundle result;
        result.Level = static_cast<int16_t>(c.to);
        result.Fatigue = 30;
        result.ItemLp = c.items;
        result.PetLp = c.pets;
        auto* list = driver->Get<RowCacheScrollList>(page + "LvUpRewardList");
        ASSERT_NE(list, nullptr);
        manager()->LevelUpEvent(result);
        // The first entry is the text right after the call, before any frame has run. Later
        // entries are added on a change alone, so the list holds each number once per appearance.
        std::vector<std::string> shown{Text(page + "LevelImageText")};
        for (int f = 0; f < 90; ++f) {
            stepFrames(1);
            if (Text(page + "LevelImageText") != shown.back()) shown.push_back(Text(page + "LevelImageText"));
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Alpha("ResultCanvas/LevelUpFrame"), 1.f);
        EXPECT_EQ(Text(page + "OriginalLevelText"), std::to_string(c.from));
        EXPECT_EQ(Text(page + "NewPowerText"), "30");
        EXPECT_FALSE(driver->Get<engine::Animator>(page + "LevelImageText")->GetBool("Play"));
        // The case without rewards checks neither the count nor the icons of the list.
        if (!c.icons.empty()) {
            EXPECT_EQ(list->count(), static_cast<int>(c.icons.size()));
            std::vector<std::string> icons;
            for (const auto& view : list->views()) {
                // The list keeps its row objects for reuse, so there can be empty places and
                // switched-off rows among the views.
                if (!view || !view->activeSelf()) continue;
                icons.push_back(view->Find("Icon")->GetComponent<engine::Image>()->sprite);
            }
            // Cuts off rows beyond the expected ones; the number of entries has been checked
            // through count(). Too few icons are not filled up, so a missing row still fails the
            // comparison.
            icons.resize(std::min(icons.size(), c.icons.size()));
            EXPECT_EQ(icons, c.icons);
        }
        // The page is closed before the next case opens it again.
        ASSERT_NO_FATAL_FAILURE(Press(page + "ConfirmBtn"));
        ASSERT_TRUE(stepUntil([&] { return Alpha("ResultCanvas/LevelUpFrame") <= 0.f; }, 60));
    }
}

// The experience count keeps its fraction: 0 to 1 over 1.5 s still gets there.
TEST_F(BattleStoryFlowTest, TheExperienceCountGetsThereHoweverSlow) {
    ASSERT_NO_FATAL_FAILURE(EnterBattle(kFirstOfChapter, Pawn(102, 100000, 0)));
    // After 1.0 of 1.5 seconds the count stands at about 0.67 and shows 0; after 1.6 seconds it is
    // done and shows 1. One frame adds far less than 1, so a count cut to a whole number on each
    // frame would stay at 0.
    manager()->CountExp(0, 1);
    EXPECT_EQ(Text("ResultCanvas/SuccessFrame/ExpText"), "0");
    stepSeconds(1.0);
    EXPECT_EQ(Text("ResultCanvas/SuccessFrame/ExpText"), "0");
    stepSeconds(0.6);
    EXPECT_EQ(Text("ResultCanvas/SuccessFrame/ExpText"), "1");
}

}  // namespace
