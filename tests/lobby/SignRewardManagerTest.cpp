// The daily sign-in calendar in the lobby, on scripted calendar replies: the look of each day
// state, the page opening by itself, short months, signing in today, re-signing a missed day with
// its question, the refetches a reward asks for, each failure's popup, and calendars longer than
// the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "data/lang/LanguageManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiRect.h"
#include "lobby/SignRewardManager.h"
#include "scenes/MainLobbyScene.h"

namespace {

using engine::LogLevel;

// One scripted entry of the reply's SignList. The strings go into the JSON unescaped, so they must
// hold no quotes or backslashes.
struct Day {
    const char* type;
    int itemId;
    int count;
    const char* status;
};

// The calendar reply; day numbers run from 1 in cell order.
std::string Calendar(const std::vector<Day>& days) {
    // One coin day in state A comes out as
    // {"SignList":[{"Day":1,"ItemType":"coin","ItemID":1048,"Count":100,"Status":"A"}]}.
    std::string json = R"({"SignList":[)";
    for (size_t i = 0; i < days.size(); ++i) {
        // The comma stands before each entry but the first, so an empty list still closes as a
        // valid empty array.
        if (i) json += ",";
        json += R"({"Day":)" + std::to_string(i + 1) + R"(,"ItemType":")" + days[i].type + R"(","ItemID":)" +
                std::to_string(days[i].itemId) + R"(,"Count":)" + std::to_string(days[i].count) +
                R"(,"Status":")" + days[i].status + R"("})";
    }
    return json + "]}";
}

// A month of n days: today (index) in its state, the days before it signed, the rest to come.
std::string Month(int n, int today, const char* state) {
    std::vector<Day> days;
    // Month(30, 4, "D") makes days 1 to 4 "Y", day 5 "D" and days 6 to 30 "F", because today is an
    // index from 0 while Day counts from 1.
    for (int i = 0; i < n; ++i)
        days.push_back({"coin", 1048, 100, i < today ? "Y" : i == today ? state : "F"});
    return Calendar(days);
}

constexpr int kCoin = 1048;     // "item/coin"
constexpr int kPetFood = 1101;  // "item/pet_food"
constexpr int kPuffball = 101;  // "pet/icon_puffball"

// The helpers count cells from 0 and read the manager's own lists. Enter has to run first, since
// sign() reaches the manager through the lobby's hub.
class SignTest : public lobbytest::LobbyTest {
protected:
    // Into the lobby with this calendar, every lobby reply handled.
    void Enter(const std::string& calendar) {
        // The calendar is scripted before the lobby is entered, because the lobby asks for it on
        // its own while it starts.
        Reply("/home/calendar", calendar);
        EnterLobby();
        ASSERT_NE(sign(), nullptr);
        ASSERT_TRUE(StepUntilSettled());
        stepFrames(2);
    }
    SignRewardManager* sign() { return hub()->GetSignRewardManager(); }
    std::string CellPath(int i) {
        // Object names count from 1, so cell 0 is Day1 and cell 30 is Day31.
        return "WatchCanvas/SignRewardCG/SignBtnParent/Day" + std::to_string(i + 1);
    }
    // The index is not checked here; it must lie below _SignBtns.size().
    engine::Button* Cell(int i) { return sign()->_SignBtns[static_cast<size_t>(i)]; }
    // This reads the object's own active flag. The page is hidden by its alpha, so a cell's look
    // can be read while the page is closed.
    bool Shown(engine::Object* o) { return o->activeSelf(); }
    // The look of cell i: Re-Sign, Hint, Get, GetCheck shown, button interactable.
    std::vector<bool> LookOf(int i) {
        size_t k = static_cast<size_t>(i);
        // The order of these five values is the order of the kLook constants below; change both
        // together.
        return {Shown(sign()->_Re_SignCG[k]), Shown(sign()->_Hints[k]), Shown(sign()->_GetCG[k]),
                Shown(sign()->_GetText[k]), Cell(i)->interactable};
    }
    void OpenPage() {
        Press("WatchCanvas/WatchButtons/btnSign");
        // The page fades for half a second; 0.6 s takes it past the end, so alpha is exactly 1
        // afterwards.
        stepSeconds(0.6);
    }
    // The paths the server received since the last clear.
    std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (const auto& r : server().requests()) out.push_back(r.path);
        return out;
    }
    // Waits until the client has no call in flight and gives false if the limit runs out first. A
    // call that starts only after the list has emptied is not covered, so tests that expect a
    // refetch step two frames and wait a second time.
    bool StepUntilIdle() {
        auto* http = Quorvale::HttpConnection::HttpConnection::instance();
        return stepUntil([&] { return http->apiList().empty(); }, 600);
    }
};

// In LookOf's order: A shows the hint and takes a press, P shows the re-sign mark and takes a
// press, F shows nothing and is closed, Y shows both signed marks and is closed, and D keeps the
// hint beside the check and is closed.
const std::vector<bool> kLookA{false, true, false, false, true};
const std::vector<bool> kLookP{true, false, false, false, true};
const std::vector<bool> kLookF{false, false, false, false, false};
const std::vector<bool> kLookY{false, false, true, true, false};
const std::vector<bool> kLookD{false, true, false, true, false};
const engine::Color kLightBlue{0.42f, 0.63f, 1.f, 1.f};

// One calendar carries all six states, so cell i belongs to case i. Every day has the same reward,
// which leaves the status as the only cause of a difference.
TEST_F(SignTest, EachDayStateShowsItsLook) {
    struct Case {
        const char* status;
        std::vector<bool> look;
        bool lightBlue;
    };
    // "Q" is no state: the cell keeps what the scene gave (marks hidden, button interactable).
    const std::vector<Case> cases{{"A", kLookA, false}, {"P", kLookP, false}, {"F", kLookF, false},
                                  {"Y", kLookY, true},  {"D", kLookD, false}, {"Q", kLookA, false}};
    std::vector<Day> days;
    for (const Case& c : cases) days.push_back({"coin", kCoin, 100, c.status});
    Enter(Calendar(days));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string("status ") + c.status);
        const int sort = static_cast<int>(i);
        std::vector<bool> expected = c.look;
        // The look in the table is not used for "Q". No mark and an open button match none of the
        // kLook constants, so the expectation is written out here.
        if (std::string(c.status) == "Q") expected = {false, false, false, false, true};
        EXPECT_EQ(LookOf(sort), expected);
        engine::Label* label = sign()->_DayText[i];
        EXPECT_EQ(label->text, std::to_string(i + 1));
        EXPECT_EQ(label->color, c.lightBlue ? kLightBlue : engine::Color::white());
        engine::Image* picture = sign()->_RewardImage[i];
        EXPECT_EQ(picture->sprite, "item/coin");
        const bool today = std::string(c.status) == "A";
        // Today's picture is 130 on a side against 100 for the other days, and its label is scaled
        // by 1.2 and moved outward along with it.
        const float side = today ? 130.f : 100.f;
        EXPECT_EQ(picture->object()->GetComponent<engine::UiRect>()->size(), (engine::Vector2{side, side}));
        EXPECT_EQ(label->object()->localPosition,
                  today ? (engine::Vector3{-50.f, 55.f, 0.f}) : (engine::Vector3{-36.f, 46.f, 0.f}));
        EXPECT_EQ(label->object()->localScale,
                  today ? (engine::Vector3{1.2f, 1.2f, 0.f}) : (engine::Vector3{1.f, 1.f, 0.f}));
        // Only "A" and "P" cells get a tap action.
        EXPECT_EQ(Cell(sort)->onClick.listenerCount(), today || std::string(c.status) == "P" ? 1 : 0);
    }
    // The unknown state must be reported, though its cell stays as it was built.
    EXPECT_TRUE(log().Contains(LogLevel::Error, "未知的Status"));
}

TEST_F(SignTest, TheCalendarOpensThePageByItselfOnlyWhileTodayIsUnsigned) {
    // Today is already signed in this first calendar, so the page is still closed when the loop
    // starts.
    Enter(Month(30, 4, "D"));
    // "A" runs first and its page is faded out at the end of the round, so "D" is also judged from
    // a closed page.
    for (const char* state : {"A", "D"}) {
        SCOPED_TRACE(state);
        const bool opens = std::string(state) == "A";
        Reply("/home/calendar", Month(30, 4, state));
        sign()->Initialize();  // the lobby's own calendar is asked for once; this is a second
        ASSERT_TRUE(StepUntilIdle());
        // 0.2 s lies inside the half-second fade, so alpha must be strictly between 0 and 1. The
        // 0.4 s further down bring the total to 0.6 s, past the end.
        stepSeconds(0.2);
        engine::CanvasGroup* page = sign()->_SignRewardCG;
        if (opens) {
            EXPECT_GT(page->alpha(), 0.f);
            EXPECT_LT(page->alpha(), 1.f) << "a half-second fade";
        }
        stepSeconds(0.4);
        EXPECT_FLOAT_EQ(page->alpha(), opens ? 1.f : 0.f);
        // An invisible page that still blocked raycasts would swallow the presses meant for the
        // lobby behind it.
        EXPECT_EQ(page->blocksRaycasts, opens);
        sign()->FadeOutSignRewardPage();
        stepSeconds(0.6);
    }
}

// Nothing of the lobby lies over the open page: a player can reach every day of the longest month.
TEST_F(SignTest, EveryCellOfTheOpenPageTakesThePlayersPress) {
    // All 31 days are missed ones, because a "P" cell answers a press with the question, which No
    // can take back without changing the day.
    Enter(Calendar(std::vector<Day>(31, Day{"coin", kCoin, 50, "P"})));
    OpenPage();
    for (int i = 0; i < 31; ++i) {
        // The driver is asked directly so that a cell that can't be reached reports its path and
        // reason and the loop goes on to the next one.
        engine::UiDriver::Result pressed = driver().Press(CellPath(i));
        EXPECT_TRUE(pressed.ok) << CellPath(i) << ": " << pressed.error;
        stepSeconds(0.3);
        // The question is declined in each round, so the next cell is pressed with the page as it
        // was before; 0.3 s covers the box's fade.
        Press("WatchCanvas/SignRewardCG/ConfirmMsg_CG/SignNoBtn");
        stepSeconds(0.3);
    }
}

TEST_F(SignTest, TheWatchButtonOpensThePageAndItsCloseButtonClosesIt) {
    // With "D" the page does not open by itself, so the alpha of 0 checked next shows that the
    // button is what opens it.
    Enter(Month(30, 4, "D"));
    EXPECT_FLOAT_EQ(sign()->_SignRewardCG->alpha(), 0.f);
    OpenPage();
    EXPECT_FLOAT_EQ(sign()->_SignRewardCG->alpha(), 1.f);
    Press("WatchCanvas/SignRewardCG/Exit_DailyRewardBTN");
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(sign()->_SignRewardCG->alpha(), 0.f);
    EXPECT_FALSE(sign()->_SignRewardCG->blocksRaycasts);
}

TEST_F(SignTest, AMonthShowsOneCellPerDayAndHidesTheRest) {
    Enter(Month(28, 2, "D"));
    // The page holds a fixed set of cells whatever the month; shorter months only switch off the
    // ones at the end.
    ASSERT_EQ(sign()->_SignBtns.size(), static_cast<size_t>(MainLobbyScene::kSignCells));
    // The lengths rise on purpose: going from 28 to 30 has to bring back cells 28 and 29, which
    // the shorter month switched off. After 31 every cell is on, so what is hidden below must come
    // from the reply.
    for (int days : {28, 30, 31}) {
        SCOPED_TRACE(days);
        sign()->SetFeb(days);
        for (int i = 0; i < MainLobbyScene::kSignCells; ++i)
            EXPECT_EQ(Cell(i)->object()->activeSelf(), i < days) << i;
    }
    // The reply itself hides the days it does not have.
    Reply("/home/calendar", Month(28, 2, "D"));
    sign()->Initialize();
    ASSERT_TRUE(StepUntilIdle());
    for (int i = 0; i < MainLobbyScene::kSignCells; ++i)
        EXPECT_EQ(Cell(i)->object()->activeSelf(), i < 28) << i;
}

// Three days are all in state "A", one for each reward type, so a single calendar covers the three
// refetches.
TEST_F(SignTest, SigningInTodayGivesTheSignedLookShowsTheRewardAndRefetchesByType) {
    struct Case {
        const char* type;
        int itemId;
        const char* icon;
        const char* name;  // the record's own: the English table has no text for it
        const char* refetch;
    };
    // The type alone picks the refetch: coins change the player, items the bag, and pets the pet
    // list.
    const Case cases[] = {{"coin", kCoin, "item/coin", "Coin", "/home/player"},
                          {"item", kPetFood, "item/pet_food", "Pet Food", "/home/bag"},
                          {"pet", kPuffball, "pet/icon_puffball", "Puffball", "/home/pet"}};
    std::vector<Day> days;
    for (const Case& c : cases) days.push_back({c.type, c.itemId, 7, "A"});
    Enter(Calendar(days));
    stepSeconds(0.6);  // the page opened by itself
    ASSERT_FLOAT_EQ(sign()->_SignRewardCG->alpha(), 1.f);
    // This one scripted reply answers the sign-in of all three rounds.
    Reply("/home/today", R"({"Get":1})");
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        server().clearRequests();
        // Each round grants 7, so the "x7" left from the round before would pass the check below
        // if the text were not cleared.
        sign()->_CountText->text.clear();
        Press(CellPath(i));
        // Checked before any further step: the press itself closes the cell, so a second tap can't
        // send a second sign-in.
        EXPECT_FALSE(Cell(i)->interactable) << "closed while the request is out";
        ASSERT_TRUE(StepUntilIdle());
        // The refetch may start only after the sign-in has left the list, so two frames are given
        // to it before the second wait.
        stepFrames(2);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(Paths(), (std::vector<std::string>{"/home/today", c.refetch}));
        for (const auto& r : server().requests()) EXPECT_EQ(r.header("Authorization"), lobbytest::kToken);
        // A day signed in now takes the "D" look, which keeps today's hint, and not the "Y" look
        // of earlier days.
        EXPECT_EQ(LookOf(i), kLookD);
        stepSeconds(0.25);
        EXPECT_FLOAT_EQ(sign()->_RewardMsgCG->alpha(), 1.f);
        EXPECT_EQ(sign()->_Item_Img->sprite, c.icon);
        EXPECT_EQ(sign()->_CountText->text, "x7");
        EXPECT_EQ(sign()->_ItemText->text, c.name) << "never the reward shown before";
        // The reward box is closed before the next round, so its alpha of 1 has to be reached anew
        // for each reward.
        Press("WatchCanvas/SignRewardCG/RewardMsgCG/Exit_RewardMsgBTN");
        stepSeconds(0.3);
        EXPECT_FLOAT_EQ(sign()->_RewardMsgCG->alpha(), 0.f);
    }
}

TEST_F(SignTest, NoDeclinesTheReSignAndYesReSignsTheDayTappedLast) {
    // Two missed days with different rewards let the test tell which one was answered. The day in
    // state "D" keeps the page from opening by itself.
    Enter(Calendar({{"coin", kCoin, 50, "P"}, {"item", kPetFood, 3, "P"}, {"coin", kCoin, 50, "D"}}));
    OpenPage();
    engine::CanvasGroup* box = sign()->_ConfirmMsg_CG;
    server().clearRequests();
    Press(CellPath(0));
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(box->alpha(), 1.f);
    Press("WatchCanvas/SignRewardCG/ConfirmMsg_CG/SignNoBtn");
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(box->alpha(), 0.f);
    // The requests were cleared after the page had opened, so an empty list covers both the tap
    // and the No.
    EXPECT_TRUE(Paths().empty()) << "No sends nothing";
    EXPECT_EQ(LookOf(0), kLookP);

    // The box answers for the cell tapped last: day 2's item.
    Reply("/home/calendar/2", R"({"Get":1})");
    // Two taps with no answer in between: the second must replace the day the box remembers. Yes
    // for the wrong day would ask /home/calendar/1 and fail the path check below.
    Press(CellPath(0));
    Press(CellPath(1));
    stepSeconds(0.3);
    // The two refetches are held, so the order they were sent in can be read; two connections may
    // deliver them in either order.
    for (const char* path : {"/home/bag", "/home/player"}) server().hang("GET", path);
    Press("WatchCanvas/SignRewardCG/ConfirmMsg_CG/SignYesBtn");
    auto* http = Quorvale::HttpConnection::HttpConnection::instance();
    // Both refetches must be in flight at once; the client's list then shows them in the order
    // they were sent.
    ASSERT_TRUE(stepUntil([&] { return http->apiList().size() == 2; }, 600));
    std::vector<std::string> sent;
    for (const auto& f : http->apiList()) sent.push_back(f.api);
    EXPECT_EQ(sent, (std::vector<std::string>{"/home/bag", "/home/player"}))
        << "the bag for the reward, then the player for the price";
    // The hang is taken off both routes before the held calls are released, because the coin
    // re-sign further down asks /home/player again and must get an answer.
    for (const char* path : {"/home/bag", "/home/player"}) {
        std::optional<qvtools::RouteScript> script = server().route("GET", path);
        ASSERT_TRUE(script.has_value());
        script->fault = qvtools::RouteFault::None;
        server().setRoute("GET", path, *script);
    }
    server().releaseHung();
    ASSERT_TRUE(StepUntilIdle());
    stepFrames(2);
    ASSERT_TRUE(StepUntilIdle());
    std::vector<std::string> received = Paths();
    ASSERT_FALSE(received.empty());
    // Only the tail is sorted: the re-sign itself must come first, while the two refetches may
    // arrive either way round. The check for empty above keeps begin() + 1 valid.
    std::sort(received.begin() + 1, received.end());
    EXPECT_EQ(received, (std::vector<std::string>{"/home/calendar/2", "/home/bag", "/home/player"}));
    // A re-signed day takes the "Y" look, not "D", since it is not today.
    EXPECT_EQ(LookOf(1), kLookY);
    // A "Y" that comes with the calendar turns the label light blue; a re-sign changes the marks
    // but not the label.
    EXPECT_EQ(sign()->_DayText[1]->color, engine::Color::white()) << "the label keeps its colour";
    EXPECT_EQ(LookOf(0), kLookP);
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(box->alpha(), 0.f);
    EXPECT_FLOAT_EQ(sign()->_RewardMsgCG->alpha(), 1.f);
    EXPECT_EQ(sign()->_CountText->text, "x3");
    EXPECT_TRUE(log().Contains(LogLevel::Error, "更新角色 + 道具包 +  資訊"));
    Press("WatchCanvas/SignRewardCG/RewardMsgCG/Exit_RewardMsgBTN");
    stepSeconds(0.3);

    // A coin reward: the player once.
    server().clearRequests();
    Reply("/home/calendar/1", R"({"Get":1})");
    Press(CellPath(0));
    stepSeconds(0.3);
    Press("WatchCanvas/SignRewardCG/ConfirmMsg_CG/SignYesBtn");
    ASSERT_TRUE(StepUntilIdle());
    stepFrames(2);
    ASSERT_TRUE(StepUntilIdle());
    // The reward and the price both ask for the player here, and the two needs are met by one
    // request.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/home/calendar/1", "/home/player"}));
    EXPECT_EQ(LookOf(0), kLookY);
    EXPECT_TRUE(popups.empty());
}

// One run of the language test: the choice to save, the table to load, and the two texts expected
// from them.
struct Language {
    const char* name;
    const char* choice;
    // A table of its own in place of the built-in one; none keeps the built-in table.
    std::optional<std::string> table;
    const char* question;
    const char* itemName;
};

class SignLanguageTest : public SignTest, public ::testing::WithParamInterface<Language> {};

TEST_P(SignLanguageTest, TheReSignQuestionAndTheRewardNameFollowTheSavedLanguage) {
    const Language& l = GetParam();
    UserLangData lang;
    lang.userLang = l.choice;
    // The choice is saved before the table is loaded and before the lobby is entered, so both find
    // it in place.
    QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", lang).Save();
    if (l.table) {
        std::string table = *l.table;
        // The loader ignores the name it is asked for and gives this text. The table is captured
        // by value, so the lambda owns its copy.
        LanguageManager::Instance()->loadLanguage([table](const std::string&) { return table; });
    } else {
        LanguageManager::Instance()->loadLanguage();
    }
    Enter(Calendar({{"coin", kCoin, 50, "P"}}));
    OpenPage();
    // The reply has no Get field, and the re-sign still has to count as done, as the "Y" look
    // awaited below shows.
    Reply("/home/calendar/1", "{}");
    Press(CellPath(0));
    stepSeconds(0.3);
    EXPECT_EQ(sign()->_ConfirmTitleText->text, l.question);
    // Without rich text the colour tags in the question would be shown as letters.
    EXPECT_TRUE(sign()->_ConfirmTitleText->richText);
    Press("WatchCanvas/SignRewardCG/ConfirmMsg_CG/SignYesBtn");
    ASSERT_TRUE(stepUntil([&] { return LookOf(0) == kLookY; }, 300));
    // When the table has no text for the reward, the name falls back to the record's own, "Coin".
    EXPECT_EQ(sign()->_ItemText->text, l.itemName);
}

// A question is the opening text, 100 and the currency's name in yellow, then the ending. The last
// table gives "Pay" and "Gems" but no ending, so it yields "Pay", "100Gems" and the English
// default ending, and it alone renames the reward to "Silver".
INSTANTIATE_TEST_SUITE_P(
    Languages, SignLanguageTest,
    ::testing::Values(
        // The English table leaves the question's ending empty; only the last table names the coin.
        Language{"English", "0", std::nullopt, "Spend\n<color=yellow>100Coin</color>\n:re-sign？", "Coin"},
        Language{"ChineseSimplified", "1", std::nullopt, "花费\n<color=yellow>100卫星银币</color>\n：补签？",
                 "Coin"},
        Language{"WithoutTheEnding", "1",
                 std::string("Reward_ReSign1:Pay\nSatellite Silver Coin:Gems\nItem_Coin:Silver\n"),
                 "Pay\n<color=yellow>100Gems</color>\n:re-sign？", "Silver"}),
    [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

TEST_F(SignTest, AFailedCalendarLeadsBackToLoginInThePopupTheServersLevelNames) {
    FailWith("/home/calendar", "3");
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    // The popup may come after the lobby has settled, so it is awaited on its own.
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].name, "PopupError") << "named after the server's one-part Level";
    // The cells keep what the scene gave them.
    for (int i = 0; i < MainLobbyScene::kSignCells; ++i) {
        // No calendar was applied, so no cell was switched off and all of them stay active with
        // their built-in numbers.
        EXPECT_TRUE(Cell(i)->object()->activeSelf());
        EXPECT_EQ(sign()->_DayText[static_cast<size_t>(i)]->text, std::to_string(i + 1));
    }
    stepSeconds(1);
    Press("Popups/PopupError/Panel/Button0");
    EXPECT_TRUE(
        stepUntil([&] { return controller()->NowSceneStateType() == SceneStateType::LoginState; }, 600))
        << "Level \"1,2\": back to the login scene";
}

TEST_F(SignTest, AFailedSignInKeepsTheServersLevelAndTheCellOpen) {
    // A missed day and an unsigned today share one calendar, so both kinds of failure are tried in
    // the same lobby. The "A" opens the page, and 0.6 s lets its fade end.
    Enter(Calendar({{"coin", kCoin, 50, "P"}, {"coin", kCoin, 50, "A"}}));
    stepSeconds(0.6);
    // Today: the cell opens again and the popup's one button pings, as the server's Level says.
    FailWith("/home/today", "3");
    Press(CellPath(1));
    ASSERT_TRUE(stepUntil([&] { return popups.size() == 1u; }, 300));
    EXPECT_EQ(popups[0].name, "PopupError");
    // The press closed the cell, so the open button in this look shows that the failure opened it
    // again.
    EXPECT_EQ(LookOf(1), kLookA);
    stepSeconds(1);
    server().clearRequests();
    Press("Popups/PopupError/Panel/Button0");
    // The requests were cleared just before the button was pressed, so the first one received is
    // the button's own.
    ASSERT_TRUE(stepUntilReceived(1));
    EXPECT_EQ(server().requests().front().path, "/ping");
    stepSeconds(1);

    // A re-sign: the day stays missed.
    FailWith("/home/calendar/1", "3,2");
    Press(CellPath(0));
    stepSeconds(0.3);
    Press("WatchCanvas/SignRewardCG/ConfirmMsg_CG/SignYesBtn");
    ASSERT_TRUE(stepUntil([&] { return popups.size() == 2u; }, 300));
    // The two-part Level "3,2" selects this popup, where the one-part "3" above gave PopupError.
    // The list keeps both, so the second failure is at index 1.
    EXPECT_EQ(popups[1].name, "PopupConnection");
    EXPECT_EQ(LookOf(0), kLookP);
    EXPECT_EQ(sign()->_Re_SignCG[0]->activeSelf(), true);
}

TEST_F(SignTest, ADayWithoutARewardRecordCanBeSignedNeitherTodayNorLater) {
    // Three ways to have no record: two unknown types with a good id, and a known type with an
    // unknown id.
    Enter(Calendar({{"gold", kCoin, 5, "A"}, {"gem", kCoin, 5, "P"}, {"item", 999999, 5, "P"}}));
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(sign()->_SignRewardCG->alpha(), 0.f) << "the page does not open for it";
    // This is the "A" look with the button closed: the hint follows the status, the button needs a
    // reward.
    EXPECT_EQ(LookOf(0), (std::vector<bool>{false, true, false, false, false})) << "today still marked";
    // A missed day without a record falls back to the look of a day to come, with no re-sign mark.
    for (int i = 1; i < 3; ++i) EXPECT_EQ(LookOf(i), kLookF) << i;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Cell(i)->onClick.listenerCount(), 0) << i;
        EXPECT_EQ(sign()->_RewardImage[static_cast<size_t>(i)]->sprite, "") << i;
    }
    EXPECT_TRUE(log().Contains(LogLevel::Error, "物件分類異常 Type = gold"));
}

TEST_F(SignTest, ACalendarLongerThanThePageFillsEveryCellAndIsLoggedOnce) {
    // Today is index 35, beyond the 31 cells, so every cell on the page lies before it and shows
    // the signed look.
    Enter(Month(40, 35, "A"));
    const size_t cells = static_cast<size_t>(MainLobbyScene::kSignCells);
    EXPECT_EQ(sign()->_signData.SignList.size(), 40u) << "the reply is kept whole";
    for (size_t i = 0; i < cells; ++i) {
        EXPECT_EQ(sign()->_DayText[i]->text, std::to_string(i + 1));
        EXPECT_TRUE(Cell(static_cast<int>(i))->object()->activeSelf());
        EXPECT_EQ(LookOf(static_cast<int>(i)), kLookY) << i;
    }
    // Nine days find no cell, yet the whole reply is logged once, not once for each of them.
    EXPECT_EQ(log().Count("40 days but the page 31 cells"), 1);
    // Calls from outside with a cell the page lacks do nothing but log.
    sign()->SetSignState(31, {1, "coin", kCoin, 1, "A"}, nullptr);
    // The two calls try both edges: 31 is the first index past the last cell, and -1 lies below
    // the first.
    sign()->SetSignRewardImg(-1, "x");
    // A length far beyond the page must stop at the last cell.
    sign()->SetFeb(1000);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "SignRewardManager.SetSignState: no cell 31"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "SignRewardManager.SetSignRewardImg: no cell -1"));
}

TEST_F(SignTest, ACalendarReplyOverTheLimitOrNotJsonIsAFailedCalendar) {
    // At the limit the reply is read; blanks pad a real calendar to it.
    std::string atLimit = Month(30, 3, "D");
    // JSON allows blanks after the closing brace, so the padding changes only the size. The
    // subtraction is unsigned, so the calendar must be shorter than the limit.
    atLimit.append(SignRewardManager::kMaxReplyBytes - atLimit.size(), ' ');
    Enter(atLimit);
    EXPECT_EQ(sign()->_signData.SignList.size(), 30u);
    EXPECT_TRUE(popups.empty());
    // The first body is still valid JSON and one byte over the limit, so only its size can make it
    // fail; the second is short but no JSON.
    for (const std::string& body : {atLimit + " ", std::string("<html>")}) {
        // The wait below ends at the first popup, so one left from the round before would end it
        // too early.
        popups.clear();
        Reply("/home/calendar", body);
        sign()->Initialize();
        ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300)) << body.size();
        EXPECT_EQ(popups[0].name, "PopupConnection") << "the client's own record, Level \"3,2\"";
    }
    EXPECT_EQ(sign()->_signData.SignList.size(), 30u) << "a failed reply keeps the last calendar";
}

}  // namespace
