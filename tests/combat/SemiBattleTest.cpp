/*
 * Plays battles of SemiBattleManager on stepped frames against a TcpGameChannel running in the
 * same process. The fixture builds the shell, the battle scene, a story chapter, a role and the
 * server; a test then calls Connect if it wants replies, Begin to start a stage, and steps until
 * the result panel exists. The outcome is read from three sides: the panel's labels, the messages
 * the server received and the role's Exp. The later tests skip Begin and fill the manager's lists
 * by hand to check a single step. Player, current stage, enemy table and token sit in statics, so
 * the fixture sets them before a battle begins.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "combat/BattleResult.h"
#include "combat/PetsEntity.h"
#include "combat/PlayerInfo.h"
#include "combat/SemiBattleManager.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseNewPets.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/platform/Time.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "gameserver/TcpGameChannel.h"
#include "net/tcp/TCPconnection.h"
#include "scenes/GameScenes.h"
#include "scenes/SemiBattleScene.h"
#include "shell/loop/GameLoop.h"
#include "shell/states/BattleState.h"
#include "shell/states/SceneStateController.h"
#include "story/StoryControlManager.h"
#include "support/EngineTest.h"
#include "support/TableFetcher.h"
#include "wire/cipher/PacketTool.h"

using Quorvale::PetsEntity;
using Quorvale::SemiBattleManager;
using qvtools::TcpGameChannel;

namespace {

// Given both to PacketTool and to the server's options; the two ends need the same phrase to read
// each other's messages.
constexpr const char* kPhrase = "semi-battle-phrase";
constexpr const char* kChapterUrl = "https://bundles.test/semi.chapter";
// Limits the waits on the server, which are given a duration; waits on the battle are counted in
// frames instead.
constexpr std::chrono::seconds kServerWait{5};
// 30 * 60 * 10 is 18000 frames, so ten minutes means 30 frames to the second. It is an upper
// limit: stepUntil is given a condition that normally ends the wait far sooner.
constexpr int kBattleFrames = 30 * 60 * 10;  // ten minutes of the virtual clock

struct Values {
    float health = 100;
    float attack = 30;
};

// The battle scene loaded under the shell, the script player with one paused chapter as the game
// loop's story driver, a role with an avatar and a team, and the enemy templates. Models by name:
// "weak" fighters fall to one blow, "strong" ones never do.
class SemiBattleTest : public qvtest::EngineTest {
protected:
    // The order matters: scenes are registered before one is loaded, the shell is woken before
    // GameLoop::Instance() is used, and the battle scene is up before the story player is taken
    // from the shell. Checks in here are EXPECT, because gtest's ASSERT macros return from the
    // function and can't be used in a constructor.
    SemiBattleTest() {
        GameScenes::RegisterAll(world(), false);
        world().scenes().LoadScene(0);
        stepFrames(1);
        for (engine::Object* o : world().roots())
            if (o->name() == "GameLoop") o->SetActive(true);  // the shell, as the boot manager wakes it
        stepFrames(1);
        LoadBattleScene();

        fetcher = std::make_shared<qvtest::TableFetcher>();
        // The chapter holds one label, a pause and an end. The pause holds the story open until
        // something resumes it, which the story test relies on.
        fetcher->files[kChapterUrl] = "*s\n@pause\n@end\n";
        // The shell's story driver and script player, its chapters from a table.
        driver = GameLoop::Instance()->sceneStateController()->storyControlManager;
        EXPECT_NE(driver, nullptr);
        // A plain pointer into the driver, which keeps the ownership; it is good for as long as
        // the driver is.
        player = driver->scenarioEngine.get();
        player->fetcher = fetcher;
        auto op = player->LoadChapter(kChapterUrl);
        EXPECT_TRUE(op->done && op->ok) << op->error;
        // Names the chapter's "*s" label. The first battle test also uses this value to see that
        // the label has not changed too early.
        player->startLabel = "s";

        role = std::make_shared<Quorvale::PlayerInfo>();
        role->Level = 1;
        role->Exp = 0;
        Pet(0, "avatar", Quorvale::PetsType::AverageType, 1);
        Pet(1, "ally", Quorvale::PetsType::AttackType, 3);
        role->formations.resize(1);
        // The numbers are places in the role's pack, -1 being none. With the avatar in front the
        // side has 1 + 4 = 5 places, of which 1 (the ally) is the one filled from here.
        role->formations[0].Pets = {1, -1, 7, -1};  // slot 7 holds no pet: an empty place too
        Quorvale::Infoinspector::CurrentPlayer = role;
        Enemy(501, "weak-slime");
        Enemy(502, "strong-golem");

        Tanglow::Net::PacketTool::SetPassword(kPhrase);
        TcpGameChannel::Options options;
        options.passphrase = kPhrase;
        server = std::make_unique<TcpGameChannel>(options);
        std::string error;
        EXPECT_TRUE(server->start(&error)) << error;
        // The reward key is chapter-section, so "2-3" answers the stage that Stage() builds. Its
        // 50 and 40 are the numbers expected on the panel later.
        server->setState({{"token", "tok"}, {"stageRewards", {{"2-3", {{"Exp", 50}, {"Coin", 40}}}}}});
        // Must equal the token in the server's state above.
        TCPconnection::Token = "tok";
        engine::Object* channel = world().CreateObject("TCPconnection");
        world().KeepAcrossSceneLoads(channel);  // the cases that reload the scene keep the connection
        tcp = channel->AddComponent<TCPconnection>();
    }
    // Runs before the base class is torn down, so the world still exists here. Channel and
    // password belong to classes, not to the fixture, and would otherwise carry over into the next
    // test.
    ~SemiBattleTest() override {
        TCPconnection::ResetChannel();
        server->stop();
        Tanglow::Net::PacketTool::SetPassword("");
    }

    // A fresh battle scene, its manager on the test's models and random source.
    void LoadBattleScene() {
        world().scenes().LoadScene(SemiBattleScene::kSceneName);
        stepFrames(1);
        manager = world().FindFirstComponent<SemiBattleManager>();
        // A failed ASSERT leaves this function alone; the caller carries on after the call.
        ASSERT_NE(manager, nullptr);
        // The random source and the models are set on the manager object, so a newly loaded one
        // needs them again. It keeps the address of the fixture's rng.
        manager->random = &rng;
        manager->modelLibrary = Models;
    }
    // Wraps the scene's own fighter model and changes the stats after the object is made. Matching
    // is by part of the name, so "weak-slime" and "weak-avatar" both get 1 health; a name with
    // neither word keeps the base stats. The lambda holds copies of base and name because the
    // template is used after this function has returned.
    static engine::ObjectTemplate Models(const std::string& name) {
        engine::ObjectTemplate base = SemiBattleScene::FighterModel(name);
        return engine::ObjectTemplate(name, [base, name](engine::World& w) {
            engine::Object* root = base.Instantiate(w);
            auto* f = root->GetComponent<PetsEntity>();
            // Maximum and current health move together, so the fighter still starts at a full
            // share of its health.
            if (name.find("weak") != std::string::npos) f->MaxHealth = f->CurrentHealth = 1;
            if (name.find("strong") != std::string::npos) {
                f->MaxHealth = f->CurrentHealth = 1e9f;
                // The strong model also hits with 1e6, so a team of weak pets loses to it quickly.
                f->Attack = 1e6f;
            }
            return root;
        });
    }

    // Rewrites a pack entry that must exist already: at() throws for a slot outside the pack, and
    // the entry is used without a null check. Slot 1 gets PetID 101.
    void Pet(size_t slot, const std::string& model, Quorvale::PetsType type, int lineage) {
        auto& pet = role->PetsbackPack.at(slot);
        pet->Name = model;
        pet->PetID = static_cast<int32_t>(slot) + 100;
        pet->ModelReference = model;
        pet->Type = type;
        pet->Lineage = lineage;
    }
    // The table is assigned anew from the growing list, so enemies added earlier stay in it. The
    // id is what a stage's waves refer to.
    void Enemy(int id, const std::string& model) {
        auto look = std::make_shared<Quorvale::DataBaseNewPets>();
        look->ID = id;
        look->Name = model;
        look->ModelObject = model;
        enemies.push_back(look);
        Quorvale::DataBaseManager::Instance->NewPetInfoList = enemies;
    }
    // Returns once the server has counted the connection too, not merely when the client's call
    // succeeds. Call it before Begin when the battle's result should get a reply.
    void Connect() {
        ASSERT_TRUE(tcp->TryConnectToTCP("127.0.0.1", server->port(), 2));
        ASSERT_TRUE(server->waitForConnections(1, kServerWait));
    }

    // Chapter, section and achievement codes are fixed; the caller picks type and waves. An inner
    // list is one wave of enemy ids, so {{501}, {501, 501}} is one enemy followed by two.
    static DataBaseStage Stage(const std::string& type, std::vector<std::vector<int32_t>> waves) {
        DataBaseStage stage;
        stage.chapter = 2;
        stage.section = 3;
        stage.NID = "N-2-3";
        stage.Type = type;
        stage.Achieve = {"2", "x", "8"};
        for (auto& ids : waves) stage.Waves.push_back({"", ids});
        return stage;
    }
    // Begins the battle as its scene state does.
    void Begin(const DataBaseStage& stage) {
        // The static stage and the manager are both in place before StateBegin, which starts the
        // battle. Assigning state also destroys the state of an earlier Begin, after the new one
        // has been built.
        Quorvale::DataBaseManager::currentStage = std::make_shared<DataBaseStage>(stage);
        state = std::make_unique<BattleState>(GameLoop::Instance()->sceneStateController(), stage);
        state->SetSceneManager(manager);
        state->StateBegin();
    }
    engine::Object* Panel() const { return manager->resultPanel.get(); }
    // Tells whether the panel exists, not whether it is visible.
    bool PanelShown() const { return Panel() != nullptr; }
    // A missing panel, child or label gives "(none)", so a comparison fails with a readable text
    // instead of following a null pointer.
    std::string PanelText(const std::string& path) const {
        engine::Object* o = Panel() ? Panel()->Find(path) : nullptr;
        auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "(none)";
    }
    // Copies the matching messages in the order received. The tests expect code 33 for a battle's
    // result and 31 for a stage request.
    std::vector<TcpGameChannel::Received> ReceivedOf(uint16_t code) const {
        std::vector<TcpGameChannel::Received> out;
        for (auto& r : server->received())
            if (r.code == code) out.push_back(r);
        return out;
    }
    // Needs a shown panel, since Panel() is used unchecked. The handler is invoked directly, with
    // no tap position or hit test involved.
    void Click(const std::string& button) {
        engine::Object* o = Panel()->Find(button);
        ASSERT_NE(o, nullptr) << button;
        o->GetComponent<engine::Button>()->onClick.Invoke();
    }

    // The fixed seed makes battles repeatable. The manager holds this object's address, so it
    // can't be replaced by a temporary.
    engine::Random rng{7};
    // Owned by the scene and looked up again by LoadBattleScene.
    SemiBattleManager* manager = nullptr;
    std::shared_ptr<qvtest::TableFetcher> fetcher;
    StoryControlManager* driver = nullptr;
    engine::ScenarioEngine* player = nullptr;
    std::shared_ptr<Quorvale::PlayerInfo> role;
    std::vector<std::shared_ptr<Quorvale::DataBaseNewPets>> enemies;
    std::unique_ptr<TcpGameChannel> server;
    TCPconnection* tcp = nullptr;
    // Holds the state of the latest Begin; it stays null in tests that drive the manager directly.
    std::unique_ptr<BattleState> state;
};

// --- whole battles over the TCP peer ---

TEST_F(SemiBattleTest, ATwoWaveStageIsWonRewardedOnceAndItsButtonsAskForStages) {
    Connect();
    // The next stage is looked up by chapter and section as indexes: EpisodeList[2].Stages[4] is
    // 2-4, the one after 2-3. Hence the sizes 3 and 5, with the other places left empty.
    auto next = std::make_shared<DataBaseStage>(Stage("5", {}));
    next->section = 4;
    next->NID = "N-2-4";
    Quorvale::DataBaseManager::EpisodeList.resize(3);
    Quorvale::DataBaseManager::EpisodeList[2].EpisodeName = "Two";
    Quorvale::DataBaseManager::EpisodeList[2].Stages.resize(5);
    Quorvale::DataBaseManager::EpisodeList[2].Stages[4] = next;

    Begin(Stage("5", {{501}, {501, 501}}));
    ASSERT_EQ(manager->ListA.size(), 5u);  // the avatar, the ally and three empty places
    EXPECT_TRUE(manager->ListA[0] && manager->ListA[1]);
    EXPECT_FALSE(manager->ListA[2] || manager->ListA[3] || manager->ListA[4]);
    EXPECT_EQ(engine::Time::timeScale(), 2.f);
    EXPECT_EQ(player->runSerial(), 0u);  // a fight-only stage plays no story

    ASSERT_TRUE(stepUntil([&] { return manager->textWave->text == "2/2"; }, kBattleFrames)) << log().Dump();
    ASSERT_TRUE(stepUntil([&] { return PanelShown(); }, kBattleFrames)) << log().Dump();
    EXPECT_TRUE(Panel()->name().starts_with("Win")) << Panel()->name();
    EXPECT_TRUE(log().Contains("Mission Sucess!"));

    auto results = ReceivedOf(33);
    // Exactly one result may arrive, and since the panel shows its reward below, the reply was
    // handled before the panel came up.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].body["Chapter"], 2);
    EXPECT_EQ(results[0].body["Section"], 3);
    // A win is reported as Action 1; the losses in the next test expect 3.
    EXPECT_EQ(results[0].body["Action"], 1);
    // One flag for each code in the stage's {"2", "x", "8"}: everyone survived, an unknown code
    // counts as not reached, and code 8 is met.
    EXPECT_EQ(results[0].body["Star"], nlohmann::json::array({true, false, true}));
    EXPECT_EQ(PanelText("txt_EXP"), "EXP: +50");
    EXPECT_EQ(PanelText("txt_Coin"), "Coin: +40");
    EXPECT_EQ(PanelText("Achieve0"), "我方全員存活");
    EXPECT_EQ(role->Exp, 50);
    // Leaves time for a stray turn or a second reply, either of which would raise Exp past 50 or
    // add a message.
    stepSeconds(30);
    EXPECT_EQ(role->Exp, 50);  // added once; no later turn ends the battle again
    EXPECT_EQ(ReceivedOf(33).size(), 1u);

    Click("Button0");  // start again
    // The count covers messages of any code: the result was the first, this stage request is the
    // second.
    ASSERT_TRUE(server->waitForReceived(2, kServerWait));
    auto stages = ReceivedOf(31);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].body["Section"], 3);
    // The first reply has to be handled before the next click, or it could be taken for the answer
    // to that one.
    ASSERT_TRUE(stepUntil([&] { return log().Contains("ResponeStage"); }, 300)) << log().Dump();

    Click("Button2");  // next stage: asks for it, then hands its label to the driver
    ASSERT_TRUE(server->waitForReceived(3, kServerWait));
    stages = ReceivedOf(31);
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[1].body["Section"], 4);
    EXPECT_EQ(player->startLabel, "s");  // not before the reply came
    // The label is the next stage's NID, and it changes only while frames are stepped.
    ASSERT_TRUE(stepUntil([&] { return player->startLabel == "N-2-4"; }, 600)) << log().Dump();
}

// A loss, a win whose reply never comes, and a loss after an earlier battle's reward: none shows
// or adds a reward.
TEST_F(SemiBattleTest, APanelWithoutThisBattlesReplyShowsNoRewards) {
    struct Case {
        const char* name;
        // Selects weak pets against enemy 502; otherwise ordinary pets meet the weak 501.
        bool playerWeak;
        // The server still records the result but sends no reply.
        bool silent;
        // Leaves 99 Exp from an earlier battle in the static bundle; a panel that used it would
        // read "EXP: +99".
        bool earlierReward;
        const char* panel;
        int action;
    };
    const Case cases[] = {
        {"loss", true, false, false, "Lose", 3},
        {"loss after a win", true, false, true, "Lose", 3},
        {"win timed out", false, true, true, "Win", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares addresses to spot the first case, which works because c is a reference into the
        // array and not a copy.
        if (&c != &cases[0]) {  // a fresh scene for each case, the role and the peer kept
            LoadBattleScene();
        }
        // Both pets are written in each case, since the role outlives the scene and would keep the
        // models of the case before.
        Pet(0, c.playerWeak ? "weak-avatar" : "avatar", Quorvale::PetsType::AverageType, 1);
        Pet(1, c.playerWeak ? "weak-ally" : "ally", Quorvale::PetsType::AttackType, 3);
        if (!tcp->IsConnection()) Connect();
        server->clearFaults();
        if (c.silent) {
            server->setFault(33, TcpGameChannel::Fault::Silence);
            TCPconnection::Timeout = 1;  // the reply wait gives up sooner
        }
        if (c.earlierReward) {
            Tanglow::Common::ResponeResultBundle earlier;
            earlier.Exp = 99;
            TCPconnection::latestBundle = earlier;
        }
        // The server's records add up over the cases, so the checks below count from here.
        const std::size_t sent = ReceivedOf(33).size();
        const std::size_t frames = server->receivedCount();
        role->Exp = 0;
        Begin(Stage("5", {{c.playerWeak ? 502 : 501}}));
        ASSERT_TRUE(stepUntil([&] { return PanelShown(); }, kBattleFrames)) << log().Dump();
        EXPECT_TRUE(Panel()->name().starts_with(c.panel)) << Panel()->name() << log().Dump();
        // The panel and the server's record are not tied together, so the message is awaited
        // before it is read.
        ASSERT_TRUE(server->waitForReceived(frames + 1, kServerWait));
        auto results = ReceivedOf(33);
        ASSERT_EQ(results.size(), sent + 1);
        EXPECT_EQ(results.back().body["Action"], c.action);
        EXPECT_EQ(PanelText("txt_EXP"), "EXP: +0");
        EXPECT_EQ(role->Exp, 0);
        // The button for the next stage exists on the win panel and is missing after a loss.
        EXPECT_EQ(Panel()->Find("Button2") != nullptr, std::string(c.panel) == "Win");
    }
}

// No Connect call, so there is nowhere to report the result; the battle must still end in a panel
// with zero rewards and not wait forever.
TEST_F(SemiBattleTest, WithoutAConnectionTheWinPanelComesWithoutRewards) {
    Begin(Stage("5", {{501}}));
    ASSERT_TRUE(stepUntil([&] { return PanelShown(); }, kBattleFrames)) << log().Dump();
    EXPECT_TRUE(Panel()->name().starts_with("Win")) << Panel()->name();
    EXPECT_EQ(PanelText("txt_EXP"), "EXP: +0");
    EXPECT_EQ(server->receivedCount(), 0u);
}

TEST_F(SemiBattleTest, StoryStagesPlayTheirStoryAroundTheBattle) {
    struct Case {
        const char* type;
        // Type "1" is story alone and places no fighters, while "4" plays the story and also
        // fights.
        bool fights;
    };
    for (const Case& c : {Case{"1", false}, Case{"4", true}}) {
        SCOPED_TRACE(c.type);
        if (std::string(c.type) != "1") {
            LoadBattleScene();
        }
        // The player belongs to the shell and survives the scene load, so its count of runs goes
        // on from the first case.
        const uint64_t runs = player->runSerial();
        Connect();
        Begin(Stage(c.type, {{501}}));
        EXPECT_EQ(player->runSerial(), runs + 1);  // the story before starts at once
        EXPECT_TRUE(player->isPaused());
        EXPECT_EQ(manager->ListA.empty(), !c.fights);
        // The story-only stage ends in the win panel as well, with the same reward, though no blow
        // was struck.
        ASSERT_TRUE(stepUntil([&] { return PanelShown(); }, kBattleFrames)) << log().Dump();
        EXPECT_TRUE(Panel()->name().starts_with("Win")) << Panel()->name();
        EXPECT_TRUE(log().Contains("進入戰鬥後劇情"));
        EXPECT_EQ(player->runSerial(), runs + 2);  // the paused story went on after the battle
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(PanelText("txt_EXP"), "EXP: +50");
        // The loop connects again in its next pass; the old connection must be gone on both ends
        // first.
        tcp->TcpClose();
        ASSERT_TRUE(server->waitForOpenConnections(0, kServerWait));
    }
}

// --- the steps on their own ---

TEST_F(SemiBattleTest, SortGivesEveryFighterOneTurnARoundFastestFirst) {
    struct Case {
        const char* name;
        // A speed above 0 makes a fighter, 0 an empty reference that still takes up an index.
        std::vector<float> speeds;  // 0: an empty place
        size_t players;             // the first places are the player's side
        // Indexes into OrderSort, where the player's places come first.
        std::vector<int> order;     // two rounds
        // The numbers fit a fill in whole steps of each fighter's speed until the slowest has at
        // least 1000. With speeds 10 and 59 that is 100 steps, giving 1000 and 5900; with 30 and
        // 30 it takes 34 steps, giving 1020.
        std::vector<float> gauges;  // after the first fill
    };
    const Case cases[] = {
        {"10 and 59", {10, 59}, 1, {1, 0, 1, 0}, {1000, 5900}},
        {"a tie goes to the player's side", {30, 30}, 1, {0, 1, 0, 1}, {1020, 1020}},
        {"a tie goes to the earlier place", {20, 40, 20}, 0, {1, 0, 2, 1, 0, 2}, {1000, 2000, 1000}},
        {"empty places never act", {0, 25, 0}, 1, {1, 1}, {0, 1000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ListA.clear();
        manager->ListB.clear();
        for (size_t i = 0; i < c.speeds.size(); ++i) {
            PetsEntity* f = nullptr;
            if (c.speeds[i] > 0) {
                f = SemiBattleScene::FighterModel("f").Instantiate(world())->GetComponent<PetsEntity>();
                f->Speed = c.speeds[i];
            }
            (i < c.players ? manager->ListA : manager->ListB).emplace_back(f);
        }
        // The player's side goes first, so at equal gauges the lower index is also the player's
        // fighter.
        manager->OrderSort = manager->ListA;
        manager->OrderSort.insert(manager->OrderSort.end(), manager->ListB.begin(), manager->ListB.end());
        // One gauge for each place, empty ones included, and all back at zero; the two lists are
        // matched by index.
        manager->SpeedSort.assign(manager->OrderSort.size(), {});
        manager->SetRoundCount(0);
        std::vector<int> order;
        // The expected order covers two rounds: {1, 0, 2, 1, 0, 2} makes 3 picks a round.
        const size_t perRound = c.order.size() / 2;
        for (size_t turn = 0; turn < c.order.size(); ++turn) {
            order.push_back(manager->Sort());
            // Gauges are compared after the first pick alone, before later picks change them.
            if (turn == 0) {
                std::vector<float> gauges;
                for (auto& s : manager->SpeedSort) gauges.push_back(s.speed_Counter);
                EXPECT_EQ(gauges, c.gauges);
            }
            // The first pick already opens round 1, and the pick after the last fighter of a round
            // opens round 2.
            EXPECT_EQ(manager->current_Round, turn < perRound ? 1 : 2);
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(manager->txt_Round->text, "2 回合");
    }
}

TEST_F(SemiBattleTest, EndOfTurnEndsGoesOnOrTakesAnotherTurn) {
    struct Case {
        const char* name;
        bool playerDown, enemyDown;
        // Counts from 0, so 1 is the last of the two waves.
        int wave;  // of two
        // Either the text expected in the log or one of the words "next wave" and "turn", which
        // choose the branch of checks below.
        const char* outcome;
    };
    const Case cases[] = {
        {"player's side down", true, false, 0, "Mission Failed..."},
        {"both sides down is a loss", true, true, 1, "Mission Failed..."},
        {"enemies down before the last wave", false, true, 0, "next wave"},
        {"enemies down in the last wave", false, true, 1, "Mission Sucess!"},
        {"both standing", false, false, 1, "turn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBattleScene();
        manager->currentStages = Stage("5", {{501}, {501}});
        // Without this a result text logged by an earlier case would satisfy the check.
        log().Clear();
        // A fighter falls here by its isDead flag alone; the health is left as the model set it.
        auto fighter = [&](bool dead) {
            auto* f = SemiBattleScene::FighterModel("f").Instantiate(world())->GetComponent<PetsEntity>();
            f->isDead = dead;
            f->Speed = 20;
            return engine::Ref<PetsEntity>(f);
        };
        // The empty second place must not count as a survivor, or the player's side could not
        // lose.
        manager->ListA = {fighter(c.playerDown), nullptr};
        manager->ListB = {fighter(c.enemyDown)};
        // The turn order refers to the same fighters as the two lists, with one gauge each, so the
        // branch that takes another turn can make its pick.
        manager->OrderSort = {manager->ListA[0], manager->ListA[1], manager->ListB[0]};
        manager->SpeedSort.assign(3, {});
        manager->currentWaves = c.wave;
        manager->StartTask(manager->EndofTurn());
        stepFrames(1);
        const std::string outcome(c.outcome);
        if (outcome == "next wave") {
            EXPECT_EQ(manager->currentWaves, c.wave + 1);
            EXPECT_FALSE(manager->hasResult);
        } else if (outcome == "turn") {
            EXPECT_EQ(manager->currentWaves, c.wave);
            EXPECT_FALSE(manager->hasResult);
            EXPECT_EQ(manager->current_Round, 1);  // the new turn's pick began a round
        } else {
            EXPECT_TRUE(manager->hasResult);
            EXPECT_TRUE(log().Contains(outcome)) << log().Dump();
        }
    }
}

// An aim shows in two places, the manager's currentTarget and the marker on the fighter, and both
// must change together.
TEST_F(SemiBattleTest, TapsAimAtEnemiesOnlyAndATapOnTheAimedOneRemovesTheAim) {
    auto place = [&](const char* name, engine::Vector3 at) {
        engine::Object* o = SemiBattleScene::FighterModel(name).Instantiate(world());
        o->localPosition = at;
        return o->GetComponent<PetsEntity>();
    };
    PetsEntity* ally = place("ally", {-3.f, 0.f, 0.f});
    PetsEntity* first = place("first", {2.f, 0.f, 0.f});
    PetsEntity* second = place("second", {5.f, 0.f, 0.f});
    manager->ListA = {ally};
    manager->ListB = {first, second};
    engine::Camera* eye = manager->CharacterCamera.get();
    auto tap = [&](engine::Vector3 at) {
        // The tap goes one unit above the fighter's position, projected through the camera that
        // the scene uses for its characters.
        const engine::Vector3 screen = eye->WorldToScreen(at + engine::Vector3{0.f, 1.f, 0.f});
        input().InjectTap({screen.x, screen.y});
        stepFrames(1);
        // Called by hand because this test begins no BattleState to do it.
        manager->StateUpdate();
    };
    // The marker may not exist yet on a fighter that was not aimed at, so that counts as not
    // aimed.
    auto aimed = [&](PetsEntity* f) { return f->aimObject_Entity && f->aimObject_Entity->activeSelf(); };

    tap({-3.f, 0.f, 0.f});  // an ally: no aim
    EXPECT_FALSE(manager->currentTarget);
    tap({0.f, 8.f, 0.f});  // nothing
    EXPECT_FALSE(manager->currentTarget);
    tap({2.f, 0.f, 0.f});
    EXPECT_EQ(manager->currentTarget.get(), first);
    EXPECT_TRUE(aimed(first));
    tap({-3.f, 0.f, 0.f});  // an ally keeps the aim
    EXPECT_EQ(manager->currentTarget.get(), first);
    tap({5.f, 0.f, 0.f});  // another enemy takes it over
    EXPECT_EQ(manager->currentTarget.get(), second);
    EXPECT_FALSE(aimed(first));
    EXPECT_TRUE(aimed(second));
    tap({5.f, 0.f, 0.f});  // the aimed one again: no aim
    EXPECT_FALSE(manager->currentTarget);
    EXPECT_FALSE(aimed(second));
}

TEST_F(SemiBattleTest, AchievementCodesReadTheTeam) {
    // Type and lineage are read from petsInfos, which a bare model gets here by hand.
    auto fighter = [&](Quorvale::PetsType type, int lineage, float health) {
        auto* f = SemiBattleScene::FighterModel("f").Instantiate(world())->GetComponent<PetsEntity>();
        f->petsInfos = std::make_shared<Quorvale::DataBasePets>();
        f->petsInfos->Type = type;
        f->petsInfos->Lineage = lineage;
        f->MaxHealth = 100;
        f->CurrentHealth = health;
        return engine::Ref<PetsEntity>(f);
    };
    // One pet besides the avatar, so the team counts 2 and matches the two fighters below.
    role->formations[0].Pets = {1, -1, -1, -1};
    manager->ListA = {fighter(Quorvale::PetsType::AverageType, 1, 100),
                      fighter(Quorvale::PetsType::AttackType, 3, 75), nullptr};
    EXPECT_EQ(manager->GetAchivement({"2", "x", "8"}), (std::vector<bool>{true, false, true}));
    // With this team codes 2, 4, 7, 8, 9 and 11 are met. Code 11 depends on health above 70%,
    // which the second fighter passes with 75 of 100. The empty code yields false but still takes
    // its place in the answer.
    const std::vector<std::string> codes = {"1", "2", "3",  "4",  "5",  "6", "7",
                                            "8", "9", "10", "11", "12", ""};
    EXPECT_EQ(manager->GetAchivement(codes), (std::vector<bool>{false, true, false, true, false, false, true,
                                                                true, true, false, true, false, false}));
    manager->ListA[1]->CurrentHealth = 70;  // at 70% no longer above it
    manager->ListA[1]->isDead = true;       // and one member fewer than the team
    EXPECT_EQ(manager->GetAchivement({"11", "2"}), (std::vector<bool>{false, false}));
    EXPECT_EQ(Quorvale::BattleResult::AchievementText("8"), "0次復活並通關\t");
}

// The fixture's stage is 2-3, so the next would be 2-4, and this test puts no such stage in the
// episode list. The frames stepped afterwards give a wrongly sent request time to go out.
TEST_F(SemiBattleTest, AMissingNextStageIsLoggedAndAsksForNothing) {
    Connect();
    Quorvale::DataBaseManager::currentStage = std::make_shared<DataBaseStage>(Stage("5", {}));
    manager->SetNextLevel();
    stepFrames(2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "章節2-4 : 找不到或未開放。")) << log().Dump();
    EXPECT_EQ(server->receivedCount(), 0u);
}

// Battles begin at x2, so the first press slows down to x1. The direct call then brings back x2 on
// purpose: only from there does the scale of 1 after StateEnd prove that ending the state resets
// it.
TEST_F(SemiBattleTest, SpeedToggleAndTheScaleAfterTheScene) {
    Begin(Stage("5", {{501}}));
    ASSERT_EQ(engine::Time::timeScale(), 2.f);
    world().Find("BattleCanvas/BtnSpeed")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(manager->txt_timeScale->text, "x1");
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    manager->SetBattleSpeed();
    EXPECT_EQ(manager->txt_timeScale->text, "x2");
    EXPECT_EQ(engine::Time::timeScale(), 2.f);
    state->StateEnd();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(SemiBattleTest, StageTypeTextsGiveStoryFlags) {
    struct Case {
        const char* text;
        bool onlyStory, before, after, onlyFight;
    };
    // Anything not recognised falls back to a story on both sides of a fight: an unknown letter,
    // an empty text, and "3 " with its trailing blank, as the text is compared whole.
    for (const Case& c : {Case{"1", true, true, true, false}, Case{"2", false, true, false, false},
                          Case{"5", false, false, false, true}, Case{"x", false, true, true, false},
                          Case{"", false, true, true, false}, Case{"3 ", false, true, true, false}}) {
        SCOPED_TRACE(c.text);
        Story flags = SemiBattleManager::StoryFlags(c.text);
        EXPECT_EQ(flags.isOnlyStory, c.onlyStory);
        EXPECT_EQ(flags.isBefore, c.before);
        EXPECT_EQ(flags.isAfter, c.after);
        EXPECT_EQ(flags.isOnlyFight, c.onlyFight);
    }
}

}  // namespace
