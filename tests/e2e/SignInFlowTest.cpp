// The daily sign-in against the local game server's own answers, its calendar day pinned to
// 2025-02-06: a new role enters the lobby, the calendar page opens on today's unsigned day, signing
// in adds today's coins, a missed day is re-signed for its price, a re-sign the role cannot pay
// for shows the server's refusal and leaves the day missed, and a sign-in whose answer was lost is
// shown as the server holds it once its popup closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "gameserver/LobbyHandlers.h"
#include "gameserver/WorldDatabase.h"
#include "lobby/SignRewardManager.h"
#include "lobby/WatchUIManager.h"
#include "scenes/MainLobbyScene.h"

namespace {

// February 2025 has 28 days; on the 6th, days 1 to 5 are missed. From content/servers/SignCalendar.json:
// day 6 gives 150 coins, day 2 two of seed 2001; a re-sign costs 100 coins.
constexpr const char* kPinnedDay = "2025-02-06";
constexpr int kToday = 5;  // cell of day 6
constexpr int kTodayCoins = 150;
constexpr int kMissedSeedDay = 1;  // cell of day 2
constexpr int kSeed = 2001;
constexpr int kSeedsGiven = 2;
constexpr int kReSignPrice = 100;

class SignInFlowTest : public qvtest::LobbyFlowFixture {
protected:
    SignInFlowTest() {
        server().patchState({{"calendarDate", kPinnedDay}});
        start = qvtools::LobbyHandlers::LoadStartingRole(qvtools::LobbyHandlers::StartingRoleFile());
        // The device's day is the server's; the news page of that day was seen already.
        SeenNewsOn(engine::DateTime{2025, 2, 6});
    }

    SignRewardManager* sign() { return hub()->GetSignRewardManager(); }

    // A guest's new role in the lobby through role selection; every lobby reply handled.
    void EnterLobbyAsNewRole() {
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection("e2e-sign"));
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        ASSERT_NE(sign(), nullptr);
        server().clearRequests();
    }
    // Presses by path and steps until every request it led to has been answered and handled.
    void PressAndSettle(const std::string& path) {
        auto r = driver->Press(path);
        ASSERT_TRUE(r.ok) << r.error;
        stepFrames(2);
        ASSERT_TRUE(stepUntil(Idle, 600));
        stepFrames(2);
        ASSERT_TRUE(stepUntil(Idle, 600));
    }
    std::string Cell(int i) { return "WatchCanvas/SignRewardCG/SignBtnParent/Day" + std::to_string(i + 1); }
    // Re-Sign, Hint, Get, GetCheck shown, button interactable.
    std::vector<bool> LookOf(int i) {
        size_t k = static_cast<size_t>(i);
        return {sign()->_Re_SignCG[k]->activeSelf(), sign()->_Hints[k]->activeSelf(),
                sign()->_GetCG[k]->activeSelf(), sign()->_GetText[k]->activeSelf(),
                sign()->_SignBtns[k]->interactable};
    }
    int64_t SignedDays() {
        int64_t n = -1;
        server().withWorld([&](qvtools::WorldDatabase& db) {
            auto q = db.prepare("SELECT COUNT(*) FROM sign_days");
            if (q.step() == qvtools::WorldDatabase::Statement::Step::Row) n = q.integer(0);
        });
        return n;
    }
    int Coins() const { return (*start)["Coin"].get<int>(); }
    std::string CoinBar() { return hub()->textStoneCoumt->text; }
    void ReSign(int cell) {
        auto r = driver->Press(Cell(cell));
        ASSERT_TRUE(r.ok) << r.error;
        stepSeconds(0.3);
        PressAndSettle("WatchCanvas/SignRewardCG/ConfirmMsg_CG/SignYesBtn");
    }

    std::optional<nlohmann::json> start;
};

const std::vector<bool> kLookA{false, true, false, false, true};
const std::vector<bool> kLookP{true, false, false, false, true};
const std::vector<bool> kLookF{false, false, false, false, false};
const std::vector<bool> kLookY{false, false, true, true, false};
const std::vector<bool> kLookD{false, true, false, true, false};

TEST_F(SignInFlowTest, TheCalendarOpensOnTodayAndSigningInAddsTodaysCoins) {
    ASSERT_TRUE(start);
    ASSERT_NO_FATAL_FAILURE(EnterLobbyAsNewRole());
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(sign()->_SignRewardCG->alpha(), 1.f) << "today is unsigned: the page opened by itself";
    for (int i = 0; i < MainLobbyScene::kSignCells; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sign()->_SignBtns[static_cast<size_t>(i)]->object()->activeSelf(), i < 28) << "February";
        if (i >= 28) continue;
        EXPECT_EQ(sign()->_DayText[static_cast<size_t>(i)]->text, std::to_string(i + 1));
        EXPECT_EQ(LookOf(i), i < kToday ? kLookP : i == kToday ? kLookA : kLookF);
    }
    EXPECT_EQ(CoinBar(), WatchUIManager::FormatN0(Coins()));

    PressAndSettle(Cell(kToday));
    std::vector<std::string> paths;
    for (const auto& r : server().requests()) paths.push_back(r.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/home/today", "/home/player"}));
    EXPECT_EQ(LookOf(kToday), kLookD);
    EXPECT_EQ(SignedDays(), 1);
    EXPECT_EQ(CoinBar(), WatchUIManager::FormatN0(Coins() + kTodayCoins)) << "the server's new balance";
    EXPECT_EQ(sign()->_CountText->text, "x" + std::to_string(kTodayCoins));
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});
}

TEST_F(SignInFlowTest, AMissedDayIsReSignedForItsPriceAndItsRewardReachesTheBag) {
    ASSERT_TRUE(start);
    ASSERT_NO_FATAL_FAILURE(EnterLobbyAsNewRole());
    stepSeconds(0.6);
    const int seedsBefore = Quorvale::Infoinspector::GetBackagebyItemID(kSeed)->count;
    ReSign(kMissedSeedDay);
    EXPECT_EQ(LookOf(kMissedSeedDay), kLookY);
    EXPECT_EQ(SignedDays(), 1);
    EXPECT_EQ(CoinBar(), WatchUIManager::FormatN0(Coins() - kReSignPrice)) << "the price taken";
    EXPECT_EQ(Quorvale::Infoinspector::GetBackagebyItemID(kSeed)->count, seedsBefore + kSeedsGiven);
    EXPECT_EQ(LookOf(kToday), kLookA) << "today is still to sign";
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});
}

TEST_F(SignInFlowTest, AReSignTheRoleCannotPayForShowsTheServersRefusalAndTheDayStaysMissed) {
    ASSERT_TRUE(start);
    (*start)["Coin"] = kReSignPrice - 1;
    server().patchState({{"startingRole", *start}});
    ASSERT_NO_FATAL_FAILURE(EnterLobbyAsNewRole());
    stepSeconds(0.6);
    ReSign(kMissedSeedDay);
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
    EXPECT_EQ(PopupNames(), (std::vector<std::string>{"PopupError"})) << "the server's one-part Level";
    EXPECT_EQ(LookOf(kMissedSeedDay), kLookP);
    EXPECT_EQ(SignedDays(), 0);
    EXPECT_EQ(CoinBar(), WatchUIManager::FormatN0(kReSignPrice - 1));
    stepSeconds(1);
    auto r = driver->Press("Popups/PopupError/Panel/Button0");
    ASSERT_TRUE(r.ok) << r.error;
    stepSeconds(1);
    EXPECT_EQ(scene(), "03.SceneMainLobby") << "the refusal only needs acknowledging";
}

TEST_F(SignInFlowTest, ASignInWhoseAnswerWasLostShowsTheServersCalendarOnceThePopupCloses) {
    ASSERT_TRUE(start);
    ASSERT_NO_FATAL_FAILURE(EnterLobbyAsNewRole());
    stepSeconds(0.6);
    server().lose("GET", "/home/today");
    PressAndSettle(Cell(kToday));
    ASSERT_EQ(PopupNames(), (std::vector<std::string>{"PopupConnection"}));
    EXPECT_EQ(SignedDays(), 1) << "the server signed the day; only its answer was lost";
    EXPECT_EQ(LookOf(kToday), kLookA) << "nothing has told the client yet";

    server().clearRoute("GET", "/home/today");
    server().clearRequests();
    stepSeconds(0.6);
    PressAndSettle("Popups/PopupConnection/Panel/Button0");
    std::vector<std::string> paths;
    for (const auto& r : server().requests()) paths.push_back(r.path);
    std::sort(paths.begin(), paths.end());  // sent together: they arrive in any order
    EXPECT_EQ(paths, (std::vector<std::string>{"/home/calendar", "/ping"}));
    EXPECT_EQ(LookOf(kToday), kLookD) << "signed, as the server holds it";
    EXPECT_EQ(SignedDays(), 1);
    EXPECT_EQ(PopupNames(), (std::vector<std::string>{"PopupConnection"}));
}

}  // namespace
