// The stand-alone slot machine, entered from the news panel's event button, against the local game
// server's own answers (scripted only for spin replies it would never give): with a role the scene fetches
// the prize table and the log and shows the role's balances; a spin writes the server's balances at once,
// before the reels stop, and deducts nothing here; a reply that cannot be shown is a failed spin; without a
// role nothing is fetched and spin does nothing; close returns to the lobby. The scene never carries the
// log-in harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBasePlayer.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/standins/AudioClip.h"
#include "engine/standins/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "gameserver/ScriptedReply.h"
#include "gameserver/WorldDatabase.h"
#include "lobby/WatchUIManager.h"
#include "net/tcp/TCPconnection.h"
#include "park/EntertainmentSlotController.h"
#include "park/IndependenceSlot.h"
#include "scenes/SlotMachineScene.h"
#include "shell/loop/GameLoop.h"

namespace {

using Json = nlohmann::json;
constexpr const char* kSlot = "/home/game/slot";
constexpr const char* kPanel = "SlotMachineCanvas/SlotMachine/";
constexpr const char* kMachine = "SlotMachineCanvas/SlotMachine/LaoHuJi/";

class SlotMachineFlowTest : public qvtest::LobbyFlowFixture {
protected:
    SlotMachineFlowTest() {
        server().patchState({{"news",
                              {{"Title", "News"},
                               {"NewsContent", "Try the slot machine"},
                               {"NewsDate", "20270315"},
                               {"ExcBtnState", "0"},
                               {"EventBtn", 1}}}});
    }

    void ToLobby() {
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection("e2e-slot"));
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        stepSeconds(0.6);
        popups.clear();
    }
    // The news page's event button, then the scene, initialised; the requests counted from here.
    void PressSlotMachine() {
        ASSERT_NE(hub(), nullptr);
        ASSERT_TRUE(hub()->btnEntertain->object()->activeInTree()) << "the news offers no slot machine";
        server().clearRequests();
        ASSERT_NO_FATAL_FAILURE(Press("WatchCanvas/canvasGroupNews/btnEntertain"));
        ASSERT_TRUE(StepUntilScene(SlotMachineScene::kSceneName));
        // The screen's first step has sent what it sends; then every reply is in.
        ASSERT_TRUE(stepUntil([&] { return screen() != nullptr; }, 60));
        stepFrames(2);
        ASSERT_TRUE(stepUntil([&] { return Idle(); }, 600));
    }
    EntertainmentSlotController* screen() {
        auto found = world().FindAllComponents<EntertainmentSlotController>(true);
        return found.empty() ? nullptr : found.front();
    }
    std::vector<std::string> SlotRequests() {
        std::vector<std::string> out;
        for (auto& r : server().requests())
            if (r.path.rfind(kSlot, 0) == 0) out.push_back(r.method + " " + r.path);
        return out;
    }
    std::string Text(const std::string& path) {
        engine::Object* o = driver->Find(path);
        auto* label = o != nullptr ? o->GetComponent<engine::Label>() : nullptr;
        return label != nullptr ? label->text : "<none>";
    }
    bool Interactable(const std::string& path) {
        engine::Object* o = driver->Find(path);
        auto* button = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
        return button != nullptr && button->interactable;
    }
    void ServeSpin(const std::string& body) {
        server().setReply("POST", kSlot, qvtools::ScriptedReply{200, body, {}});
    }
    int64_t Sql(const std::string& sql) {
        int64_t v = -1;
        server().withWorld([&](qvtools::WorldDatabase& db) {
            auto q = db.prepare(sql.c_str());
            if (q.step() == qvtools::WorldDatabase::Statement::Step::Row) v = q.integer(0);
        });
        return v;
    }
    void Exec(const std::string& sql) {
        server().withWorld(
            [&](qvtools::WorldDatabase& db) { EXPECT_TRUE(db.prepare(sql.c_str()).run()) << sql; });
    }
};

TEST_F(SlotMachineFlowTest, WithARoleTheServersBalancesShowAtOnceAfterASpinAndCloseReturnsToTheLobby) {
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    auto role = Quorvale::Infoinspector::GetCurrentPlayer();
    ASSERT_TRUE(role);
    const int coin = role->Coin, gold = role->GoldCoin;
    const std::string token = TCPconnection::Token;
    // The server's role can pay for a spin; the client's store keeps what it was told.
    Exec("UPDATE roles SET coin = 5000");
    ASSERT_NO_FATAL_FAILURE(PressSlotMachine());

    // The table, then the log, with the role's token; the role's balances on the screen's labels.
    // Both in flight at once, so the server may take them in either order.
    std::vector<std::string> fetched = SlotRequests();
    std::sort(fetched.begin(), fetched.end());
    EXPECT_EQ(fetched, (std::vector<std::string>{"GET /home/game/slot", "GET /home/game/slot/win"}));
    for (auto& r : server().requests()) EXPECT_EQ(r.header("Authorization"), token) << r.path;
    EXPECT_EQ(Text(std::string(kPanel) + "GoldText"), std::to_string(gold));
    EXPECT_EQ(Text(std::string(kPanel) + "SilverText"), std::to_string(coin));
    EntertainmentSlotController* s = screen();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsIdle());
    EXPECT_GT(s->armedSymbols(), 0);
    EXPECT_EQ(s->rewardListParent->childCount(), static_cast<size_t>(s->armedSymbols()));
    engine::AudioSource* music = GameLoop::Instance()->MusicAudioSource;
    ASSERT_TRUE(music->clip());
    EXPECT_EQ(music->clip()->name(), "Music_Park");
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(popups.size(), 0u);
    // The player-reachable scene holds no harness.
    for (engine::Object* o : world().roots()) EXPECT_NE(o->name(), "IndependenceTool");

    server().clearRequests();
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kMachine) + "btnSpin"));
    ASSERT_TRUE(stepUntil([&] { return s->completeCount == 0; }, 300)) << "the reels never started";
    // The server's balances are on the labels while the reels still turn; the store is untouched.
    EXPECT_EQ(SlotRequests(), (std::vector<std::string>{"POST /home/game/slot"}));
    const int64_t serverCoin = Sql("SELECT coin FROM roles");
    const int64_t serverGold = Sql("SELECT gold_coin FROM roles");
    EXPECT_NE(serverCoin, 5000) << "the server charged nothing";
    EXPECT_EQ(Text(std::string(kPanel) + "GoldText"), std::to_string(serverGold));
    EXPECT_EQ(Text(std::string(kPanel) + "SilverText"), std::to_string(serverCoin));
    EXPECT_EQ(role->Coin, coin);
    EXPECT_EQ(role->GoldCoin, gold);
    EXPECT_FALSE(Interactable(std::string(kPanel) + "btnBack"));

    ASSERT_TRUE(stepUntil([&] { return s->IsIdle(); }, 600)) << "the reels never stopped";
    stepSeconds(0.6);
    EXPECT_EQ(s->_Prompt_UI->alpha(), 1.f);
    EXPECT_EQ(Text(std::string(kPanel) + "SilverText"), std::to_string(serverCoin));
    ASSERT_NO_FATAL_FAILURE(Press("SlotMachineCanvas/SlotMachine/Prompt/btnConfirm"));
    stepSeconds(0.6);
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kPanel) + "btnBack"));
    ASSERT_TRUE(StepUntilScene("03.SceneMainLobby"));
    EXPECT_EQ(popups.size(), 0u);
}

// A reply the reels cannot show fails the spin: close and tip come back, a popup shows, the reels
// stay and the labels keep the role's balances.
TEST_F(SlotMachineFlowTest, ASpinReplyThatCannotBeShownIsAFailedSpin) {
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    ASSERT_NO_FATAL_FAILURE(PressSlotMachine());
    EntertainmentSlotController* s = screen();
    ASSERT_NE(s, nullptr);
    const std::string silver = Text(std::string(kPanel) + "SilverText");
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"not JSON", "<html>busy</html>"},
        {"a symbol beyond the table", R"({"fid":[1,9,1],"count":0,"balance":{"coin":1,"gCoin":1}})"},
        {"too few symbols", R"({"fid":[1,2],"count":0,"balance":{"coin":1,"gCoin":1}})"},
        {"no balances", R"({"fid":[1,2,3],"count":0})"},
        {"a field of another type", R"({"fid":[1,2,3],"count":"two","balance":{"coin":1,"gCoin":1}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServeSpin(c.body);
        popups.clear();
        ASSERT_NO_FATAL_FAILURE(Press(std::string(kMachine) + "btnSpin"));
        ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
        EXPECT_EQ(popups[0].name, "PopupError");
        EXPECT_TRUE(s->IsIdle());
        EXPECT_TRUE(Interactable(std::string(kPanel) + "btnBack"));
        EXPECT_TRUE(Interactable(std::string(kPanel) + "btnTip"));
        EXPECT_EQ(Text(std::string(kPanel) + "SilverText"), silver);
        ASSERT_NO_FATAL_FAILURE(Press("Popups/PopupError/Panel/Button0"));
        stepSeconds(0.6);
    }
    // The server's own refusal (a fresh role cannot pay for a spin) fails the same way, and charges nothing.
    server().clearRoute("POST", kSlot);
    const int64_t before = Sql("SELECT coin FROM roles");
    popups.clear();
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kMachine) + "btnSpin"));
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
    EXPECT_EQ(Sql("SELECT coin FROM roles"), before);
    EXPECT_EQ(Text(std::string(kPanel) + "SilverText"), silver);
    EXPECT_TRUE(Interactable(std::string(kPanel) + "btnBack"));
    EXPECT_TRUE(s->IsIdle());
}

TEST_F(SlotMachineFlowTest, WithoutARoleNothingIsFetchedAndSpinDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    Quorvale::Infoinspector::SetCurrentPlayer(std::shared_ptr<Quorvale::DataBasePlayer>());
    ASSERT_NO_FATAL_FAILURE(PressSlotMachine());
    EXPECT_EQ(SlotRequests(), std::vector<std::string>{});
    EntertainmentSlotController* s = screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->completeCount, 0);
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kMachine) + "btnSpin"));
    stepSeconds(1);
    EXPECT_EQ(SlotRequests(), std::vector<std::string>{});
    EXPECT_EQ(s->completeCount, 0);
    EXPECT_TRUE(Interactable(std::string(kPanel) + "btnBack"));
    EXPECT_EQ(popups.size(), 0u);
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kPanel) + "btnBack"));
    ASSERT_TRUE(StepUntilScene("03.SceneMainLobby"));
}

}  // namespace
