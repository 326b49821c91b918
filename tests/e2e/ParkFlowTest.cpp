// The amusement park against the local game server's own answers, entered from the lobby's pie menu:
// the scene is ready only once both wheel replies are in, a spin charges at once and shows the
// server's balances on confirm, a refused or unreadable spin gives the taps back, back closes the
// wheel and the carousel's back returns to the lobby, and a bad prize list or win log ends on the
// lobby (or login) with one popup.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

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
#include "park/EntertainmentSlotController.h"
#include "park/EntertainmentSlotMachineSystem.h"
#include "park/SlotLogItem.h"
#include "park/Tobrin_ScrollAnim.h"
#include "scenes/EntertainmentScene.h"
#include "shell/loop/GameLoop.h"

namespace {

using Json = nlohmann::json;
// One path serves two verbs: GET fetches the prize list and POST is a spin. With "/win" appended
// it is the win log, so counts and scripted routes must name both method and path.
constexpr const char* kRoulette = "/home/game/roulette";
constexpr const char* kWheel = "EntertainmentCanvas/LuckySpin/";
constexpr const char* kSlot = "/home/game/slot";
constexpr const char* kSlotScreen = "EntertainmentCanvas/SlotMachine/";
constexpr const char* kSpin = "EntertainmentCanvas/SlotMachine/LaoHuJi/btnSpin";

// Packs a status and a body into a script for setRoute. The tests use it for error statuses and
// also for 200 replies whose body is wrong, since the two are refused at different points.
qvtools::RouteScript Reply(int status, const std::string& body) {
    qvtools::RouteScript script;
    script.reply = qvtools::ScriptedReply{status, body, {}};
    return script;
}

// Walks from the object up to its root, putting each parent's name in front, so a button "c" under
// "b" under "a" gives "a/b/c". This lets a test press a button it knows by reference, wherever the
// scene keeps it.
std::string PathOf(engine::Object* o) {
    std::string path = o->name();
    for (engine::Object* p = o->parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

class ParkFlowTest : public qvtest::LobbyFlowFixture {
protected:
    ParkFlowTest() { SeenNewsOn(engine::DateTime{2027, 3, 15}); }

    // An ASSERT inside a helper only returns from that helper, so the calls are wrapped to stop
    // the test at the first failed step. Popups are cleared last, which makes a later
    // popups.size() count only what the test itself caused.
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
        // The conditions run in order: a missing button, then a hidden one, then a press that is
        // not taken. It goes through driver->Press, whose result is only looked at, because a
        // calendar that is not open is a normal case and not a failure.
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
        // Must come before the press: clearing afterwards could also drop requests the park had
        // already sent, and the counts made with Asked would be too low.
        server().clearRequests();
        ASSERT_NO_FATAL_FAILURE(Press(PathOf(button->object())));
        ASSERT_TRUE(StepUntilScene(EntertainmentScene::kSceneName));
    }
    void ToPark() {
        ASSERT_NO_FATAL_FAILURE(ToLobby());
        ASSERT_NO_FATAL_FAILURE(PressPark());
        // The null check comes first because the scene can be current before its manager is found.
        // PressPark stops at the scene change on purpose, so tests that hold back or spoil a reply
        // use it directly; this helper goes on until the park is ready.
        ASSERT_TRUE(stepUntil([&] { return park() != nullptr && park()->GetIsInitialize(); }, 600));
        stepSeconds(0.6);
    }
    // The wheel is the page the carousel starts on, so no turn is needed before btnOpenGames;
    // compare OpenSlot.
    void OpenWheel() {
        ASSERT_NO_FATAL_FAILURE(Press("EntertainmentCanvas/MainLobby/btnOpenGames"));
        stepSeconds(0.6);
        ASSERT_EQ(wheelPanel()->alpha(), 1.f);
    }
    // Looked up again on each call, because several tests leave the park and enter it again and
    // must reach the manager of the current scene. It can be null while the scene loads, and
    // wheel(), wheelPanel() and slot() do not check for that.
    EntertainmentManager* park() { return world().FindFirstComponent<EntertainmentManager>(); }
    EntertainmentLuckySpinSystem* wheel() { return park()->entertainmentLuckySpinSystem.get(); }
    engine::CanvasGroup* wheelPanel() { return park()->canvasGroupEntertainmentLuckySpin; }
    // The path must match exactly, so a request for the win log is not counted as one for the
    // prize list. Counts start from the last clearRequests.
    size_t Asked(const std::string& method, const std::string& path) {
        size_t n = 0;
        for (const auto& r : server().requests()) n += r.method == method && r.path == path ? 1 : 0;
        return n;
    }
    // Reads the first column of the first row as an integer. It gives -1 when there is no row,
    // which matches none of the coin amounts or counts expected here. The coin queries name no
    // role, so they rely on the test having made a single one.
    int64_t Sql(const std::string& sql) {
        int64_t v = -1;
        server().withWorld([&](qvtools::WorldDatabase& db) {
            auto q = db.prepare(sql.c_str());
            if (q.step() == qvtools::WorldDatabase::Statement::Step::Row) v = q.integer(0);
        });
        return v;
    }
    // This is the label's text, not the server's balance. The two differ on purpose between a spin
    // and its confirmation, so tests that want the server's figure ask through Sql.
    std::string Silver() { return park()->textCoinAg_Balance->text; }

    // The slot machine: the carousel's second page.
    EntertainmentSlotController* slot() { return park()->slotMachine; }
    // btnOpenGames opens whichever page is in front, so the carousel has to be turned first and
    // given a second to arrive.
    void OpenSlot() {
        ASSERT_NO_FATAL_FAILURE(Press("EntertainmentCanvas/MainLobby/btnRight"));
        stepSeconds(1.0);
        ASSERT_NO_FATAL_FAILURE(Press("EntertainmentCanvas/MainLobby/btnOpenGames"));
        stepSeconds(0.6);
        ASSERT_EQ(park()->canvasGroupEntertainmentSlotMachine->alpha(), 1.f);
    }
    bool ReelsAtRest() {
        for (Tobrin_ScrollAnim* reel : slot()->slots)
            if (!reel->_IsOver) return false;
        return true;
    }
    // The symbol on each reel's stop line.
    std::vector<std::string> OnTheLine() {
        // The stop line lies one cell below the reel's origin, at y = -kCell, so y + kCell is zero
        // there, give or take float error. A reel stopped between two cells adds nothing, and the
        // list then comes out shorter than three and fails the comparison.
        std::vector<std::string> out;
        for (Tobrin_ScrollAnim* reel : slot()->slots)
            for (engine::Object* p : reel->_Chils)
                if (std::abs(p->localPosition.y + EntertainmentScene::kCell) < 1e-3f)
                    out.push_back(p->GetComponent<engine::Image>()->sprite);
        return out;
    }
    // A snapshot of all symbol positions, compared as exact floats. It shows that a refused spin
    // did not move the reels at all, which a check of the stop line alone could miss.
    std::vector<float> Heights() {
        std::vector<float> out;
        for (Tobrin_ScrollAnim* reel : slot()->slots)
            for (engine::Object* p : reel->_Chils) out.push_back(p->localPosition.y);
        return out;
    }
    // Gives the rows in child order, with "-" for one that is not set. Name and count are joined
    // by a space even if the count is empty, so a losing spin reads "Thanks for playing " with the
    // space at its end.
    std::vector<std::string> LogRows() {
        std::vector<std::string> out;
        for (engine::Object* row : slot()->logList->children()) {
            auto* item = row->GetComponent<SlotLogItem>();
            out.push_back(item->isSet ? item->itemName->text + " " + item->itemCount->text : "-");
        }
        return out;
    }
    // Entries get counts 1, 2, 3 and so on, and that number is what identifies a row later,
    // because all of them share the same item and time. Call it before entering the park, whose
    // slot log is to show them.
    void AddSlotLog(int entries) {
        ASSERT_TRUE(server().withWorld([entries](qvtools::WorldDatabase& db) {
            for (int i = 1; i <= entries; ++i) {
                auto q = db.prepare(
                    "INSERT INTO park_wins (role_id, game, item_id, item_type, count, time) SELECT role_id, "
                    "'slot', 1048, 'coin', ?1, '2027-03-14 09:05:00' FROM lobby_roles");
                q.bind(1, static_cast<int64_t>(i));
                q.run();
            }
        }));
    }
    // Sets the coins on the server and does not add to them. The balance label is not told: after
    // TopUp(5000) it still reads 500 until a confirmed spin brings the server's figure.
    void TopUp(int64_t coins) {
        ASSERT_TRUE(server().withWorld([coins](qvtools::WorldDatabase& db) {
            auto q = db.prepare("UPDATE roles SET coin = ?1");
            q.bind(1, coins);
            q.run();
        }));
    }
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& r : GameLoop::Instance()->SoundEffectAudioSource->history()) out.push_back(r.clip);
        return out;
    }
};

struct Case2 {
    const char* what;
    std::string body;
};

// The server's draw for a seed: one symbol per reel, as its README says.
std::vector<std::string> ServerDraw(uint64_t seed, int symbols) {
    // The standard fixes the output of mt19937_64 for a seed, so the draw can be repeated here.
    // Symbols count from 1: with 7 symbols the remainder 0 to 6 becomes "slot/1" to "slot/7". One
    // number is taken per reel, in reel order; another order or an extra draw would give other
    // symbols.
    std::mt19937_64 random(seed);
    std::vector<std::string> out;
    for (int i = 0; i < EntertainmentScene::kReels; ++i)
        out.push_back("slot/" +
                      std::to_string(1 + static_cast<int>(random() % static_cast<uint64_t>(symbols))));
    return out;
}

TEST_F(ParkFlowTest, TheParkIsReadyOnlyAfterBothWheelRepliesAndAnEmptyLogCounts) {
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    // Holding back only the win log leaves the prize list free to arrive, so the park can be seen
    // with exactly one of its two replies in.
    server().hang("GET", std::string(kRoulette) + "/win");
    ASSERT_NO_FATAL_FAILURE(PressPark());
    ASSERT_TRUE(stepUntil([&] { return server().hungCount() == 1; }, 300));
    // Time for a park that did not wait for the log to become ready by mistake; without it the
    // check below could pass merely by being early.
    stepSeconds(3);
    ASSERT_NE(park(), nullptr);
    EXPECT_TRUE(wheel()->isGameRoulette_LuckySpin);
    EXPECT_FALSE(park()->GetIsInitialize());
    EXPECT_EQ(park()->tmpAwardedOdds[0]->text, "100");  // the content's first prize

    // The role has won nothing yet: its empty log, once it comes, lets the park show.
    server().clearRoutes();
    // The route is cleared before the held request is let go. The counts of one that follow show
    // that the park used this same request's answer and did not ask a second time.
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
    // The whole line has to match, colour tag included. The log was emptied just before the
    // self-checks ran, so a line left from the scene's start cannot satisfy this.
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
    // The label drops by the price of 300, from 500 to 200. The server has already added any prize
    // to its own balance, and showing that now would give the result away before the wheel stops.
    EXPECT_EQ(Silver(), "200");  // the price, before the prize
    EXPECT_FALSE(wheelPanel()->blocksRaycasts);
    // Read now and kept for the check after the confirm, when the label must jump from its own
    // reckoning to this figure.
    const int64_t serverCoins = Sql("SELECT coin FROM roles");
    const int64_t wins = Sql("SELECT COUNT(*) FROM park_wins");
    EXPECT_EQ(wins, 1);
    // The sector that the animator was told to stop on also picks the result's frame, so an index
    // of 3 needs "park/frame_3". Comparing the two catches a wheel and a result panel that
    // disagree.
    const int index = park()->animatorSpin->GetInteger("color");
    EXPECT_EQ(park()->imageFrame_AwardedColor_LuckySpin->sprite, "park/frame_" + std::to_string(index));

    // The result waits for the wheel's stop clip; a press meanwhile does nothing.
    EXPECT_FALSE(driver->Press(std::string(kWheel) + "btnPlay").ok);
    // Stops one second short of the show time to prove that the result is still hidden, then waits
    // for it within a limit. Together they bound its appearance from both sides.
    stepSeconds(EntertainmentScene::kShowSeconds - 1.0);
    EXPECT_EQ(park()->canvasGroupResult_LuckySpin->alpha(), 0.f);
    ASSERT_TRUE(stepUntil([&] { return park()->canvasGroupResult_LuckySpin->alpha() == 1.f; }, 120));
    EXPECT_TRUE(park()->fxSparkleArea_Result_LuckySpin->activeSelf());
    stepSeconds(1.0);  // the sound sequence: start, 1 s, spinning, 5.5 s, stop
    std::vector<std::string> played;
    for (const auto& r : effects->history()) played.push_back(r.clip);
    EXPECT_EQ(played, (std::vector<std::string>{"SE_WheelStart", "SE_WheelSpin", "SE_WheelStop"}));
    EXPECT_EQ(Asked("POST", kRoulette), 1u);
    // The requests were cleared before the spin, so this single GET is the log being fetched again
    // after the win and not the one from entering the park.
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
    // The 1000 coins just added exist only on the server, so the label still counts from the last
    // confirmed balance. If that was 200, it now reads -100, and the confirm then brings it up to
    // the server's real figure.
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
    // The replies fail in three ways: an error status, readable JSON with an index the wheel does
    // not have, and a body that cannot be parsed. The second carries a balance of 1, which would
    // show in the label if any of it were used before the index was checked.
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
        // Waits beyond the time a good spin needs, so that a result or a second popup arriving
        // late would still be seen.
        stepSeconds(EntertainmentScene::kShowSeconds + 1.0);
        EXPECT_EQ(popups.size(), 1u);
        EXPECT_EQ(Silver(), "500");
        EXPECT_TRUE(wheelPanel()->blocksRaycasts);
        EXPECT_EQ(park()->canvasGroupResult_LuckySpin->alpha(), 0.f);
        // The trigger count is not reset between the cases, so zero in the last one also covers
        // those before it.
        EXPECT_EQ(park()->animatorSpin->TriggerCount("spin"), 0);
        ASSERT_NO_FATAL_FAILURE(Press("Popups/" + popups[0].name + "/Panel/Button0"));
        stepSeconds(0.6);
        server().clearRoutes();
    }
    // The scripted replies take the place of the server's own spin, so its records must be as they
    // were: no charge and no win.
    EXPECT_EQ(Sql("SELECT coin FROM roles"), 500);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM park_wins"), 0);
}

TEST_F(ParkFlowTest, ABadPrizeListOrWinLogEndsOnTheLobbyOrLoginWithOnePopup) {
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    Json eight = Json::array();
    // The eight entries are well formed, so their number is the only thing wrong with the list.
    for (int i = 0; i < 8; ++i) eight.push_back({{"id", 1101}, {"type", "item"}, {"count", 1}});
    struct Case {
        const char* what;
        std::string path;
        int status;
        std::string body;
        const char* endsOn;
    };
    // The two refused logs differ in Level as well as in status: "0" leads back to the lobby and
    // "1" to the login. The login case has to stay last, because the loop needs the lobby to enter
    // the park again.
    const Case cases[] = {
        {"eight prizes", kRoulette, 200, Json{{"items", eight}}.dump(), "03.SceneMainLobby"},
        {"log refused, no way on", std::string(kRoulette) + "/win", 500,
         R"({"Code":"500","Err":"E-000-04","Title":"Tip","Memo":"down","Level":"0"})", "03.SceneMainLobby"},
        {"log refused, back to login", std::string(kRoulette) + "/win", 401,
         R"({"Code":"401","Err":"E-000-02","Title":"Tip","Memo":"token","Level":"1"})", "01.SceneLogin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // PressPark needs the lobby's menu, so if an earlier case ended elsewhere the rest are
        // left out.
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
        // Counted again after the scene change, since a second failure could raise its popup on
        // the way out. The records stay in popups after a popup is closed, so the expected number
        // is still one.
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

TEST_F(ParkFlowTest, TheSlotsSpinDoesNothingBeforeItsTableArrives) {
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    server().hang("GET", kSlot);
    ASSERT_NO_FATAL_FAILURE(PressPark());
    // The park becomes ready although the slot table is still held back: it waits for the wheel's
    // replies only. That is what makes it possible to reach the machine before its table.
    ASSERT_TRUE(stepUntil([&] { return park() != nullptr && park()->GetIsInitialize(); }, 600));
    stepSeconds(0.6);
    ASSERT_NO_FATAL_FAILURE(OpenSlot());
    EXPECT_EQ(slot()->completeCount, 0);
    ASSERT_NO_FATAL_FAILURE(Press(kSpin));
    stepSeconds(2.0);
    // The press itself goes through, as the button can be reached, but it must send nothing and
    // leave the close button usable.
    EXPECT_EQ(Asked("POST", kSlot), 0u);
    EXPECT_TRUE(slot()->buttonClose->interactable);
    EXPECT_TRUE(ReelsAtRest());
    // Once the table is in, the machine is idle and its rows are the table's.
    server().clearRoutes();
    server().releaseHung();
    // completeCount is 0 until the table arrives and then equals the number of reels; the tests
    // take this as the sign that the machine is armed.
    ASSERT_TRUE(stepUntil([&] { return slot()->completeCount == EntertainmentScene::kReels; }, 300));
    EXPECT_EQ(slot()->rewardListParent->childCount(), 7);
    engine::Object* first = slot()->rewardListParent->GetChild(0);
    EXPECT_EQ(first->Find("Count")->GetComponent<engine::Label>()->text, "x500");
    EXPECT_EQ(first->Find("R2")->GetComponent<engine::Image>()->sprite, "slot/1");
    EXPECT_FALSE(first->Find("RewardName")->GetComponent<engine::Label>()->text.empty());
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});
    // The scene's screen holds what the machine's panel needs, and the screen's own labels give way
    // to the park's balance.
    EXPECT_FALSE(slot()->_SilverText->object()->activeSelf());
    EXPECT_EQ(park()->canvasGroupEntertainmentBalance->alpha(), 1.f);
}

TEST_F(ParkFlowTest, ASlotTableItsPicturesCannotShowIsOnePopupAndLeavesTheMachineUnarmed) {
    ASSERT_NO_FATAL_FAILURE(ToLobby());
    // In the first table a good symbol comes before the bad one. The list must stay empty all the
    // same, so a table is taken whole or not at all.
    const Case2 cases[] = {
        {"a symbol past the pictures", R"({"list":[{"fid":1,"id":1101,"item_type":"item","count":1},)"
                                       R"({"fid":12,"id":1101,"item_type":"item","count":1}]})"},
        {"not JSON", "<html>"},
    };
    for (const Case2& c : cases) {
        SCOPED_TRACE(c.what);
        server().setRoute("GET", kSlot, Reply(200, c.body));
        ASSERT_NO_FATAL_FAILURE(PressPark());
        // A bad slot table does not keep the park from becoming ready, unlike a bad prize list or
        // win log of the wheel.
        ASSERT_TRUE(stepUntil([&] { return park() != nullptr && park()->GetIsInitialize(); }, 600));
        ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
        stepSeconds(0.6);
        EXPECT_EQ(popups.size(), 1u);
        server().clearRoutes();
        ASSERT_NO_FATAL_FAILURE(Press("Popups/" + popups[0].name + "/Panel/Button0"));
        stepSeconds(0.6);
        // The park stays; the machine takes no spin, and its back button works.
        EXPECT_EQ(scene(), EntertainmentScene::kSceneName);
        ASSERT_NO_FATAL_FAILURE(OpenSlot());
        EXPECT_FALSE(slot()->IsIdle());
        EXPECT_EQ(slot()->rewardListParent->childCount(), 0);
        ASSERT_NO_FATAL_FAILURE(Press(kSpin));
        stepSeconds(1.0);
        EXPECT_EQ(Asked("POST", kSlot), 0u);
        ASSERT_NO_FATAL_FAILURE(Press(std::string(kSlotScreen) + "btnBack"));
        stepSeconds(0.6);
        // The table is asked for on entering the park, so the next case needs a full trip back to
        // the lobby to try its own reply.
        ASSERT_NO_FATAL_FAILURE(Press("EntertainmentCanvas/MainLobby/btnBackMainScene"));
        ASSERT_NO_FATAL_FAILURE(AwaitLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        stepSeconds(0.6);
        ASSERT_NO_FATAL_FAILURE(CloseCalendar());
        popups.clear();
    }
}

TEST_F(ParkFlowTest, AServerSpinChargesAtOnceStopsOnTheServersSymbolsAndLogsItsResult) {
    ASSERT_NO_FATAL_FAILURE(ToPark());
    ASSERT_NO_FATAL_FAILURE(OpenSlot());
    ASSERT_TRUE(stepUntil([&] { return slot()->IsIdle(); }, 300));
    // A slot spin costs 1000 and the role starts with 500, so without this the server would
    // refuse. The label is left at 500, which is why it shows -500 after the charge: 500 - 1000.
    ASSERT_NO_FATAL_FAILURE(TopUp(5000));
    server().patchState({{"randomSeed", 11}});
    const std::vector<std::string> drawn = ServerDraw(11, 7);
    ASSERT_FALSE(drawn[0] == drawn[1] && drawn[1] == drawn[2]) << "seed 11 must lose";
    GameLoop::Instance()->SoundEffectAudioSource->ClearHistory();
    ASSERT_NO_FATAL_FAILURE(Press(kSpin));
    ASSERT_TRUE(stepUntil([&] { return Silver() != "500"; }, 300));
    EXPECT_EQ(Silver(), "-500");  // the label's price, at once, whatever the role held here
    EXPECT_FALSE(slot()->buttonClose->interactable);
    EXPECT_FALSE(slot()->buttonTip->interactable);
    EXPECT_FALSE(slot()->_StartLaoHuJiButton->interactable);
    // Seeing the reels move first makes sure that the wait for idle further down ends because of
    // this spin's stop and not because nothing has started yet.
    ASSERT_TRUE(stepUntil([&] { return !ReelsAtRest(); }, 120));
    // Spinning: a press of spin does nothing.
    EXPECT_FALSE(driver->Press(kSpin).ok);
    ASSERT_TRUE(stepUntil([&] { return slot()->IsIdle(); }, 900));
    EXPECT_EQ(OnTheLine(), drawn);
    EXPECT_TRUE(slot()->buttonClose->interactable);
    EXPECT_TRUE(slot()->_StartLaoHuJiButton->interactable);
    stepSeconds(0.6);
    EXPECT_EQ(slot()->_Prompt_UI->alpha(), 1.f);
    EXPECT_TRUE(slot()->loseText->object()->activeSelf());
    EXPECT_FALSE(slot()->resultTitle->object()->activeSelf());
    EXPECT_FALSE(slot()->resultIcon->object()->activeSelf());
    std::vector<std::string> played = Played();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "SE_ReelStart");
    EXPECT_EQ(played.back(), "SE_SlotNoPrize");
    EXPECT_EQ(LogRows()[0], "Thanks for playing ");  // the no-prize text, no count
    EXPECT_EQ(Silver(), "-500");
    // Closing the prompt shows the server's balances.
    ASSERT_NO_FATAL_FAILURE(Press(std::string(kSlotScreen) + "Prompt/btnConfirm"));
    stepFrames(2);
    // The server's sum is 5000 - 1000 with no prize, so the confirm takes the label from -500 to
    // 4000.
    EXPECT_EQ(Silver(), "4000");
    EXPECT_EQ(Sql("SELECT coin FROM roles"), 4000);

    // One symbol on the server: a line, its prize shown with sound 10, the log's second row.
    server().patchState(
        {{"slot",
          {{"Price", 1000},
           {"Symbols", Json::array({{{"fid", 1}, {"id", 1101}, {"item_type", "item"}, {"count", 2}}})}}}});
    stepSeconds(0.6);
    GameLoop::Instance()->SoundEffectAudioSource->ClearHistory();
    ASSERT_NO_FATAL_FAILURE(Press(kSpin));
    ASSERT_TRUE(stepUntil([&] { return Silver() == "3000"; }, 300));
    ASSERT_TRUE(stepUntil([&] { return !ReelsAtRest(); }, 120));
    ASSERT_TRUE(stepUntil([&] { return slot()->IsIdle(); }, 900));
    // With a single symbol the draw is 1 + r % 1, which is 1 for any number, so this spin wins
    // whatever the seed has reached.
    EXPECT_EQ(OnTheLine(), std::vector<std::string>(3, "slot/1"));
    EXPECT_FALSE(slot()->loseText->object()->activeSelf());
    EXPECT_TRUE(slot()->resultTitle->object()->activeSelf());
    EXPECT_TRUE(slot()->resultIcon->object()->activeSelf());
    EXPECT_FALSE(slot()->resultIcon->sprite.empty());
    EXPECT_EQ(slot()->resultCount->text, "2");
    EXPECT_EQ(Played().back(), "SE_SlotPrize");
    std::vector<std::string> rows = LogRows();
    // Only the last three characters are compared, which leaves the item's name to the content.
    EXPECT_EQ(rows[1].substr(rows[1].size() - 3), " x2");
    EXPECT_EQ(rows[2], "-");
    // Two rows for one loss and one win: the server records a losing spin as well, and the log on
    // the screen shows it.
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM park_wins WHERE game = 'slot'"), 2);
    EXPECT_EQ(PopupNames(), std::vector<std::string>{});
}

TEST_F(ParkFlowTest, TheSlotLogShowsTheLastRowsAndReusesTheOldest) {
    struct Case {
        // Five rows, oldest at the top. Seven entries show as 3 to 7, and a spin pushes out the 3.
        // Two entries leave three rows free; three spins fill those from the top down, and only
        // the fourth pushes out the 1.
        int entries;
        std::vector<std::string> before;  // counts on the rows, top to bottom
        std::vector<std::vector<std::string>> afterSpins;
    } cases[] = {
        {7, {"x3", "x4", "x5", "x6", "x7"}, {{"x4", "x5", "x6", "x7", "x9"}}},
        {2,
         {"x1", "x2", "-", "-", "-"},
         {{"x1", "x2", "x9", "-", "-"},
          {"x1", "x2", "x9", "x9", "-"},
          {"x1", "x2", "x9", "x9", "x9"},
          {"x2", "x9", "x9", "x9", "x9"}}},
    };
    // Cuts at the last space because an item's name may contain spaces itself, so "Some item x9"
    // becomes "x9". An unset row stays "-".
    auto counts = [&] {
        std::vector<std::string> out;
        for (const std::string& row : LogRows())
            out.push_back(row == "-" ? row : row.substr(row.rfind(' ') + 1));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        // Compares addresses to find the first case. Only that one boots the game; the next starts
        // in the lobby where the one before it ended.
        if (&c == &cases[0]) {
            ASSERT_NO_FATAL_FAILURE(ToLobby());
        }
        // Undoes the single-symbol table that the previous case patched in, and the delete below
        // removes its wins. Both must be done before the park is entered, because the table and
        // the log are fetched then.
        server().editState([](Json& st) { st.erase("slot"); });
        server().withWorld([](qvtools::WorldDatabase& db) { db.prepare("DELETE FROM park_wins").run(); });
        ASSERT_NO_FATAL_FAILURE(AddSlotLog(c.entries));
        ASSERT_NO_FATAL_FAILURE(PressPark());
        ASSERT_TRUE(stepUntil([&] { return park() != nullptr && park()->GetIsInitialize(); }, 600));
        stepSeconds(0.6);
        ASSERT_NO_FATAL_FAILURE(OpenSlot());
        ASSERT_TRUE(stepUntil([&] { return slot()->IsIdle(); }, 300));
        stepFrames(2);
        EXPECT_EQ(counts(), c.before);
        // Patched after the machine has armed itself with the server's usual table, so only the
        // spins change. They now all win a count of 9, which none of the prepared entries has, so
        // new rows stand out.
        server().patchState(
            {{"slot",
              {{"Price", 1000},
               {"Symbols",
                Json::array({{{"fid", 1}, {"id", 1101}, {"item_type", "item"}, {"count", 9}}})}}}});
        ASSERT_NO_FATAL_FAILURE(TopUp(100000));
        for (const auto& after : c.afterSpins) {
            ASSERT_NO_FATAL_FAILURE(Press(kSpin));
            ASSERT_TRUE(stepUntil([&] { return !ReelsAtRest(); }, 300));
            ASSERT_TRUE(stepUntil([&] { return slot()->IsIdle(); }, 900));
            stepFrames(2);
            EXPECT_EQ(counts(), after);
            ASSERT_NO_FATAL_FAILURE(Press(std::string(kSlotScreen) + "Prompt/btnConfirm"));
            stepSeconds(0.6);
        }
        ASSERT_NO_FATAL_FAILURE(Press(std::string(kSlotScreen) + "btnBack"));
        stepSeconds(0.6);
        EXPECT_EQ(park()->canvasGroupEntertainmentSlotMachine->alpha(), 0.f);
        EXPECT_EQ(park()->canvasGroupEntertainmentMainLobby->alpha(), 1.f);
        ASSERT_NO_FATAL_FAILURE(Press("EntertainmentCanvas/MainLobby/btnBackMainScene"));
        ASSERT_NO_FATAL_FAILURE(AwaitLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        stepSeconds(0.6);
        ASSERT_NO_FATAL_FAILURE(CloseCalendar());
    }
}

TEST_F(ParkFlowTest, ARefusedOrUnshowableSpinMovesNoReelAndGivesTheButtonsBack) {
    ASSERT_NO_FATAL_FAILURE(ToPark());
    ASSERT_NO_FATAL_FAILURE(OpenSlot());
    ASSERT_TRUE(stepUntil([&] { return slot()->IsIdle(); }, 300));
    // Taken once, before the first case, so each comparison below also covers the cases already
    // run.
    const std::vector<float> heights = Heights();
    struct Case {
        const char* what;
        bool scripted;
        int status;
        std::string body;
    };
    // The shared tail is a proper one, so in the two cases that use it the symbols are the only
    // fault. Its balance of 1 differs from the 500 held and would show in the label if it were
    // applied.
    const std::string balance =
        R"("id":0,"item_type":"","count":0,"time":"2027-03-15 10:00:00","balance":{"coin":1,"gCoin":1})";
    // The first case uses the server's real refusal and the others a scripted reply. The usual
    // table has seven symbols, so 8 is the first number past its end; two symbols would leave the
    // third reel with nowhere to stop.
    const Case cases[] = {
        {"short of silver", false, 0, ""},  // the server's own refusal: 500 held, 1000 asked
        {"two symbols for three reels", true, 200, R"({"fid":[1,2],)" + balance + "}"},
        {"a symbol past the table", true, 200, R"({"fid":[1,2,8],)" + balance + "}"},
        {"not JSON", true, 200, "<html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popups.clear();
        if (c.scripted) server().setRoute("POST", kSlot, Reply(c.status, c.body));
        ASSERT_NO_FATAL_FAILURE(Press(kSpin));
        ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
        stepSeconds(2.0);
        EXPECT_EQ(popups.size(), 1u);
        EXPECT_TRUE(ReelsAtRest());
        EXPECT_EQ(Heights(), heights);
        EXPECT_EQ(Silver(), "500");
        EXPECT_TRUE(slot()->buttonClose->interactable);
        EXPECT_TRUE(slot()->buttonTip->interactable);
        EXPECT_TRUE(slot()->_StartLaoHuJiButton->interactable);
        EXPECT_TRUE(slot()->IsIdle());
        // The next case presses spin in this same scene, so the machine has to be fully back to
        // its resting state: the wait flag down, the buttons usable and IsIdle true.
        EXPECT_FALSE(park()->entertainmentSlotMachineSystem->wait);
        ASSERT_NO_FATAL_FAILURE(Press("Popups/" + popups[0].name + "/Panel/Button0"));
        stepSeconds(0.6);
        server().clearRoutes();
    }
    // The first case did reach the server's own spin code, so this shows that its refusal neither
    // charged the role nor recorded a spin.
    EXPECT_EQ(Sql("SELECT coin FROM roles"), 500);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM park_wins WHERE game = 'slot'"), 0);
}

}  // namespace
