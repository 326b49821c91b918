// The amusement park against the local game server's own answers, entered from the lobby's pie menu:
// the scene is ready only once both wheel replies are in, a spin charges at once and shows the
// server's balances on confirm, a refused or unreadable spin gives the taps back, back closes the
// wheel and the carousel's back returns to the lobby, and a bad prize list or win log ends on the
// lobby (or login) with one popup.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/standins/Animator.h"
#include "engine/standins/AudioClip.h"
#include "engine/standins/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "gameserver/RouteScript.h"
#include "gameserver/ScriptedReply.h"
#include "gameserver/WorldDatabase.h"
#include "lobby/MenuManager.h"
#include "lobby/WatchUIManager.h"
#include "park/EntertainmentBalanceSystem.h"
#include "park/EntertainmentLuckySpinSystem.h"
#include "park/EntertainmentMainLobbySystem.h"
#include "park/EntertainmentManager.h"
#include "scenes/EntertainmentScene.h"
#include "shell/loop/GameLoop.h"

namespace {

using Json = nlohmann::json;
constexpr const char* kRoulette = "/home/game/roulette";
constexpr const char* kWheel = "EntertainmentCanvas/LuckySpin/";

qvtools::RouteScript Reply(int status, const std::string& body) {
    qvtools::RouteScript script;
    script.reply = qvtools::ScriptedReply{status, body, {}};
    return script;
}

std::string PathOf(engine::Object* o) {
    std::string path = o->name();
    for (engine::Object* p = o->parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

class ParkFlowTest : public qvtest::LobbyFlowFixture {
protected:
    ParkFlowTest() { SeenNewsOn(engine::DateTime{2027, 3, 15}); }

    void ToLobby() {
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection("e2e-park"));
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        stepSeconds(0.6);
        ASSERT_NO_FATAL_FAILURE(CloseCalendar());
        popups.clear();
    }
    // The day's sign-in calendar opens over the lobby by itself.
    void CloseCalendar() {
        if (hub()->Exit_DailyRewardBTN != nullptr && hub()->Exit_DailyRewardBTN->object()->activeInTree() &&
            driver->Press(PathOf(hub()->Exit_DailyRewardBTN->object())).ok)
            stepSeconds(0.6);
    }
    // From the lobby's pie menu to the park's loading wait; the park's requests are counted from here.
    void PressPark() {
        ASSERT_NE(hub(), nullptr);
        engine::Button* button = hub()->PieMenu.btnEntertainment;
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->object()->activeInTree()) << "the park button is hidden";
        server().clearRequests();
        ASSERT_NO_FATAL_FAILURE(Press(PathOf(button->object())));
        ASSERT_TRUE(StepUntilScene(EntertainmentScene::kSceneName));
    }
    void ToPark() {
        ASSERT_NO_FATAL_FAILURE(ToLobby());
        ASSERT_NO_FATAL_FAILURE(PressPark());
        ASSERT_TRUE(stepUntil([&] { return park() != nullptr && park()->GetIsInitialize(); }, 600));
        stepSeconds(0.6);
    }
    void OpenWheel() {
        ASSERT_NO_FATAL_FAILURE(Press("EntertainmentCanvas/MainLobby/btnOpenGames"));
        stepSeconds(0.6);
        ASSERT_EQ(wheelPanel()->alpha(), 1.f);
    }
    EntertainmentManager* park() { return world().FindFirstComponent<EntertainmentManager>(); }
    EntertainmentLuckySpinSystem* wheel() { return park()->entertainmentLuckySpinSystem.get(); }
    engine::CanvasGroup* wheelPanel() { return park()->canvasGroupEntertainmentLuckySpin; }
    size_t Asked(const std::string& method, const std::string& path) {
        size_t n = 0;
        for (const auto& r : server().requests()) n += r.method == method && r.path == path ? 1 : 0;
        return n;
    }
    int64_t Sql(const std::string& sql) {
        int64_t v = -1;
        server().withWorld([&](qvtools::WorldDatabase& db) {
            auto q = db.prepare(sql.c_str());
            if (q.step() == qvtools::WorldDatabase::Statement::Step::Row) v = q.integer(0);
        });
        return v;
    }
    std::string Silver() { return park()->textCoinAg_Balance->text; }
};

TEST_F(ParkFlowTest, TheParkIsReadyOnlyAfterBothWheelRepliesAndAnEmptyLogCounts) {
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    server().hang("GET", std::string(kRoulette) + "/win");
    ASSERT_NO_FATAL_FAILURE(PressPark());
    ASSERT_TRUE(stepUntil([&] { return server().hungCount() == 1; }, 300));
    stepSeconds(3);
    ASSERT_NE(park(), nullptr);
    EXPECT_TRUE(wheel()->isGameRoulette_LuckySpin);
    EXPECT_FALSE(park()->GetIsInitialize());
    EXPECT_EQ(park()->tmpAwardedOdds[0]->text, "100");  // the content's first prize

    // The role has won nothing yet: its empty log, once it comes, lets the park show.
    server().clearRoutes();
    server().releaseHung();
    ASSERT_TRUE(stepUntil([&] { return park()->GetIsInitialize(); }, 300));
    EXPECT_EQ(Asked("GET", kRoulette), 1u);
    EXPECT_EQ(Asked("GET", std::string(kRoulette) + "/win"), 1u);
    EXPECT_EQ(park()->textAwardedLog[0]->text, "");
    EXPECT_EQ(park()->canvasGroupEntertainmentMainLobby->alpha(), 1.f);
    EXPECT_EQ(park()->textCoinAg_Balance->text, "500");
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});

    // The park's music, looping.
    engine::AudioSource* music = GameLoop::Instance()->MusicAudioSource;
    ASSERT_TRUE(music->clip().has_value());
    EXPECT_EQ(music->clip()->name(), "Music_Park");
    EXPECT_TRUE(music->loop());

    // The scene builder wired every reference the self-checks look for.
    log().Clear();
    park()->entertainmentBalanceSystem->Inspection();
    park()->entertainmentMainLobbySystem->Inspection();
    wheel()->Inspection();
    for (const char* part : {"遊樂場_資產", "遊樂場_大廳", "遊樂場_幸運大轉盤"})
        EXPECT_TRUE(log().Contains(std::string(part) + " 防呆檢測 : <color=#009D44>通過</color>"))
            << log().Dump();
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "")) << log().Dump();
}

TEST_F(ParkFlowTest, ASpinChargesAtOnceTurnsToTheServersSectorAndShowsItsBalancesOnConfirm) {
    ASSERT_NO_FATAL_FAILURE(ToPark());
    ASSERT_NO_FATAL_FAILURE(OpenWheel());
    EXPECT_EQ(park()->canvasGroupEntertainmentBalance->alpha(), 1.f);
    ASSERT_EQ(Silver(), "500");
    server().clearRequests();
    engine::AudioSource* effects = GameLoop::Instance()->SoundEffectAudioSource;
    effects->ClearHistory();
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kWheel) + "btnPlay"));
    ASSERT_TRUE(stepUntil([&] { return Silver() != "500"; }, 300));
    EXPECT_EQ(Silver(), "200");  // the price, before the prize
    EXPECT_FALSE(wheelPanel()->blocksRaycasts);
    const int64_t serverCoins = Sql("SELECT coin FROM roles");
    const int64_t wins = Sql("SELECT COUNT(*) FROM park_wins");
    EXPECT_EQ(wins, 1);
    const int index = park()->animatorSpin->GetInteger("color");
    EXPECT_EQ(park()->imageFrame_AwardedColor_LuckySpin->sprite, "park/frame_" + std::to_string(index));

    // The result waits for the wheel's stop clip; a press meanwhile does nothing.
    EXPECT_FALSE(driver->Press(std::string(kWheel) + "btnPlay").ok);
    stepSeconds(EntertainmentScene::kShowSeconds - 1.0);
    EXPECT_EQ(park()->canvasGroupResult_LuckySpin->alpha(), 0.f);
    ASSERT_TRUE(stepUntil([&] { return park()->canvasGroupResult_LuckySpin->alpha() == 1.f; }, 120));
    EXPECT_TRUE(park()->fxSparkleArea_Result_LuckySpin->activeSelf());
    stepSeconds(1.0);  // the sound sequence: start, 1 s, spinning, 5.5 s, stop
    std::vector<std::string> played;
    for (const auto& r : effects->history()) played.push_back(r.clip);
    EXPECT_EQ(played, (std::vector<std::string>{"SE_WheelStart", "SE_WheelSpin", "SE_WheelStop"}));
    EXPECT_EQ(Asked("POST", kRoulette), 1u);
    ASSERT_TRUE(
        stepUntil([&] { return Asked("GET", std::string(kRoulette) + "/win") == 1u && Idle(); }, 120));
    EXPECT_FALSE(park()->textAwardedLog[0]->text.empty());
    EXPECT_EQ(Silver(), "200");
    EXPECT_FALSE(wheelPanel()->blocksRaycasts);

    ASSERT_NO_FATAL_FAILURE(Press("EntertainmentCanvas/Result/btnConfirm"));
    stepFrames(2);
    EXPECT_EQ(Silver(), std::to_string(serverCoins));
    EXPECT_EQ(park()->textCoinAu_Balance->text, std::to_string(Sql("SELECT gold_coin FROM roles")));
    stepSeconds(0.6);
    EXPECT_TRUE(wheelPanel()->blocksRaycasts);
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});

    // A second spin plays the whole stop clip again, though the last one still holds its end.
    // (The role may have won an item and hold less than a spin: the server tops it up.)
    ASSERT_TRUE(server().withWorld(
        [](qvtools::WorldDatabase& db) { db.prepare("UPDATE roles SET coin = coin + 1000").run(); }));
    const std::string before = Silver();
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kWheel) + "btnPlay"));
    ASSERT_TRUE(stepUntil([&] { return Silver() != before; }, 300));
    EXPECT_EQ(Silver(), std::to_string(serverCoins - 300));  // the label's own charge
    stepSeconds(EntertainmentScene::kShowSeconds - 1.0);
    EXPECT_EQ(park()->canvasGroupResult_LuckySpin->alpha(), 0.f);
    ASSERT_TRUE(stepUntil([&] { return park()->canvasGroupResult_LuckySpin->alpha() == 1.f; }, 120));
    ASSERT_NO_FATAL_FAILURE(Press("EntertainmentCanvas/Result/btnConfirm"));
    stepSeconds(0.6);
    EXPECT_EQ(Silver(), std::to_string(Sql("SELECT coin FROM roles")));

    // Back closes the wheel and the balance, and brings the carousel back.
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kWheel) + "btnBack"));
    stepSeconds(0.6);
    EXPECT_EQ(wheelPanel()->alpha(), 0.f);
    EXPECT_EQ(park()->canvasGroupEntertainmentBalance->alpha(), 0.f);
    EXPECT_EQ(park()->canvasGroupEntertainmentMainLobby->alpha(), 1.f);
    // The carousel's back returns to the lobby.
    ASSERT_NO_FATAL_FAILURE(Press("EntertainmentCanvas/MainLobby/btnBackMainScene"));
    ASSERT_NO_FATAL_FAILURE(AwaitLobby());
}

TEST_F(ParkFlowTest, ARefusedOrUnreadableSpinGivesTheTapsBackAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(ToPark());
    ASSERT_NO_FATAL_FAILURE(OpenWheel());
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"refused", 409, R"({"Code":"409","Err":"E-000-04","Title":"Tip","Memo":"short","Level":"0"})"},
        {"no sector", 200,
         R"({"balance":{"coin":1,"gCoin":1},"item":{"id":1048,"type":"coin","count":1,"index":9}})"},
        {"not JSON", 200, "<html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popups.clear();
        server().setRoute("POST", kRoulette, Reply(c.status, c.body));
        ASSERT_NO_FATAL_FAILURE(Press(std::string(kWheel) + "btnPlay"));
        ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
        stepSeconds(EntertainmentScene::kShowSeconds + 1.0);
        EXPECT_EQ(popups.size(), 1u);
        EXPECT_EQ(Silver(), "500");
        EXPECT_TRUE(wheelPanel()->blocksRaycasts);
        EXPECT_EQ(park()->canvasGroupResult_LuckySpin->alpha(), 0.f);
        EXPECT_EQ(park()->animatorSpin->TriggerCount("spin"), 0);
        ASSERT_NO_FATAL_FAILURE(Press("Popups/" + popups[0].name + "/Panel/Button0"));
        stepSeconds(0.6);
        server().clearRoutes();
    }
    EXPECT_EQ(Sql("SELECT coin FROM roles"), 500);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM park_wins"), 0);
}

TEST_F(ParkFlowTest, ABadPrizeListOrWinLogEndsOnTheLobbyOrLoginWithOnePopup) {
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    Json eight = Json::array();
    for (int i = 0; i < 8; ++i) eight.push_back({{"id", 1101}, {"type", "item"}, {"count", 1}});
    struct Case {
        const char* what;
        std::string path;
        int status;
        std::string body;
        const char* endsOn;
    };
    const Case cases[] = {
        {"eight prizes", kRoulette, 200, Json{{"items", eight}}.dump(), "03.SceneMainLobby"},
        {"log refused, no way on", std::string(kRoulette) + "/win", 500,
         R"({"Code":"500","Err":"E-000-04","Title":"Tip","Memo":"down","Level":"0"})", "03.SceneMainLobby"},
        {"log refused, back to login", std::string(kRoulette) + "/win", 401,
         R"({"Code":"401","Err":"E-000-02","Title":"Tip","Memo":"token","Level":"1"})", "01.SceneLogin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (scene() != "03.SceneMainLobby") break;
        server().setRoute("GET", c.path, Reply(c.status, c.body));
        ASSERT_NO_FATAL_FAILURE(PressPark());
        ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
        stepSeconds(1);
        EXPECT_FALSE(park()->GetIsInitialize());
        ASSERT_EQ(popups.size(), 1u);
        server().clearRoutes();
        ASSERT_NO_FATAL_FAILURE(Press("Popups/" + popups[0].name + "/Panel/Button0"));
        ASSERT_TRUE(StepUntilScene(c.endsOn, 900));
        EXPECT_EQ(popups.size(), 1u);
        if (std::string(c.endsOn) == "03.SceneMainLobby") {
            ASSERT_NO_FATAL_FAILURE(AwaitLobby());
            ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
            stepSeconds(0.6);
            ASSERT_NO_FATAL_FAILURE(CloseCalendar());
        }
        popups.clear();
    }
}

}  // namespace
