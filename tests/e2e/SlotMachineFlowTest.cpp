// The stand-alone slot machine, entered from the news panel's event button, against the local game
// server: with a role the scene fetches the prize table and the log and shows the role's balances;
// a spin writes the server's balances at once, before the reels stop, and deducts nothing here; a
// reply that cannot be shown is a failed spin; without a role nothing is fetched and spin does
// nothing; close returns to the lobby. The scene never carries the log-in harness.
#include <gtest/gtest.h>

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
#include "lobby/WatchUIManager.h"
#include "net/tcp/TCPconnection.h"
#include "park/EntertainmentSlotController.h"
#include "park/IndependenceSlot.h"
#include "scenes/SlotMachineScene.h"
#include "scenes/SlotMachineScreen.h"
#include "shell/loop/GameLoop.h"

namespace {

using Json = nlohmann::json;
constexpr const char* kSlot = "/home/game/slot";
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
    // A prize table of n symbols and a log of one entry, as the server gives them.
    void ServeTable(int n = 5) {
        Json list = Json::array();
        for (int fid = n; fid >= 1; --fid)
            list.push_back({{"fid", fid}, {"id", 1000 + fid}, {"item_type", "item"}, {"count", fid}});
        server().setReply("GET", kSlot, qvtools::ScriptedReply::Json(200, {{"list", list}}));
        server().setReply(
            "GET", std::string(kSlot) + "/win",
            qvtools::ScriptedReply::Json(
                200,
                {{"list",
                  {{{"id", 1001}, {"item_type", "item"}, {"count", 0}, {"time", "2027-03-15T10:20:00"}}}}}));
    }
    void ServeSpin(const std::string& body) {
        server().setReply("POST", kSlot, qvtools::ScriptedReply{200, body, {}});
    }
};

TEST_F(SlotMachineFlowTest, WithARoleTheServersBalancesShowAtOnceAfterASpinAndCloseReturnsToTheLobby) {
    ServeTable();
    ServeSpin(R"({"fid":[2,2,2],"id":1002,"item_type":"item","count":2,"time":"2027-03-15T10:21:00",)"
              R"("balance":{"coin":4321,"gCoin":87}})");
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    auto role = Quorvale::Infoinspector::GetCurrentPlayer();
    ASSERT_TRUE(role);
    const int coin = role->Coin, gold = role->GoldCoin;
    const std::string token = TCPconnection::Token;
    ASSERT_NO_FATAL_FAILURE(PressSlotMachine());

    // The table, then the log, with the role's token; the role's balances on the screen's labels.
    EXPECT_EQ(SlotRequests(), (std::vector<std::string>{"GET /home/game/slot", "GET /home/game/slot/win"}));
    for (auto& r : server().requests()) EXPECT_EQ(r.header("Authorization"), token) << r.path;
    EXPECT_EQ(Text(std::string(kMachine) + "GoldText"), std::to_string(gold));
    EXPECT_EQ(Text(std::string(kMachine) + "SilverText"), std::to_string(coin));
    EntertainmentSlotController* s = screen();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsIdle());
    EXPECT_EQ(s->armedSymbols(), 5);
    EXPECT_EQ(s->rewardListParent->childCount(), 5u);
    EXPECT_EQ(Text(std::string(kMachine) + "LogTab/LogList/Log0/ItemCount"), "");
    engine::AudioSource* music = GameLoop::Instance()->MusicAudioSource;
    ASSERT_TRUE(music->clip());
    EXPECT_EQ(music->clip()->name(), "Music_Park");
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(popups.size(), 0u);
    // The player-reachable scene holds no harness.
    for (engine::Object* o : world().roots()) EXPECT_NE(o->name(), "IndependenceTool");

    server().clearRequests();
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kMachine) + "BtnSpin"));
    ASSERT_TRUE(stepUntil([&] { return s->completeCount == 0; }, 300)) << "the reels never started";
    // The server's balances are on the labels while the reels still turn; the store is untouched.
    EXPECT_EQ(SlotRequests(), (std::vector<std::string>{"POST /home/game/slot"}));
    EXPECT_EQ(Text(std::string(kMachine) + "GoldText"), "87");
    EXPECT_EQ(Text(std::string(kMachine) + "SilverText"), "4321");
    EXPECT_EQ(role->Coin, coin);
    EXPECT_EQ(role->GoldCoin, gold);
    EXPECT_FALSE(Interactable(std::string(kMachine) + "BtnClose"));

    ASSERT_TRUE(stepUntil([&] { return s->IsIdle(); }, 600)) << "the reels never stopped";
    stepSeconds(0.6);
    EXPECT_EQ(s->_Prompt_UI->alpha(), 1.f);
    EXPECT_EQ(Text(std::string(kMachine) + "SilverText"), "4321");
    ASSERT_NO_FATAL_FAILURE(Press("SlotMachineCanvas/SlotMachine/Prompt/BtnConfirm"));
    stepSeconds(0.6);
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kMachine) + "BtnClose"));
    ASSERT_TRUE(StepUntilScene("03.SceneMainLobby"));
    EXPECT_EQ(popups.size(), 0u);
}

// A reply the reels cannot show fails the spin: close and tip come back, a popup shows, the reels
// stay and the labels keep the role's balances.
TEST_F(SlotMachineFlowTest, ASpinReplyThatCannotBeShownIsAFailedSpin) {
    ServeTable();
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    ASSERT_NO_FATAL_FAILURE(PressSlotMachine());
    EntertainmentSlotController* s = screen();
    ASSERT_NE(s, nullptr);
    const std::string silver = Text(std::string(kMachine) + "SilverText");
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
        ASSERT_NO_FATAL_FAILURE(Press(std::string(kMachine) + "BtnSpin"));
        ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
        EXPECT_EQ(popups[0].name, "PopupError");
        EXPECT_TRUE(s->IsIdle());
        EXPECT_TRUE(Interactable(std::string(kMachine) + "BtnClose"));
        EXPECT_TRUE(Interactable(std::string(kMachine) + "BtnTip"));
        EXPECT_EQ(Text(std::string(kMachine) + "SilverText"), silver);
        ASSERT_NO_FATAL_FAILURE(Press("Popups/PopupError/Panel/Button0"));
        stepSeconds(0.6);
    }
    // A refusal of the server's own fails the same way.
    server().failWith(
        "POST", kSlot, 400,
        R"({"Code":"400","Err":"E-031-01","Title":"Tip","Memo":"Not enough silver","Level":"0"})");
    popups.clear();
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kMachine) + "BtnSpin"));
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
    EXPECT_EQ(popups[0].texts.at(1), "Not enough silver");
    EXPECT_TRUE(Interactable(std::string(kMachine) + "BtnClose"));
    EXPECT_TRUE(s->IsIdle());
}

TEST_F(SlotMachineFlowTest, WithoutARoleNothingIsFetchedAndSpinDoesNothing) {
    ServeTable();
    ServeSpin(R"({"fid":[1,1,1],"count":0,"balance":{"coin":1,"gCoin":1}})");
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    Quorvale::Infoinspector::SetCurrentPlayer(std::shared_ptr<Quorvale::DataBasePlayer>());
    ASSERT_NO_FATAL_FAILURE(PressSlotMachine());
    EXPECT_EQ(SlotRequests(), std::vector<std::string>{});
    EntertainmentSlotController* s = screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->completeCount, 0);
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kMachine) + "BtnSpin"));
    stepSeconds(1);
    EXPECT_EQ(SlotRequests(), std::vector<std::string>{});
    EXPECT_EQ(s->completeCount, 0);
    EXPECT_TRUE(Interactable(std::string(kMachine) + "BtnClose"));
    EXPECT_EQ(popups.size(), 0u);
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kMachine) + "BtnClose"));
    ASSERT_TRUE(StepUntilScene("03.SceneMainLobby"));
}

}  // namespace
