// The whole road into the main lobby on the virtual clock: boot, the version check, a guest login,
// role selection, then the lobby start against the local game server's own answers from its world
// database: the calendar and the five requests, the player bar, fatigue rising, and the popup of each
// failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/store/Infoinspector.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "gameserver/LobbyHandlers.h"
#include "lobby/MainLobbyManager.h"
#include "lobby/SignRewardManager.h"
#include "lobby/WatchUIManager.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"

namespace {

using qvtools::ScriptedReply;

class LobbyStartTest : public qvtest::LobbyFlowFixture {
protected:
    // The news page opened by itself earlier today (NewsFlowTest opens it).
    LobbyStartTest() { SeenNewsOn(engine::DateTime{2027, 3, 15}); }

    void Reply(const std::string& path, const std::string& body) {
        server().setReply("GET", path, ScriptedReply{200, body, {}});
    }
    std::vector<std::string> LobbyPaths() {
        std::vector<std::string> out;
        for (const auto& r : server().requests()) {
            if (r.path.rfind("/home/", 0) == 0) out.push_back(r.path);
        }
        return out;
    }
};

TEST_F(LobbyStartTest, FromRoleSelectionTheLobbyFetchesFillsThePlayerBarAndFatigueRises) {
    // The hub's sign-in calendar first, when the scene's objects are created, then the lobby's five.
    const std::vector<std::string> order{"/home/calendar", "/home/farm", "/home/player",
                                         "/home/bag",      "/home/pet",  "/home/team"};
    // Held by the server until all are sent: the in-flight list keeps the order of sending.
    for (const auto& path : order) server().hang("GET", path);
    ASSERT_NO_FATAL_FAILURE(ToRoleSelection());
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    ASSERT_TRUE(stepUntil([&] { return server().hungCount() == 6u; }, 300));
    std::vector<std::string> sent;
    for (const auto& f : Http::instance()->apiList()) sent.push_back(f.api);
    EXPECT_EQ(sent, order);
    auto listed = Quorvale::Infoinspector::GetCurrentPlayer();
    ASSERT_TRUE(listed);
    EXPECT_EQ(hub()->textFatigue->text,
              std::to_string(listed->Fatigue) + "/" + std::to_string(listed->TotalFatigue))
        << "the role as role selection left it";
    server().releaseHung();
    ASSERT_TRUE(stepUntil(
        [&] { return hub()->_petBackageManager != nullptr && Http::instance()->apiList().empty(); }, 600));
    EXPECT_EQ(LobbyPaths().size(), 7u) << "the six and the combat pages' chapter list";
    for (const auto& r : server().requests()) {
        if (r.path.rfind("/home/", 0) == 0) {
            EXPECT_EQ(r.header("Authorization"), TCPconnection::Token) << r.path;
        }
    }
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});

    // The new role's starting record (content/servers/StartingRole.json).
    auto start = qvtools::LobbyHandlers::LoadStartingRole(qvtools::LobbyHandlers::StartingRoleFile());
    ASSERT_TRUE(start);
    const int fatigue = (*start)["Fatigue"], total = (*start)["TotalFatigue"],
              perPoint = (*start)["FatigueSec"];
    ASSERT_LT(fatigue + 1, total);
    EXPECT_EQ(hub()->textStoneCoumtG->text, WatchUIManager::FormatN0((*start)["GCoin"].get<int>()));
    EXPECT_EQ(hub()->textStoneCoumt->text, WatchUIManager::FormatN0((*start)["Coin"].get<int>()));
    EXPECT_EQ(hub()->textLv->text, std::to_string((*start)["Level"].get<int>()));
    auto shown = [](int f, int t) { return std::to_string(f) + "/" + std::to_string(t); };
    EXPECT_EQ(hub()->textFatigue->text, shown(fatigue, total));
    EXPECT_EQ(lobby()->seedList.size(), (*start)["Bag"].size());
    EXPECT_EQ(Quorvale::Infoinspector::GetNewPetBackPack()->size(), (*start)["Pets"].size());
    // What the player sees: the player bar and, as a new role has not signed in today, the
    // calendar page, which opened by itself; not the other hidden pages nor the farm view's seed bag.
    stepSeconds(SignRewardManager::kPageFadeSeconds + 0.1);  // the page's fade-in, begun with its reply
    std::string screen = driver->Dump();
    for (const std::string& text : {shown(fatigue, total), hub()->textStoneCoumt->text, std::string("textLv"),
                                    std::string("SignRewardCG")})
        EXPECT_NE(screen.find(text), std::string::npos) << text;
    for (const char* hidden : {"SettingCG", "objSeedBag"})
        EXPECT_EQ(screen.find(hidden), std::string::npos) << hidden;

    // The server's countdown of a new role is a whole point; then one point every FatigueSec.
    stepSeconds(perPoint + 0.2);
    EXPECT_EQ(hub()->textFatigue->text, shown(fatigue + 1, total));
    stepSeconds(perPoint);
    EXPECT_EQ(hub()->textFatigue->text, shown(fatigue + 2, total));
    EXPECT_FLOAT_EQ(hub()->imageFatigue->fillAmount(),
                    static_cast<float>(fatigue + 2) / static_cast<float>(total));
}

struct Failure {
    const char* path;
    const char* level;
    const char* popup;
};

class LobbyStartFailureTest : public LobbyStartTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(LobbyStartFailureTest, EachFailedFetchShowsItsPopupAndLeadsBackToLogin) {
    const Failure& f = GetParam();
    server().setReply("GET", f.path, ScriptedReply::ErrorRecord(500, "7", "E-7", "Tip", "no", f.level));
    ASSERT_NO_FATAL_FAILURE(ToRoleSelection());
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 600));
    EXPECT_EQ(PopupNames(), (std::vector<std::string>{f.popup}));
    stepSeconds(1);
    auto r = driver->Press(std::string("Popups/") + f.popup + "/Panel/Button0");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(StepUntilScene("01.SceneLogin"));
}

INSTANTIATE_TEST_SUITE_P(Fetches, LobbyStartFailureTest,
                         ::testing::Values(Failure{"/home/farm", "3,2", "PopupConnection"},
                                           Failure{"/home/player", "3,2", "PopupConnection"},
                                           Failure{"/home/bag", "3", "PopupError"},
                                           Failure{"/home/pet", "3", "PopupError"},
                                           Failure{"/home/team", "3,2", "PopupConnection"}));

// The language file gone after role selection: the lobby cannot start, and the player is not left
// in it with nothing fetched and no button working.
TEST_F(LobbyStartTest, WithoutTheLanguageFileThePopupLeadsBackToLogin) {
    ASSERT_NO_FATAL_FAILURE(ToRoleSelection());
    const std::string file =
        QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", {}).SaveDataPath() +
        "userLang.json";
    ASSERT_TRUE(std::filesystem::remove(file)) << file;
    auto r = driver->Press("SelectPlayerCanvas/Select/btn_Select");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_TRUE(StepUntilScene("03.SceneMainLobby"));
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
    EXPECT_EQ(PopupNames(), (std::vector<std::string>{"PopupConnection"}));
    for (const auto& req : server().requests())
        EXPECT_EQ(req.path.rfind("/home/", 0), std::string::npos) << "fetched " << req.path;
    stepSeconds(1);
    r = driver->Press("Popups/PopupConnection/Panel/Button0");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(StepUntilScene("01.SceneLogin"));
}

}  // namespace
