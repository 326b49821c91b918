// The daily sign-in against the local game server's own answers, its calendar day pinned to
// 2025-02-06: a new role enters the lobby, the calendar page opens on today's unsigned day, signing
// in adds today's coins, a missed day is re-signed for its price, and a re-sign the role cannot pay
// for shows the server's refusal and leaves the day missed.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ServerOverride.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDriver.h"
#include "entry/LoginManager.h"
#include "gameserver/GameHandlers.h"
#include "gameserver/LobbyHandlers.h"
#include "gameserver/WorldDatabase.h"
#include "lobby/MainLobbyManager.h"
#include "lobby/NewsDate.h"
#include "lobby/SignRewardManager.h"
#include "lobby/WatchUIManager.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "scenes/GameScenes.h"
#include "scenes/MainLobbyScene.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "support/HttpTest.h"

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

class SignInFlowTest : public qvtest::HttpTest {
protected:
    SignInFlowTest() : HttpTest(false) {
        Quorvale::Infoinspector::Reset();
        GameScenes::RegisterAll(world());
        ServerOverride::Install(world(), server().baseUrl());
        server().patchState({{"version", qvtools::GameHandlers::VersionState(kVersion, kVersion)},
                             {"calendarDate", kPinnedDay}});
        world().Service<engine::PopupFacility>().onShown.AddListener(
            [this](engine::Popup& p) { popups.push_back(p.templateName()); });
        driver = std::make_unique<engine::UiDriver>(world());
        start = qvtools::LobbyHandlers::LoadStartingRole(qvtools::LobbyHandlers::StartingRoleFile());
        // The device's day is the server's; the news page of that day was seen already.
        LoginManager::SetDateSource([] { return engine::DateTime{2025, 2, 6}; });
        NewsDate seen;
        seen.data = 20250206;
        QZV_Script::QZVJsonManager<NewsDate>("Scripts/00.Core/JsonData", "News", seen).Save();
    }
    ~SignInFlowTest() override {
        driver.reset();
        TCPconnection::Token.clear();
        Quorvale::Infoinspector::Reset();
        Quorvale::DataBaseManager::ResetStatics();
    }

    std::string scene() { return world().scenes().activeScene().name; }
    WatchUIManager* hub() { return world().FindFirstComponent<WatchUIManager>(); }
    SignRewardManager* sign() { return hub()->GetSignRewardManager(); }

    // What the login scene leaves behind, a guest's role made through the server's answer, then the
    // lobby entered from role selection; every lobby reply handled.
    void EnterLobbyAsNewRole() {
        world().scenes().LoadScene(0);
        stepFrames(1);
        ASSERT_TRUE(stepUntil([&] { return scene() == "01.SceneLogin"; }, 900));
        UserLangData lang;
        lang.userLang = "0";
        QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", lang).Save();
        world()
            .CreateObject("DataBaseManager", GameLoop::Instance()->object())
            ->AddComponent<Quorvale::DataBaseManager>();
        AssetBundleManager::instance()->framesUntilDone = 2;
        Post("/login/guest", R"({"Device":"e2e-sign"})", "");
        TCPconnection::Token = nlohmann::json::parse(bodies.back()).at("Token").get<std::string>();
        Post("/login/create/role", R"({"RID":0,"Name":"Mira"})", TCPconnection::Token);
        GameLoop::Instance()->ScenceTransform("SelectPlayer");
        ASSERT_TRUE(stepUntil([&] { return scene() == "02.SceneSelectPlayer"; }, 900));
        stepSeconds(1);
        popups.clear();
        auto r = driver->Press("SelectPlayerCanvas/Select/btn_Select");
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_TRUE(stepUntil([&] { return scene() == "03.SceneMainLobby"; }, 900));
        ASSERT_TRUE(stepUntil(
            [&] { return hub() != nullptr && hub()->_petBackageManager != nullptr && Idle(); }, 600));
        ASSERT_NE(sign(), nullptr);
        server().clearRequests();
    }
    void Post(const std::string& api, const std::string& body, const std::string& token) {
        size_t before = bodies.size();
        Http::Header header;
        if (!token.empty()) header.push_back({"Authorization", token});
        Http::instance()->SendData(Http::instance()->Url_Server, api,
                                   Quorvale::HttpConnection::HttpMethod::POST, ok(), fail(),
                                   Http::Body(body.begin(), body.end()), header);
        ASSERT_TRUE(stepUntil([&] { return bodies.size() > before || !errors.empty(); }, 300)) << api;
        ASSERT_TRUE(errors.empty()) << api << ": " << errors[0].Err;
    }
    static bool Idle() { return Http::instance()->apiList().empty(); }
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

    std::vector<std::string> popups;
    std::unique_ptr<engine::UiDriver> driver;
    std::optional<nlohmann::json> start;
};

const std::vector<bool> kLookA{false, true, false, false, true};
const std::vector<bool> kLookP{true, false, false, false, true};
const std::vector<bool> kLookF{false, false, false, false, false};
const std::vector<bool> kLookY{false, false, true, true, false};
const std::vector<bool> kLookD{false, true, false, true, false};

TEST_F(SignInFlowTest, TheCalendarOpensOnTodayAndSigningInAddsTodaysCoins) {
    ASSERT_TRUE(start);
    EnterLobbyAsNewRole();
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
    EXPECT_TRUE(popups.empty()) << popups[0];
}

TEST_F(SignInFlowTest, AMissedDayIsReSignedForItsPriceAndItsRewardReachesTheBag) {
    ASSERT_TRUE(start);
    EnterLobbyAsNewRole();
    stepSeconds(0.6);
    const int seedsBefore = Quorvale::Infoinspector::GetBackagebyItemID(kSeed)->count;
    ReSign(kMissedSeedDay);
    EXPECT_EQ(LookOf(kMissedSeedDay), kLookY);
    EXPECT_EQ(SignedDays(), 1);
    EXPECT_EQ(CoinBar(), WatchUIManager::FormatN0(Coins() - kReSignPrice)) << "the price taken";
    EXPECT_EQ(Quorvale::Infoinspector::GetBackagebyItemID(kSeed)->count, seedsBefore + kSeedsGiven);
    EXPECT_EQ(LookOf(kToday), kLookA) << "today is still to sign";
    EXPECT_TRUE(popups.empty()) << popups[0];
}

TEST_F(SignInFlowTest, AReSignTheRoleCannotPayForShowsTheServersRefusalAndTheDayStaysMissed) {
    ASSERT_TRUE(start);
    (*start)["Coin"] = kReSignPrice - 1;
    server().patchState({{"startingRole", *start}});
    EnterLobbyAsNewRole();
    stepSeconds(0.6);
    ReSign(kMissedSeedDay);
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
    EXPECT_EQ(popups, (std::vector<std::string>{"PopupError"})) << "the server's one-part Level";
    EXPECT_EQ(LookOf(kMissedSeedDay), kLookP);
    EXPECT_EQ(SignedDays(), 0);
    EXPECT_EQ(CoinBar(), WatchUIManager::FormatN0(kReSignPrice - 1));
    stepSeconds(1);
    auto r = driver->Press("Popups/PopupError/Panel/Button0");
    ASSERT_TRUE(r.ok) << r.error;
    stepSeconds(1);
    EXPECT_EQ(scene(), "03.SceneMainLobby") << "the refusal only needs acknowledging";
}

}  // namespace
