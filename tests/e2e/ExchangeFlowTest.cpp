// The exchange events against the local game server's own answers: a new role enters the lobby,
// opens the event boards with the news page's event button, opens a board and redeems rows
// through the pages and popups a player presses; the server takes the cost and gives the reward,
// the player bar and bag follow, a row no longer covered disables, a refusal shows the
// server's popup, a redemption whose answer was lost is judged again from the server's holdings,
// and a table that cannot be read or a cost that is no whole number is never offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "gameserver/HomeEventHandlers.h"
#include "gameserver/ScriptedReply.h"
#include "lobby/GameEventManager.h"
#include "lobby/WatchUIManager.h"

namespace {

constexpr const char* kMain = "WatchCanvas/canvasGroupEventMainPage/";
constexpr const char* kReward = "WatchCanvas/canvasGroupEventRewardPage/";

// A guest's new role in the lobby, its lobby replies in (bag: 5 of seed 2001, 3 of 2002, 1 of 2003;
// 500 coins, 20 gold coins), with the server's own exchange events (content/servers).
class ExchangeFlowTest : public qvtest::LobbyFlowFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(IntoLobby()); }

    GameEventManager* events() { return hub()->gameEventManager.get(); }
    bool Settled() { return stepUntil(Idle, 600) && (stepFrames(2), true); }

    // Boot, what the login scene leaves (language, tables, a guest's token and role), then the
    // lobby through role selection's enter button.
    void IntoLobby() {
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection("e2e-exchange"));
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        ASSERT_TRUE(popups.empty()) << popups[0].name << ": " << popups[0].texts.at(1);
    }
    // Presses as a player would, once the widget is there and takes presses.
    void PressPath(const std::string& path, int frames = 60) {
        engine::UiDriver::Result r{};
        ASSERT_TRUE(stepUntil(
            [&] {
                r = driver->Press(path);
                return r.ok;
            },
            frames))
            << path << ": " << r.error;
        stepFrames(2);
    }
    // The news page's event button, as a player reaches it: the news fetched (the server's news
    // offers the events), then the boards reloaded and their page faded in.
    void OpenEvents() {
        PressPath("WatchCanvas/WatchButtons/btnNews");
        ASSERT_TRUE(Settled());
        stepSeconds(0.3);
        PressPath("WatchCanvas/canvasGroupNews/btnEvent");
        ASSERT_TRUE(Settled());
        stepSeconds(0.3);
        ASSERT_FLOAT_EQ(hub()->canvasGroupEventMainPage->alpha(), 1.f);
    }
    void OpenBoard(int row) {
        PressPath(std::string(kMain) + "scrollListEventMain/Viewport/Content/" + std::to_string(row) +
                  "/BtnBoard");
        stepSeconds(0.3);
        ASSERT_FLOAT_EQ(hub()->canvasGroupEventRewardPage->alpha(), 1.f);
    }
    std::string RowPath(int row) {
        return std::string(kReward) + "scrollListEventReward/Viewport/Content/" + std::to_string(row) + "/";
    }
    engine::Button* RedeemButton(int row) {
        engine::Object* o = world().Find(RowPath(row) + "BtnRedeem");
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    // Row's redeem button, the question's confirm button, then the server's answer.
    void Redeem(int row) {
        size_t before = popups.size();
        PressPath(RowPath(row) + "BtnRedeem");
        ASSERT_GT(popups.size(), before);
        ASSERT_EQ(popups.back().name, "UIPopupEvent");
        stepSeconds(0.5);
        PressPath("Popups/UIPopupEvent/Panel/Button0");
        ASSERT_TRUE(stepUntil([&] { return popups.size() > before + 1; }, 300));
        ASSERT_TRUE(Settled());
        stepSeconds(0.5);
    }
    void CloseTopPopup() { PressPath("Popups/" + popups.back().name + "/Panel/Button0"); }
    int Held(int itemID) {
        auto entry = Quorvale::Infoinspector::GetBackagebyItemID(itemID);
        return entry ? entry->count : -1;
    }
};

TEST_F(ExchangeFlowTest, RedeemingSeedsTakesThemOnTheServerGivesTheRewardAndDisablesTheRowOnceTooFewAreLeft) {
    OpenEvents();
    ASSERT_EQ(events()->_eventKanbanData.size(), 2u);
    OpenBoard(0);  // event "1": row 0 gives a pet food for 3 carrot seeds
    EXPECT_EQ(events()->NowEventID, "1");
    ASSERT_NE(RedeemButton(0), nullptr);
    EXPECT_TRUE(RedeemButton(0)->interactable) << "5 seeds held";
    EXPECT_EQ(Held(1101), -1);

    Redeem(0);
    EXPECT_EQ(popups.back().name, "PopupEvent");
    EXPECT_EQ(popups.back().texts.at(1), "GetPet Food X 1");
    // The bag as the server now has it: 2 seeds left, the reward added.
    EXPECT_EQ(Held(2001), 2);
    EXPECT_EQ(Held(1101), 1);
    EXPECT_FALSE(RedeemButton(0)->interactable) << "2 seeds no longer cover 3";
    CloseTopPopup();
    auto refused = driver->Press(RowPath(0) + "BtnRedeem");
    EXPECT_FALSE(refused.ok) << "a disabled row takes no press";
}

TEST_F(ExchangeFlowTest, RedeemingForCoinsUpdatesThePlayerBarUntilTheBalanceNoLongerCoversTheRow) {
    OpenEvents();
    OpenBoard(0);  // event "1": row 3 gives an energy tank for 150 coins
    for (const char* shown : {"350", "200", "50"}) {
        ASSERT_TRUE(RedeemButton(3)->interactable) << shown;
        Redeem(3);
        EXPECT_EQ(popups.back().texts.at(1), "GetSmall Energy Tank X 1");
        EXPECT_EQ(hub()->textStoneCoumt->text, shown);
        CloseTopPopup();
    }
    EXPECT_EQ(Held(1201), 3);
    EXPECT_FALSE(RedeemButton(3)->interactable) << "50 coins no longer cover 150";
}

TEST_F(ExchangeFlowTest, ARedemptionTheServerRefusesShowsItsPopupAndChangesNothing) {
    OpenEvents();
    OpenBoard(0);
    // The event ends on the server after the page was opened.
    nlohmann::json exchange = *qvtools::HomeEventHandlers::LoadExchange(
        qvtools::HomeEventHandlers::ContentFile("ExchangeEvents.json"));
    for (auto& e : exchange["Events"]) e["end_time"] = "2025-01-02T00:00:00";
    server().patchState({{"exchangeEvents", exchange}});

    Redeem(0);
    EXPECT_EQ(popups.back().name, "PopupEvent");
    EXPECT_EQ(popups.back().texts.at(1), "活動已結束");
    EXPECT_EQ(Held(2001), 5);
    EXPECT_EQ(Held(1101), -1);
    EXPECT_TRUE(RedeemButton(0)->interactable) << "nothing was paid";
    CloseTopPopup();

    // Opened again, the ended event has no rows: its board reports the event ended.
    popups.clear();
    PressPath(std::string(kReward) + "btnBackGameEventReward");
    PressPath(std::string(kMain) + "btnBackGameEventMain");
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(hub()->canvasGroupEventMainPage->alpha(), 0.f);
    OpenEvents();
    PressPath(std::string(kMain) + "scrollListEventMain/Viewport/Content/0/BtnBoard");
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back().name, "PopupError");
    EXPECT_EQ(popups.back().texts.at(1), "Event ended");
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(hub()->canvasGroupEventRewardPage->alpha(), 0.f);
}

TEST_F(ExchangeFlowTest, ARedemptionWhoseAnswerWasLostIsJudgedAgainFromTheServerOnceThePopupCloses) {
    OpenEvents();
    OpenBoard(0);  // event "1": row 0 gives a pet food for 3 carrot seeds; 5 held
    server().lose("POST", "/home/exchange/item/*");
    size_t before = popups.size();
    PressPath(RowPath(0) + "BtnRedeem");
    stepSeconds(0.5);
    PressPath("Popups/UIPopupEvent/Panel/Button0");
    ASSERT_TRUE(stepUntil([&] { return popups.size() > before + 1; }, 300));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(popups.back().name, "UIPopupEvent");
    EXPECT_EQ(Held(2001), 5) << "nothing has told the client yet";
    EXPECT_TRUE(RedeemButton(0)->interactable);

    server().clearRoute("POST", "/home/exchange/item/*");
    server().clearRequests();
    stepSeconds(0.5);
    PressPath("Popups/UIPopupEvent/Panel/Button0");
    ASSERT_TRUE(Settled());
    stepFrames(2);
    ASSERT_TRUE(Settled());
    std::vector<std::string> paths;
    for (const auto& r : server().requests()) paths.push_back(r.method + " " + r.path);
    std::sort(paths.begin(), paths.end());  // sent together: they arrive in any order
    EXPECT_EQ(paths, (std::vector<std::string>{"GET /home/bag", "GET /home/exchange/1",
                                               "GET /home/exchange/2", "GET /home/player", "GET /ping"}));
    EXPECT_EQ(Held(2001), 2) << "the server took the seeds";
    EXPECT_EQ(Held(1101), 1) << "and gave the reward";
    EXPECT_FALSE(RedeemButton(0)->interactable) << "2 seeds no longer cover 3";
}

TEST_F(ExchangeFlowTest, ATableThatCannotBeReadShowsTheFailureAndACostThatIsNoWholeNumberIsNeverOffered) {
    server().setReply(
        "GET", "/home/exchange/1",
        qvtools::ScriptedReply{200,
                               R"({"list":[{"id":1,"item_id":1101,"count":1,"cost_item_id":2001,)"
                               R"("cost_count":"3","item_type":"item","cost_item_type":"item"}]})",
                               {}});
    server().setReply("GET", "/home/exchange/2", qvtools::ScriptedReply{200, "<html>busy</html>", {}});
    OpenEvents();
    EXPECT_EQ(PopupNames(), std::vector<std::string>{"UIPopupEvent"}) << "event 2's table did not come";
    CloseTopPopup();
    OpenBoard(0);
    ASSERT_NE(RedeemButton(0), nullptr);
    EXPECT_FALSE(RedeemButton(0)->interactable) << "a cost of \"3\" is not offered, whatever it would take";
    engine::Object* count = world().Find(RowPath(0) + "Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<engine::Label>()->text, "");
}

}  // namespace
