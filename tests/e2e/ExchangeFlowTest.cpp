// The exchange events against the local game server's own answers: a new role enters the lobby,
// opens the event boards with the news page's event button, opens a board and redeems rows
// through the pages and popups a player presses; the server takes the cost and gives the reward,
// the player bar and bag follow, a row no longer covered disables, and a refusal shows the
// server's popup.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "data/store/Infoinspector.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "gameserver/HomeEventHandlers.h"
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

}  // namespace
