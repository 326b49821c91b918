// The exchange events in the lobby: the board list and its order, the exchange tables fetched per
// board, affordability from the bag or the currencies, the confirmation, the redemption and what
// it refreshes, the event-ended notice, the title layout and the failure popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "data/lang/LanguageManager.h"
#include "data/tables/DataBaseEventKanban.h"
#include "engine/popups/Popup.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "lobby/GameEventManager.h"
#include "support/LogCapture.h"

namespace {

using lobbytest::LobbyTest;

// One exchange offer: count pieces of itemId for costCount of costId. The two type texts default
// to "item", so most rows are written with five numbers; "coin" as costType makes the cost a
// currency and "pet" as type makes the reward a pet.
struct RowSpec {
    int id;
    int itemId;
    int count;
    int costId;
    int costCount;
    std::string type = "item";
    std::string costType = "item";
};

// The type texts go into the JSON as they are, without escaping, so they must not hold quotes or
// backslashes.
std::string RowJson(const RowSpec& r) {
    return R"({"id":)" + std::to_string(r.id) + R"(,"item_id":)" + std::to_string(r.itemId) + R"(,"count":)" +
           std::to_string(r.count) + R"(,"cost_item_id":)" + std::to_string(r.costId) + R"(,"cost_count":)" +
           std::to_string(r.costCount) + R"(,"item_type":")" + r.type + R"(","cost_item_type":")" +
           r.costType + R"("})";
}

// With no rows the list is still there but empty, which is the reply the lobby takes for an ended
// event. The two times are fixed.
std::string TableJson(const std::vector<RowSpec>& rows) {
    std::string json = R"({"list":[)";
    for (size_t i = 0; i < rows.size(); ++i) json += (i ? "," : "") + RowJson(rows[i]);
    return json + R"(],"end_time":"2027-01-31T00:00:00","start_time":"2026-12-01T00:00:00"})";
}

EventKanbanData Board(const std::string& id, bool interactable = true, bool active = true) {
    EventKanbanData b;
    b.name = "Board " + id;
    // The key of the caption. The rows show its language text, "Harvest Festival", and not the
    // plain name above.
    b.name_0 = "Event_Harvest";
    b.eventID = id;
    b.isInteractable = interactable;
    b.isActive = active;
    // The picture carries the id, so a row's sprite tells which board it shows.
    b.spriteEventKanban = "event/board_" + id;
    return b;
}

// The lobby entered and settled (bag: 3 of seed 2001, 0 of 2002, a stray 9 of 1047, 5 of 2003;
// gold coins 1234567, coins 890), with the panel the hub built.
class EventTest : public LobbyTest {
protected:
    void SetUp() override {
        EnterLobby();
        ASSERT_TRUE(StepUntilSettled());
        // The panel belongs to the hub; the tests borrow the pointer and do not delete it.
        gem = hub()->gameEventManager.get();
        ASSERT_NE(gem, nullptr);
    }

    // The panel gets a whole new table, and the one it held from the content is not written to.
    // The tests call this before opening the panel, as the opening is what turns boards into rows
    // and requests.
    void UseBoards(const std::vector<EventKanbanData>& boards) {
        auto table = std::make_shared<DataBaseEventKanban>();
        table->listItemDataEventKanbans = boards;
        gem->dataBaseEventKanban = table;
    }
    void ReplyTable(const std::string& eventID, const std::vector<RowSpec>& rows) {
        Reply("/home/exchange/" + eventID, TableJson(rows));
    }
    // Every request answered and the lists built at the end of the frame.
    bool StepUntilIdle() {
        auto* client = Quorvale::HttpConnection::HttpConnection::instance();
        // A request stays in apiList until it is answered. When nothing has been sent yet the list
        // is empty as well, so the action has to come before this call. After 600 frames the wait
        // gives up, and the caller learns it from the result.
        bool idle = stepUntil([&] { return client->apiList().empty(); }, 600);
        stepFrames(2);
        return idle;
    }
    // Opening asks for the exchange tables of the active boards. The result says whether the
    // answers came in, not whether they were good ones: a failed table still gives true.
    bool OpenPanel() {
        gem->SetEventReward();
        return StepUntilIdle();
    }
    // The list names a view after the row it shows. Views are reused, so one that is off may still
    // carry an old row's name and is passed over. The result is null when no view shows the row,
    // and a pointer kept across a rebuild may stand for another row, so ask again after one.
    engine::Object* View(RowCacheScrollList* list, int row) {
        for (const auto& v : list->views()) {
            if (v && v->activeSelf() && v->name() == std::to_string(row)) return v.get();
        }
        return nullptr;
    }
    engine::Button* BoardButton(int row) {
        engine::Object* v = View(gem->scroll_Main, row);
        // Null when the row has no view, which lets a test report the missing row instead of
        // reading through a null pointer.
        return v ? v->Find("BtnBoard")->GetComponent<engine::Button>() : nullptr;
    }
    void TapBoard(int row) {
        engine::Button* b = BoardButton(row);
        ASSERT_NE(b, nullptr) << "no board row " << row;
        b->Press();
        // The two frames let the page's list be built before a test looks at its rows.
        stepFrames(2);
    }
    engine::Button* RedeemButton(int row) {
        engine::Object* v = View(gem->scroll_Reward, row);
        return v ? v->Find("BtnRedeem")->GetComponent<engine::Button>() : nullptr;
    }
    std::string RowLabel(int row, const std::string& name) {
        engine::Object* v = View(gem->scroll_Reward, row);
        return v ? v->Find(name)->GetComponent<engine::Label>()->text : "<no row>";
    }
    // Opens the panel with one board "1" holding these rows, and its exchange page.
    void OpenRows(const std::vector<RowSpec>& rows) {
        // Boards and reply come first, then the opening, then the tap: the tap finds the table
        // already stored, and without it the board would report an ended event.
        UseBoards({Board("1")});
        ReplyTable("1", rows);
        ASSERT_TRUE(OpenPanel());
        TapBoard(0);
    }
    // Confirms row `row` on the question popup and waits for the redemption's answer.
    void Redeem(int row) {
        engine::Button* b = RedeemButton(row);
        ASSERT_NE(b, nullptr);
        // Invoking the question needs a row that can be redeemed; a row that is not offered stops
        // here with a clear failure instead of a timeout below.
        ASSERT_TRUE(b->IsInteractable());
        // Counted before the press, so that popups left from earlier steps are not taken for the
        // question.
        size_t before = popups.size();
        b->Press();
        ASSERT_TRUE(stepUntil([&] { return popups.size() > before; }, 60));
        ASSERT_EQ(popups.back().name, "UIPopupEvent");
        engine::Popup* question = topPopup();
        ASSERT_NE(question, nullptr);
        // Button 0 is the confirming one; its click sends the redemption.
        question->button(0)->onClick.Invoke();
        ASSERT_TRUE(StepUntilIdle());
    }
    // The requests after the first one on `first`, sorted: requests sent together arrive in any order.
    std::vector<std::string> PathsAfter(const std::string& first) {
        std::vector<std::string> out;
        bool seen = false;
        for (const auto& r : server().requests()) {
            // The mark is tested before it is set, so the first request itself is not in the
            // result. If it never arrived the result is empty, which fails a comparison with a
            // list of refetches.
            if (seen) out.push_back(r.method + " " + r.path);
            if (r.path == first) seen = true;
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Lets the held requests go and gives the paths their fixture replies back.
    void Release(const std::vector<std::string>& paths) {
        // Held requests are let go first; then the routes are cleared so that later ones are no
        // longer held. Player and bag get the values of the fixture back, among them 3 of seed
        // 2001, 1234567 gold coins and 890 coins.
        server().releaseHung();
        for (const std::string& p : paths) server().clearRoute("GET", p);
        Reply("/home/player", lobbytest::PlayerReply(1234567, 890, 12, 10, 20, 50, 200, 300, 300));
        Reply("/home/bag", lobbytest::BagReply({{15, 2001, 3}, {15, 2002, 0}, {4, 1047, 9}, {15, 2003, 5}}));
    }
    size_t CountRequests(const std::string& method, const std::string& path) {
        size_t n = 0;
        // The comparison as a whole is added, as 0 or 1.
        for (const auto& r : server().requests()) n += r.method == method && r.path == path;
        return n;
    }

    GameEventManager* gem = nullptr;
};

TEST_F(EventTest, TheSceneHandsThePanelItsPagesListsAndTheContentsEventTable) {
    WatchUIManager* h = hub();
    EXPECT_EQ(gem->watch, h);
    EXPECT_EQ(gem->uIEventManager, h->uIEventManager.get());
    // Checked apart from the comparison with the hub, because two null pointers would be equal
    // too.
    ASSERT_NE(gem->canvasGroupEventMainPage, nullptr);
    EXPECT_EQ(gem->canvasGroupEventMainPage, h->canvasGroupEventMainPage);
    EXPECT_EQ(gem->canvasGroupEventRewardPage, h->canvasGroupEventRewardPage);
    EXPECT_EQ(gem->scroll_Main, h->scrollListEventMain);
    EXPECT_EQ(gem->scroll_Reward, h->scrollListEventReward);
    EXPECT_EQ(gem->textTitleMain, h->textTitleGameEventMain);
    EXPECT_EQ(gem->textTitleReward, h->textTitleGameEventReward);
    EXPECT_EQ(gem->btnBackMain, h->btnBackGameEventMain);
    EXPECT_EQ(gem->btnBackReward, h->btnBackGameEventReward);
    EXPECT_EQ(gem->imageTitleReward, h->imageTitleGameEventReward);
    // The equalities above would also hold if both sides were null; this loop rules that out for
    // the reward page's parts and both lists.
    for (const void* ref :
         {static_cast<const void*>(gem->scroll_Main), static_cast<const void*>(gem->scroll_Reward),
          static_cast<const void*>(gem->textTitleReward), static_cast<const void*>(gem->imageTitleReward)})
        EXPECT_NE(ref, nullptr);
    ASSERT_NE(gem->dataBaseEventKanban, nullptr);
    EXPECT_EQ(gem->dataBaseEventKanban->listItemDataEventKanbans.size(), 2u);
    EXPECT_EQ(gem->dataBaseManager, Quorvale::DataBaseManager::Instance);
    EXPECT_EQ(gem->canvasGroupEventMainPage->alpha(), 0.f) << "hidden until the news page fades it in";
}

TEST_F(EventTest, RowPartsStayInsideTheirRowsAndTheListsClearOfThePagesTitles) {
    OpenRows({{1, 1101, 1, 2001, 1}});
    // Edges that touch count as inside, so a part may fill its row completely.
    auto inside = [](const engine::UiRect::Rect& outer, const engine::UiRect::Rect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    };
    // The same checks serve both pages; title holds the back button that stands above the page's
    // list.
    struct Case {
        engine::Object* row;
        const char* part;
        engine::Object* title;
    };
    for (const Case& c : {Case{View(gem->scroll_Main, 0), "BtnBoard", gem->btnBackMain->object()},
                          Case{View(gem->scroll_Reward, 0), "BtnRedeem", gem->btnBackReward->object()}}) {
        ASSERT_NE(c.row, nullptr) << c.part;
        const auto row = engine::UiRect::ScreenRectOf(c.row);
        for (const char* part : {c.part, "Name"})
            EXPECT_TRUE(inside(row, engine::UiRect::ScreenRectOf(c.row->Find(part))))
                << c.part << " " << part;
        // The back button above the list stays clear of the first row.
        const auto back = engine::UiRect::ScreenRectOf(c.title);
        // y grows upward and a rectangle's y is its lower edge, so the button's bottom must be at
        // or above the row's top.
        EXPECT_GE(back.y, row.y + row.height) << c.part;
    }
}

TEST_F(EventTest, BoardsShowInteractableOnesFirstInTableOrderAndLeaveInactiveOnesOut) {
    // B cannot be tapped and D is inactive. The order becomes A, C, B: tappable boards first, the
    // table's order kept among them, D dropped.
    UseBoards({Board("A"), Board("B", false), Board("C"), Board("D", true, false)});
    // D gets no reply because its table must not be asked for at all, which the count of 0 below
    // confirms.
    for (const char* id : {"A", "B", "C"}) ReplyTable(id, {{1, 1101, 1, 2001, 1}});
    ASSERT_TRUE(OpenPanel());

    std::vector<std::string> order;
    for (const auto& b : gem->_eventKanbanData) order.push_back(b.eventID);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(CountRequests("GET", "/home/exchange/D"), 0u);
    // A copy of the recorded requests, taken once and searched for every board.
    const std::vector<qvtools::RecordedRequest> received = server().requests();
    for (const char* id : {"A", "B", "C"}) {
        EXPECT_EQ(CountRequests("GET", std::string("/home/exchange/") + id), 1u) << id;
        for (const auto& r : received)
            if (r.path == std::string("/home/exchange/") + id) {
                EXPECT_EQ(r.header("Authorization"), lobbytest::kToken);
            }
    }
    // The rows: the board picture, the caption's language text, B's button shown but not tappable.
    for (int row = 0; row < 3; ++row) {
        engine::Object* v = View(gem->scroll_Main, row);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Find("Board")->GetComponent<engine::Image>()->sprite, "event/board_" + order[row]);
        EXPECT_EQ(v->Find("Name")->GetComponent<engine::Label>()->text, "Harvest Festival");
        EXPECT_TRUE(BoardButton(row)->object()->activeSelf());
        // Row 2 is B, moved to the end; its button is there but does not react.
        EXPECT_EQ(BoardButton(row)->interactable, row != 2) << order[row];
    }
    // There is no fourth row, so D did not get a view either.
    EXPECT_EQ(View(gem->scroll_Main, 3), nullptr);
}

TEST_F(EventTest, OpeningTwiceFetchesEveryTableAgainAndTheSecondReplyReplacesTheFirst) {
    UseBoards({Board("1")});
    ReplyTable("1", {{1, 1101, 1, 2001, 1}});
    ASSERT_TRUE(OpenPanel());
    ASSERT_EQ(gem->dictionaryEventRewardTable["1"].size(), 1u);
    ReplyTable("1", {{2, 1101, 1, 2001, 1}, {3, 1102, 1, 2003, 2}});
    ASSERT_TRUE(OpenPanel());
    // Two openings, two requests: a table already held does not spare the fetch.
    EXPECT_EQ(CountRequests("GET", "/home/exchange/1"), 2u);
    ASSERT_EQ(gem->dictionaryEventRewardTable["1"].size(), 2u);
    // The first row is now id 2. Had the second reply been added to the first, id 1 would still
    // lead and there would be three rows.
    EXPECT_EQ(gem->dictionaryEventRewardTable["1"][0].id, 2);
    // Built again with the same board, tapping still opens its page once.
    TapBoard(0);
    EXPECT_EQ(gem->NowEventID, "1");
    // Both rows of the new table are shown, so the page is built from the second reply.
    EXPECT_EQ(gem->scroll_Reward->count(), 2);
}

TEST_F(EventTest, ARowCanBeRedeemedWhenTheHoldingCoversItsCostCurrenciesReadTheBalanceNotTheBag) {
    struct Case {
        RowSpec row;
        bool redeemable;
        const char* what;
    };
    // The limits are tried on both sides: 3 seeds held cover a cost of 3 but not 4, and 890 coins
    // cover 890 but not 891. Row 4 costs 10 gold coins, more than the bag's 9, so it can pass only
    // if the balance is read.
    const std::vector<Case> cases = {
        {{1, 1101, 5, 2001, 3}, true, "exactly the 3 seeds held"},
        {{2, 1101, 5, 2001, 4}, false, "one seed more than held"},
        {{3, 1101, 5, 1101, 1}, false, "an item not in the bag"},
        {{4, 1101, 5, 1047, 10, "item", "coin"}, true, "gold coins: 1234567 held, the bag's stray 9 ignored"},
        {{5, 1101, 5, 1047, 1234568, "item", "coin"}, false, "one gold coin more than held"},
        {{6, 1101, 5, 1048, 890, "item", "coin"}, true, "exactly the coins held"},
        {{7, 1101, 5, 1048, 891, "item", "coin"}, false, "one coin more than held"},
    };
    std::vector<RowSpec> rows;
    for (const Case& c : cases) rows.push_back(c.row);
    // All rows go into one table and one page, so row i of the list belongs to case i.
    OpenRows(rows);
    for (size_t i = 0; i < cases.size(); ++i) {
        const int row = static_cast<int>(i);
        engine::Button* b = RedeemButton(row);
        ASSERT_NE(b, nullptr) << cases[i].what;
        EXPECT_EQ(b->interactable, cases[i].redeemable) << cases[i].what;
        engine::Label* caption = b->object()->Find("Text")->GetComponent<engine::Label>();
        EXPECT_EQ(caption->text, "Redeem");
        // The caption's colour follows the button: white when the row can be redeemed, black when
        // it cannot.
        EXPECT_EQ(caption->color, cases[i].redeemable ? engine::Color::white() : engine::Color::black())
            << cases[i].what;
        // The number shown is the cost and not the reward's amount, which is 5 in all these rows.
        EXPECT_EQ(RowLabel(row, "Count"), std::to_string(cases[i].row.costCount) + "PC");
    }
    // The seed's name loses the word "Seed", its blank stays; the icon is the cost item's.
    EXPECT_EQ(RowLabel(0, "Name"), "Carrot ");
    EXPECT_EQ(RowLabel(3, "Name"), "Gold Coin");
    // The sprite is that of seed 2001, the cost; the reward in this row is item 1101.
    EXPECT_EQ(View(gem->scroll_Reward, 0)->Find("Icon")->GetComponent<engine::Image>()->sprite,
              "seed/carrot");
}

TEST_F(EventTest, ACostThatDidNotReadAsAPositiveWholeNumberIsNeverOffered) {
    struct Case {
        const char* what;
        const char* cost;  // the cost_count member as sent; none: left out
    };
    // With 3 seeds held, a text read as 3, a fraction cut to 2, a zero or a negative cost would
    // all look affordable, so a black caption here means the value was refused and not that the
    // bag was short. The plain 2 at the end is the control that must be offered.
    const Case cases[] = {{"a text", R"("3")"},  {"negative", "-5"},   {"zero", "0"},
                          {"a fraction", "2.5"}, {"missing", nullptr}, {"a plain 2", "2"}};
    std::string list;
    // The JSON is put together by hand because the cost in RowSpec is an int and cannot be a text,
    // a fraction or left out.
    for (size_t i = 0; i < std::size(cases); ++i) {
        list +=
            std::string(i ? "," : "") + R"({"id":)" + std::to_string(i + 1) +
            R"(,"item_id":1101,"count":1,"cost_item_id":2001,"item_type":"item","cost_item_type":"item")" +
            (cases[i].cost ? std::string(R"(,"cost_count":)") + cases[i].cost : std::string()) + "}";
    }
    UseBoards({Board("1")});
    Reply("/home/exchange/1", R"({"list":[)" + list + "]}");
    ASSERT_TRUE(OpenPanel());
    TapBoard(0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // True for the last case alone.
        const bool offered = i + 1 == std::size(cases);
        engine::Button* b = RedeemButton(static_cast<int>(i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->interactable, offered);
        EXPECT_EQ(b->object()->Find("Text")->GetComponent<engine::Label>()->color,
                  offered ? engine::Color::white() : engine::Color::black());
        // A refused cost leaves its label empty, so the player does not see a price of 0.
        EXPECT_EQ(RowLabel(static_cast<int>(i), "Count"), offered ? "2PC" : "");
    }
}

TEST_F(EventTest, ATableThatCannotBeReadShowsTheFailurePopupNotAnEndedEvent) {
    // Three ways to be unreadable: no JSON at all, a list that is a text, and a reply that is too
    // long. In the last one the filler alone has kMaxReplyBytes characters, so the JSON around it
    // takes it over the limit, and its empty list must not pass for an ended event.
    for (const std::string& body :
         {std::string("<html>busy</html>"), std::string(R"({"list":"soon"})"),
          R"({"list":[],"end_time":")" + std::string(GameEventManager::kMaxReplyBytes, 'x') + R"("})"}) {
        SCOPED_TRACE(body.substr(0, 20));
        popups.clear();
        // Tables from earlier rounds are dropped, so the count of 0 at the end speaks for this
        // body.
        gem->dictionaryEventRewardTable.clear();
        UseBoards({Board("1")});
        Reply("/home/exchange/1", body);
        // The opening still succeeds, since the request was answered; it is the reading of the
        // body that fails.
        ASSERT_TRUE(OpenPanel());
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].name, "UIPopupEvent");
        EXPECT_EQ(popups[0].texts.at(2), "E-000-01-11");
        // Asked with count, because operator[] would create an empty entry, and an empty table
        // means an ended event.
        EXPECT_EQ(gem->dictionaryEventRewardTable.count("1"), 0u);
    }
}

TEST_F(EventTest, ACostItemTheTablesLackShowsItsIdWithoutAPictureAndCannotBeRedeemed) {
    // Five of 9999 are held against a cost of 1, so the amount is no obstacle; the missing record
    // alone keeps the row from being offered.
    Reply("/home/bag", lobbytest::BagReply({{15, 9999, 5}, {15, 2001, 3}}));
    // The bag was already fetched on entering the lobby, so the new reply takes effect only
    // through a further fetch.
    hub()->UpdateBagData();
    ASSERT_TRUE(StepUntilIdle());
    OpenRows({{1, 1101, 1, 9999, 1}, {2, 1101, 1, 2001, 1}});
    EXPECT_EQ(RowLabel(0, "Name"), "#9999");
    EXPECT_EQ(View(gem->scroll_Reward, 0)->Find("Icon")->GetComponent<engine::Image>()->sprite, "");
    EXPECT_FALSE(RedeemButton(0)->interactable) << "held, but unknown to the tables";
    // The known item in the same table is still offered, so one bad row does not spoil the rest.
    EXPECT_TRUE(RedeemButton(1)->interactable);
    // A row view used for the unknown item first and a known one after shows the known one fully.
    EXPECT_EQ(RowLabel(1, "Name"), "Carrot ");
}

TEST_F(EventTest, ABoardWithoutATableOrWithAnEmptyOneReportsTheEventEnded) {
    struct Case {
        std::optional<std::vector<RowSpec>> table;  // none: the board is tapped before any reply
        bool languageHasText;
        const char* memo;
    };
    // No table yet and an empty table lead to the same notice. The third case takes the text out
    // of the language, and the notice falls back to a built-in one.
    for (const Case& c :
         {Case{std::nullopt, true, "Event ended"}, Case{std::vector<RowSpec>{}, true, "Event ended"},
          Case{std::vector<RowSpec>{}, false, "活動已結束"}}) {
        popups.clear();
        gem->dictionaryEventRewardTable.clear();
        // The language is replaced by one that has a single entry, for the confirm button. It
        // stays loaded for the rest of the test, so this case has to come last.
        if (!c.languageHasText)
            LanguageManager::Instance()->loadLanguage(
                [](const std::string&) { return std::optional<std::string>("Confirm:Confirm\n"); });
        UseBoards({Board("9")});
        if (c.table) {
            ReplyTable("9", *c.table);
            ASSERT_TRUE(OpenPanel());
        } else {
            // The request is held open, so the board is tapped while its table is still unknown.
            // SetEventReward is called directly because OpenPanel would wait for an answer that
            // does not come.
            server().hang("GET", "/home/exchange/9");
            gem->SetEventReward();
            stepFrames(2);
        }
        TapBoard(0);
        ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 60)) << c.memo;
        EXPECT_EQ(popups.back().name, "PopupError");
        EXPECT_EQ(popups.back().texts.at(1), c.memo);
        EXPECT_EQ(popups.back().texts.at(0), "");
        EXPECT_EQ(topPopup()->buttonCount(), 1u);
        // Half a second is longer than the 0.3 seconds in which the page fades in elsewhere, so an
        // alpha of 0 means it was not opened at all.
        stepSeconds(0.5);
        EXPECT_EQ(gem->canvasGroupEventRewardPage->alpha(), 0.f) << "the page stays hidden";
        // Lets the held request of the first case finish and clears the route, so the next case
        // can script its own reply.
        Release({"/home/exchange/9"});
        ASSERT_TRUE(StepUntilIdle());
    }
}

TEST_F(EventTest, ThePageTitleTakesItsLanguageTextAndLayoutUnlessItIsOnlyBlanks) {
    struct Case {
        std::string title, titleKey, sprite;
        std::string shown;
        bool laidOut, pictured;
    };
    // Places and sizes are read before the first case, as the scene has them, because the later
    // cases move both the title and the picture.
    engine::UiRect* titleRect = gem->textTitleReward->object()->GetComponent<engine::UiRect>();
    engine::UiRect* pictureRect = gem->imageTitleReward->object()->GetComponent<engine::UiRect>();
    const engine::Vector3 sceneTitleAt = gem->textTitleReward->object()->localPosition;
    const engine::Vector2 sceneTitleSize = titleRect->size();
    const engine::Vector3 scenePictureAt = gem->imageTitleReward->object()->localPosition;
    // The order matters, since all cases share the same title and picture objects. The blank title
    // comes first, while the layout is still the scene's; the case with a picture comes last,
    // after the one that checks the picture has not moved.
    for (const Case& c :
         {Case{"  \t", "EventTitle_Harvest", "", "", false, false},
          Case{"Spring", "NoSuchKey", "", "Spring", true, false},
          Case{"Harvest", "EventTitle_Harvest", "event/title_h", "Harvest Festival", true, true}}) {
        EventKanbanData b = Board("1");
        b.textRewardPageTitle = c.title;
        b.textRewardPageTitle_0 = c.titleKey;
        b.spriteRewardPageTitle = c.sprite;
        UseBoards({b});
        ReplyTable("1", {{1, 1101, 1, 2001, 1}});
        ASSERT_TRUE(OpenPanel());
        TapBoard(0);
        // Blanks show nothing even though their key has a text. An unknown key falls back to the
        // plain title, "Spring", and a known one wins over it: "Harvest" becomes "Harvest
        // Festival".
        EXPECT_EQ(gem->textTitleReward->text, c.shown) << c.title;
        if (c.laidOut) {
            EXPECT_EQ(titleRect->anchorMin, (engine::Vector2{0.5f, 0.5f}));
            EXPECT_EQ(titleRect->anchorMax, (engine::Vector2{0.5f, 0.5f}));
            EXPECT_FLOAT_EQ(titleRect->object()->localPosition.x, 60.f);
            EXPECT_FLOAT_EQ(titleRect->object()->localPosition.y, 704.4f);
            EXPECT_FLOAT_EQ(titleRect->size().x, 555.f);
            EXPECT_FLOAT_EQ(titleRect->size().y, 180.f);
        } else {
            EXPECT_EQ(titleRect->object()->localPosition, sceneTitleAt);
            EXPECT_EQ(titleRect->size(), sceneTitleSize);
        }
        if (c.pictured) {
            EXPECT_EQ(gem->imageTitleReward->sprite, c.sprite);
            EXPECT_FLOAT_EQ(pictureRect->object()->localPosition.x, -292.67f);
            EXPECT_FLOAT_EQ(pictureRect->object()->localPosition.y, 704.4f);
            EXPECT_FLOAT_EQ(pictureRect->size().x, 120.f);
            EXPECT_FLOAT_EQ(pictureRect->size().y, 120.f);
        } else {
            EXPECT_EQ(pictureRect->object()->localPosition, scenePictureAt);
        }
        // Time for the fade to finish; the page is then closed again so that the next case starts
        // from a hidden one.
        stepSeconds(0.3);
        EXPECT_FLOAT_EQ(gem->canvasGroupEventRewardPage->alpha(), 1.f);
        gem->btnBackReward->Press();
        stepSeconds(0.3);
        EXPECT_FLOAT_EQ(gem->canvasGroupEventRewardPage->alpha(), 0.f);
    }
}

TEST_F(EventTest, RedeemingPostsCountOneThenRefetchesAndNamesTheRewardWithOne) {
    // The amounts differ on purpose: 7 as the reward and 3 as the cost, so that a 1 in the request
    // or in the message can come from neither.
    OpenRows({{5, 1101, 7, 2001, 3}});
    server().setReply("POST", "/home/exchange/item/5", qvtools::ScriptedReply{200, "{}", {}});
    Redeem(0);
    // The question first: its texts and captions.
    ASSERT_GE(popups.size(), 2u);
    const auto& question = popups[popups.size() - 2];
    EXPECT_EQ(question.texts.at(0), "Are you redeem?");
    EXPECT_EQ(question.texts.at(1),
              "Pay attention to whether the number of seeds is enough,\nwarnning the seeds are used up.");

    std::vector<std::string> after = PathsAfter("/home/exchange/item/5");
    // The reward is a plain item, so the pets are not fetched again.
    EXPECT_EQ(after, (std::vector<std::string>{"GET /home/bag", "GET /home/player"}));
    for (const auto& r : server().requests()) {
        if (r.path != "/home/exchange/item/5") continue;
        // One redemption is asked for; the row's id travels in the path.
        EXPECT_EQ(r.body, R"({"count":1})");
        EXPECT_EQ(r.header("Authorization"), lobbytest::kToken);
    }
    // Whatever the row's amount (7), the message names one.
    EXPECT_EQ(popups.back().name, "PopupEvent");
    EXPECT_EQ(popups.back().texts.at(1), "GetPet Food X 1");
    EXPECT_EQ(popups.back().texts.at(0), "");
    EXPECT_EQ(popups.back().texts.at(2), "");
}

TEST_F(EventTest, TheRowsAreJudgedAgainRightAfterTheRedemptionAndAgainWhenTheRefetchedBagArrives) {
    OpenRows({{5, 1101, 1, 2001, 3}});
    server().setReply("POST", "/home/exchange/item/5", qvtools::ScriptedReply{200, "{}", {}});

    // Now: the refetch held back, the holdings changed in the store before the answer.
    server().hang("GET", "/home/player");
    server().hang("GET", "/home/bag");
    // Two are left against a cost of 3. The row was built while 3 were held, so its button still
    // reacts to the press below.
    Quorvale::Infoinspector::GetBackagebyItemID(2001)->count = 2;
    engine::Button* b = RedeemButton(0);
    // The steps of Redeem are written out because it ends by waiting for idle, which the held
    // requests would prevent.
    b->Press();
    ASSERT_TRUE(stepUntil([&] { return !popups.empty() && popups.back().name == "UIPopupEvent"; }, 60));
    topPopup()->button(0)->onClick.Invoke();
    ASSERT_TRUE(stepUntil([&] { return !popups.empty() && popups.back().name == "PopupEvent"; }, 300));
    // The rows are built a little after the message appears; two frames are enough for that.
    stepFrames(2);
    EXPECT_FALSE(RedeemButton(0)->interactable) << "built again at once from the holdings of the moment";
    Release({"/home/player", "/home/bag"});
    ASSERT_TRUE(StepUntilIdle());

    // Again: the rows judged on the store as the redemption left it, then the refetched bag.
    Reply("/home/bag", lobbytest::BagReply({{15, 2001, 3}}));
    // The fetched bag brings the count back to 3, and the row becomes redeemable again without the
    // page being opened anew.
    hub()->UpdateBagData();
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_TRUE(RedeemButton(0)->interactable);
    server().setReply("POST", "/home/exchange/item/5", qvtools::ScriptedReply{200, "{}", {}});
    // Scripted before the redemption, so the refetch that follows it is the one that finds 0
    // seeds.
    Reply("/home/bag", lobbytest::BagReply({{15, 2001, 0}}));
    Redeem(0);
    // The entry stays in the store with a count of 0, so it can be read without a null check here.
    EXPECT_EQ(Quorvale::Infoinspector::GetBackagebyItemID(2001)->count, 0);
    EXPECT_FALSE(RedeemButton(0)->interactable) << "the refetched bag no longer covers the cost";
    EXPECT_EQ(RedeemButton(0)->object()->Find("Text")->GetComponent<engine::Label>()->color,
              engine::Color::black());
}

TEST_F(EventTest, APetRewardAlsoRefetchesThePetsAndAMissingRecordIsNamedById) {
    struct Case {
        RowSpec row;
        std::vector<std::string> refetched;
        const char* memo;
    };
    // A reward of type "pet" adds /home/pet to the refetches. Item 8888 has no record, so its id
    // takes the place of the name. Both rows cost one of seed 2003, of which 5 are held.
    for (const Case& c :
         {Case{{5, 101, 1, 2003, 1, "pet"},
               {"GET /home/bag", "GET /home/pet", "GET /home/player"},
               "GetPuffball X 1"},
          Case{{6, 8888, 1, 2003, 1, "item"}, {"GET /home/bag", "GET /home/player"}, "Get#8888 X 1"}}) {
        const std::string path = "/home/exchange/item/" + std::to_string(c.row.id);
        OpenRows({c.row});
        server().setReply("POST", path, qvtools::ScriptedReply{200, "{}", {}});
        // Requests from opening the panel and from the case before are dropped, so what follows
        // the redemption stands alone.
        server().clearRequests();
        Redeem(0);
        EXPECT_EQ(PathsAfter(path), c.refetched) << c.memo;
        EXPECT_EQ(popups.back().texts.at(1), c.memo);
    }
}

TEST_F(EventTest, FailuresShowTheEventPopupByTheServersLevel) {
    struct Case {
        const char* method;
        std::string level;
        const char* popup;
    };
    // The levels "3" and "0" lead to PopupEvent, "1,2" and "3,2" to UIPopupEvent, and both kinds
    // are tried on the fetch as well as on the redemption.
    for (const Case& c : {Case{"GET", "3", "PopupEvent"}, Case{"GET", "1,2", "UIPopupEvent"},
                          Case{"POST", "0", "PopupEvent"}, Case{"POST", "3,2", "UIPopupEvent"}}) {
        popups.clear();
        const std::string table = "/home/exchange/1";
        const std::string redeem = "/home/exchange/item/5";
        UseBoards({Board("1")});
        const std::string failing = std::string(c.method) == "GET" ? table : redeem;
        // Both routes are cleared, so an error scripted by the case before does not remain on the
        // path this case expects to work.
        server().clearRoute("GET", table);
        server().clearRoute("POST", redeem);
        ReplyTable("1", {{5, 1101, 1, 2001, 1}});
        // Set after the good table, because in the GET cases both go to the same path and the
        // error has to replace it.
        server().setReply(c.method, failing,
                          qvtools::ScriptedReply::ErrorRecord(500, "9", "E-025", "Tip", "refused", c.level));
        ASSERT_TRUE(OpenPanel());
        // A failing table already shows its popup on opening; a failing redemption needs the board
        // tapped and the question confirmed.
        if (std::string(c.method) == "POST") {
            TapBoard(0);
            Redeem(0);
        }
        ASSERT_FALSE(popups.empty()) << c.method << " " << c.level;
        EXPECT_EQ(popups.back().name, c.popup) << c.method << " " << c.level;
        // The question popup is also named UIPopupEvent, so the name alone would not tell it from
        // the failure; the message and the code do.
        EXPECT_EQ(popups.back().texts.at(1), "refused");
        EXPECT_EQ(popups.back().texts.at(2), "E-025");
    }
}

TEST_F(EventTest, OversizedRepliesAndTablesAreHeldToTheirLimits) {
    qvtest::LogCapture log;
    UseBoards({Board("1"), Board("2")});
    Reply("/home/exchange/1",
          R"({"list":[],"end_time":")" + std::string(GameEventManager::kMaxReplyBytes, 'x') + R"("})");
    std::vector<RowSpec> rows;
    // The loop runs up to and including the limit, which makes one row too many.
    for (size_t i = 0; i <= GameEventManager::kMaxExchangeRows; ++i)
        rows.push_back({static_cast<int>(i), 1101, 1, 2001, 1});
    ReplyTable("2", rows);
    ASSERT_TRUE(OpenPanel());
    EXPECT_EQ(gem->dictionaryEventRewardTable.count("1"), 0u) << "over the byte limit: not read";
    // Too many rows are cut down to the limit and the table is still used, unlike a reply over the
    // byte limit, which leaves no table.
    EXPECT_EQ(gem->dictionaryEventRewardTable["2"].size(), GameEventManager::kMaxExchangeRows);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "over the limit"));
}

}  // namespace
