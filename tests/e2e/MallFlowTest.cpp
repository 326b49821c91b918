// The exchange mall against the local game server's own answers: a new role enters the lobby, the
// mall is built through the hub's builder (nothing in the game calls it), and the player opens it
// with its button, opens a row's redeem dialog, picks batches with the slider and confirms; the
// server takes the cost and gives the reward, player and bag are fetched again, the notice shows and
// a row no longer affordable disables. Failed tables, no event and a cost of 0 send nothing wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/lang/LanguageManager.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseEventKanban.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "gameserver/ScriptedReply.h"
#include "gameserver/WorldDatabase.h"
#include "lobby/MainLobbyManager.h"
#include "lobby/WatchUIManager.h"
#include "shop/MallManager.h"
#include "support/WatchUIManagerTestAccess.h"

namespace {

// Path prefixes of the mall's two canvases, the page with the rows and the redeem dialog; both end
// in a slash so that an object's name can follow directly.
constexpr const char* kMain = "WatchCanvas/canvasMallMain/";
constexpr const char* kDialog = "WatchCanvas/canvasMallReward/";

// Title and sprite are derived from the id, so a test can tell which event the page shows: "C"
// gives "Mall C" and "mall/title_C".
EventKanbanData Event(const std::string& id, bool active, bool interactable) {
    EventKanbanData e;
    e.name = "Mall " + id;
    e.eventID = id;
    e.isActive = active;
    e.isInteractable = interactable;
    e.spriteRewardPageTitle = "mall/title_" + id;
    e.textRewardPageTitle = "Mall " + id;
    return e;
}

// A guest's new role in the lobby, its lobby replies in (bag: 5 of seed 2001, 3 of 2002, 1 of 2003;
// 500 coins), with the server's own mall events (content/servers/MallEvents.json).
class MallFlowTest : public qvtest::LobbyFlowFixture {
protected:
    // `language` is read here and not in a constructor, so a derived fixture can still change it
    // in its own constructor.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection("e2e-mall", language));
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        // The message is evaluated only when the assertion fails, so popups[0] is not touched
        // while the list is empty.
        ASSERT_TRUE(popups.empty()) << popups[0].name << ": " << popups[0].texts.at(1);
        // Drops the lobby's own fetches, so that Requests() starts with what the mall sends.
        server().clearRequests();
    }

    MallManager* mall() { return hub()->mallManager.get(); }
    // False if requests are still running after 600 frames. Otherwise two more frames pass, so
    // that work left for the next frame is done, and the comma expression makes the result true.
    bool Settled() { return stepUntil(Idle, 600) && (stepFrames(2), true); }
    // Builds the mall and waits for its tables. Events and server replies a test wants must be set
    // before this call, because building is what requests the tables.
    void Build() {
        WatchUIManagerTestAccess::InitializeMallManager(*hub());
        ASSERT_NE(mall(), nullptr);
        ASSERT_TRUE(Settled());
    }
    // Swaps the whole event table of the page for one holding just these events, in the given
    // order.
    void UseEvents(const std::vector<EventKanbanData>& events) {
        auto table = std::make_shared<DataBaseEventKanban>();
        table->listItemDataEventKanbans = events;
        hub()->MallPage.dataBaseEventKanban_MallMain = table;
    }
    // Tries the press once a frame until it is accepted, then stops, so the button is pressed only
    // once. This bridges fades and popups that are still coming up. A test that expects a refusal
    // calls driver->Press directly, since here a refusal is a failure after `frames` tries.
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
    void OpenMall() {
        PressPath("WatchCanvas/WatchButtons/btnMall");
        // Time for the page to fade in; the next line needs it fully opaque, not just begun.
        stepSeconds(0.3);
        ASSERT_FLOAT_EQ(hub()->MallPage.canvasMallMain->alpha(), 1.f);
    }
    // Rows are named by their index from 0, so row 2's button is at
    // ".../Viewport/Content/2/BtnRedeem".
    std::string RowPath(int row) {
        return std::string(kMain) + "scrollListMallMain/Viewport/Content/" + std::to_string(row) + "/";
    }
    // Null when the row does not exist. Look the button up again after each bag fetch and keep no
    // pointer, since the rows are drawn anew.
    engine::Button* RedeemButton(int row) {
        engine::Object* o = world().Find(RowPath(row) + "BtnRedeem");
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    std::string RowText(int row, const char* part) {
        engine::Object* o = world().Find(RowPath(row) + part);
        // A missing row gives a text that no row shows, so the comparison fails with a readable
        // message instead of a null access.
        return o ? o->GetComponent<engine::Label>()->text : "(none)";
    }
    void OpenDialog(int row) {
        PressPath(RowPath(row) + "BtnRedeem");
        stepSeconds(0.3);
        ASSERT_FLOAT_EQ(hub()->MallPage.canvasMallReward->alpha(), 1.f);
    }
    // The dialog's confirm, then the server's answer and the refetches it starts.
    void Confirm() {
        // Popups already closed stay in the list, so the new one is recognised by growth. A reward
        // notice and a refusal both count; a confirm that sends nothing shows no popup and would
        // time out here.
        size_t before = popups.size();
        PressPath(std::string(kDialog) + "btnMallReward_Confirm");
        ASSERT_TRUE(stepUntil([&] { return popups.size() > before; }, 300));
        ASSERT_TRUE(Settled());
    }
    // The client's own copy of the bag, not the server's. An item without an entry gives -1, which
    // keeps it apart from an entry whose count is 0.
    int Held(int itemID) {
        auto entry = Quorvale::Infoinspector::GetBackagebyItemID(itemID);
        return entry ? entry->count : -1;
    }
    // Method and path of each request since the last clearRequests(), without the pings. Expected
    // lists are therefore written in alphabetical order, with GET before PUT, and say nothing
    // about the order of sending.
    std::vector<std::string> Requests() {
        std::vector<std::string> paths;
        for (const auto& r : server().requests())
            if (r.path != "/ping") paths.push_back(r.method + " " + r.path);
        std::sort(paths.begin(), paths.end());  // sent together: they arrive in any order
        return paths;
    }
    const MallManager::SceneRefs& ui() { return hub()->MallPage; }

    std::string language = "0";  // English
};

class MallFlowChineseTest : public MallFlowTest {
protected:
    MallFlowChineseTest() { language = "2"; }  // traditional Chinese
};

// Of the three events, B is interactable but not active and drops out; A is active but not
// interactable and moves behind C. The order C, A thus differs from the list order, and the first
// one is the mall shown.
TEST_F(MallFlowTest, ActiveEventsComeInteractableFirstAndOnlyTheirTablesAreRequested) {
    nlohmann::json row = {{"id", 1},
                          {"item_id", 1101},
                          {"count", 1},
                          {"cost_item_id", 2001},
                          {"cost_count", 5},
                          {"item_type", "item"},
                          {"cost_item_type", "item"}};
    nlohmann::json malls = nlohmann::json::array();
    // One row is enough for each mall: the test looks at which tables are asked for and kept, not
    // at what they hold. B has a table on the server too, so a request for it would be answered
    // and show up in the list.
    for (const char* id : {"A", "B", "C"}) malls.push_back({{"ID", id}, {"List", {row}}});
    server().patchState({{"mallEvents", {{"Malls", malls}}}});
    UseEvents({Event("A", true, false), Event("B", false, true), Event("C", true, true)});
    Build();

    std::vector<std::string> order;
    for (const EventKanbanData& e : mall()->_eventKanbanData) order.push_back(e.eventID);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(mall()->NowMallID, "C");
    EXPECT_EQ(ui().textSubtitleMallMain->text, "Mall C");
    EXPECT_EQ(ui().imageSubtitleMallMain->sprite, "mall/title_C");
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /home/mall/A", "GET /home/mall/C"}));
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(mall()->dictionaryMallRewardTable.size(), 2u);
}

// Two events in each group show that the sorting is stable: C and E are interactable and keep
// their order, then A and D keep theirs. B is inactive and left out. Empty tables will do, as only
// order and requests are checked.
TEST_F(MallFlowTest, EachGroupOfActiveEventsKeepsItsListOrder) {
    nlohmann::json malls = nlohmann::json::array();
    for (const char* id : {"A", "B", "C", "D", "E"})
        malls.push_back({{"ID", id}, {"List", nlohmann::json::array()}});
    server().patchState({{"mallEvents", {{"Malls", malls}}}});
    UseEvents({Event("A", true, false), Event("B", false, true), Event("C", true, true),
               Event("D", true, false), Event("E", true, true)});
    Build();
    std::vector<std::string> order;
    for (const EventKanbanData& e : mall()->_eventKanbanData) order.push_back(e.eventID);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "E", "A", "D"}));
    EXPECT_EQ(mall()->NowMallID, "C");
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /home/mall/A", "GET /home/mall/C",
                                                    "GET /home/mall/D", "GET /home/mall/E"}));
}

TEST_F(MallFlowTest, RowsShowTheCostAndRewardAndOnlyAffordableOnesTakePresses) {
    Build();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"GET /home/mall/1", "GET /home/mall/2"}));
    OpenMall();
    // Event "1": 5 carrot seeds a pet food (5 held), 2 tomato seeds 50 coins (3 held), 5 carrots a
    // rename card (none held).
    EXPECT_EQ(RowText(0, "Name"), "Carrot ") << "the seed word cut, the space kept";
    // Cost count first, then reward count, with a full-width colon between them: 5 seeds for 1 pet
    // food.
    EXPECT_EQ(RowText(0, "Count"), "5：1");
    EXPECT_EQ(RowText(1, "Count"), "2：50");
    EXPECT_EQ(RowText(2, "Name"), "Carrot");
    EXPECT_EQ(RowText(0, "BtnRedeem/Text"), "Redeem");
    engine::Object* icon = world().Find(RowPath(0) + "Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, "seed/carrot") << "the cost item's icon";
    ASSERT_NE(RedeemButton(2), nullptr);
    EXPECT_TRUE(RedeemButton(0)->interactable);
    EXPECT_TRUE(RedeemButton(1)->interactable);
    EXPECT_FALSE(RedeemButton(2)->interactable) << "no carrots held";
    // The press itself has to be refused as well, not just the flag be off.
    EXPECT_FALSE(driver->Press(RowPath(2) + "BtnRedeem").ok);
    // What the player sees, in the dump and drawn.
    std::string dump = driver->Dump();
    for (const char* shown : {"Harvest Festival", "Carrot", "5：1", "Redeem", "btnBackMallMain"})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown;
    // Draws the whole screen off screen and returns its pixels, so that two states can be compared
    // without a stored reference picture.
    auto shot = [&] {
        engine::RenderTexture target(540, 960, 24);
        EXPECT_TRUE(engine::UiRenderer::RenderScreen(world(), target));
        return target.ReadRgba().pixels;
    };
    auto open = shot();

    // The back button hides the page and runs the lobby farm's seed check: a seed row whose
    // count reached 0 hides.
    Quorvale::MainLobbyManager* lobbyManager = lobby();
    ASSERT_FALSE(lobbyManager->m_list.empty());
    ASSERT_TRUE(lobbyManager->seedList[0]->activeSelf());
    // Emptied in the client's list alone. The row is still showing until the back button runs the
    // check.
    lobbyManager->m_list[0]->count = 0;
    PressPath(std::string(kMain) + "btnBackMallMain");
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(ui().canvasMallMain->alpha(), 0.f);
    EXPECT_FALSE(lobbyManager->seedList[0]->activeSelf());
    // The closed page must also change what is drawn, not only its alpha value.
    EXPECT_NE(shot(), open);
}

// The cases lie right below the cost, exactly on it, far below and far above. Their order makes
// the button go off, on, off and on again, so a state left over from the pass before would be
// noticed.
TEST_F(MallFlowTest, ARowTakesPressesFromExactlyItsCostHeld) {
    // Row 0 costs 5 carrot seeds; each pass fetches the bag and draws the rows again.
    const struct {
        int held;
        bool offered;
    } cases[] = {{4, false}, {5, true}, {1, false}, {12, true}};
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        ASSERT_TRUE(server().withWorld([&](qvtools::WorldDatabase& db) {
            auto set = db.prepare("UPDATE lobby_bag SET quantity = ?1 WHERE item_id = 2001");
            set.bind(1, static_cast<int64_t>(c.held));
            ASSERT_TRUE(set.run());
        }));
        hub()->UpdateBagData();
        ASSERT_TRUE(Settled());
        // Makes sure the new amount has reached the client before the row is judged by it.
        ASSERT_EQ(Held(2001), c.held);
        ASSERT_NO_FATAL_FAILURE(OpenMall());
        ASSERT_NE(RedeemButton(0), nullptr);
        EXPECT_EQ(RedeemButton(0)->interactable, c.offered);
        EXPECT_EQ(driver->Press(RowPath(0) + "BtnRedeem").ok, c.offered);
        // An accepted press has opened the dialog. It is cancelled before the page's back button
        // is pressed, so that each pass starts from the lobby.
        if (c.offered) {
            stepSeconds(0.3);
            EXPECT_EQ(ui().textMallReward_ItemCount->text, "(amount：" + std::to_string(c.held) + ")");
            PressPath(std::string(kDialog) + "btnMallReward_Cancel");
            stepSeconds(0.3);
        }
        PressPath(std::string(kMain) + "btnBackMallMain");
        stepSeconds(0.3);
    }
}

// With 12 seeds at 5 a batch the slider runs from 1 to 12 / 5 = 2, rounded down. One batch leaves
// 7, which covers one more; that leaves 2, and the row turns off.
TEST_F(MallFlowTest, TheSliderPicksBatchesAndEachRedemptionIsPaidOnTheServerUntilTooFewAreLeft) {
    // 12 carrot seeds, as the server and then the client's bag hold them.
    ASSERT_TRUE(server().withWorld([](qvtools::WorldDatabase& db) {
        ASSERT_TRUE(db.prepare("UPDATE lobby_bag SET quantity = 12 WHERE item_id = 2001").run());
    }));
    hub()->UpdateBagData();
    ASSERT_TRUE(Settled());
    Build();
    OpenMall();
    OpenDialog(0);
    EXPECT_EQ(ui().textMallReward_ItemName->text, "Carrot Seed") << "the dialog names the item unaltered";
    EXPECT_EQ(ui().imageMallReward_Item->sprite, "seed/carrot");
    EXPECT_EQ(ui().imageMallReward_GainItem->sprite, "item/pet_food");
    EXPECT_EQ(ui().textMallReward_ItemCount->text, "(amount：12)");
    EXPECT_EQ(ui().sliderMallReward->minValue(), 1.f);
    EXPECT_EQ(ui().sliderMallReward->maxValue(), 2.f);
    EXPECT_EQ(ui().sliderMallReward->value(), 1.f);
    EXPECT_EQ(ui().textMallReward_Max->text, "2");
    EXPECT_EQ(ui().textMallReward_GainCount->text, "1");
    EXPECT_EQ(ui().textMallReward_Confirm->text, "Redeem");
    EXPECT_EQ(ui().textMallReward_Cancel->text, "Cancel");
    // Set between two steps on purpose: 1.6 lands on 2, and the gain shown follows the rounded
    // value. It then goes back to 1 for the redemption below.
    ui().sliderMallReward->SetValue(1.6f);
    EXPECT_EQ(ui().sliderMallReward->value(), 2.f) << "whole batches only";
    EXPECT_EQ(ui().textMallReward_GainCount->text, "2");
    ui().sliderMallReward->SetValue(1.f);

    // Cleared right before the confirm, so that the list holds the redemption and the fetches it
    // starts, and none of the earlier bag update.
    server().clearRequests();
    Confirm();
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{"GET /home/bag", "GET /home/player", "PUT /home/mall/1/2001/1"}));
    EXPECT_EQ(popups.back().name, "PopupError");
    // The language table's word and the item's name are joined without a space.
    EXPECT_EQ(popups.back().texts.at(1), "GetPet Food X 1");
    EXPECT_EQ(Held(2001), 7);
    EXPECT_EQ(Held(1101), 1);
    EXPECT_TRUE(RedeemButton(0)->interactable) << "7 left still cover a batch of 5";
    PressPath("Popups/PopupError/Panel/Button0");
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(ui().canvasMallReward->alpha(), 0.f) << "the notice's button closes the dialog";

    // Opened again, the dialog reads the bag as fetched: one batch.
    OpenDialog(0);
    EXPECT_EQ(ui().textMallReward_ItemCount->text, "(amount：7)");
    EXPECT_EQ(ui().sliderMallReward->maxValue(), 1.f);
    server().clearRequests();
    Confirm();
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{"GET /home/bag", "GET /home/player", "PUT /home/mall/1/2001/1"}));
    EXPECT_EQ(Held(2001), 2);
    EXPECT_EQ(Held(1101), 2);
    EXPECT_FALSE(RedeemButton(0)->interactable) << "2 left no longer cover 5";
}

// The slider holds a float, but the path must end in "2" and not in a decimal form. The server
// takes 2 * 5 = 10 of the 12 seeds, so 2 are left and the row turns off.
TEST_F(MallFlowTest, TwoBatchesAreSentAsTheIntegerTwoAndGiveTwiceTheReward) {
    ASSERT_TRUE(server().withWorld([](qvtools::WorldDatabase& db) {
        ASSERT_TRUE(db.prepare("UPDATE lobby_bag SET quantity = 12 WHERE item_id = 2001").run());
    }));
    hub()->UpdateBagData();
    ASSERT_TRUE(Settled());
    Build();
    OpenMall();
    OpenDialog(0);
    ui().sliderMallReward->SetValue(2.f);
    server().clearRequests();
    Confirm();
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{"GET /home/bag", "GET /home/player", "PUT /home/mall/1/2001/2"}));
    EXPECT_EQ(popups.back().texts.at(1), "GetPet Food X 2");
    EXPECT_EQ(Held(2001), 2);
    EXPECT_FALSE(RedeemButton(0)->interactable);
}

TEST_F(MallFlowTest, ARefusedRedemptionShowsTheServersPopupAndLeavesTheDialogAndBagAlone) {
    Build();
    OpenMall();
    OpenDialog(0);
    // The seeds went elsewhere on the server after the page was drawn.
    ASSERT_TRUE(server().withWorld([](qvtools::WorldDatabase& db) {
        // The client still believes it holds 5, so its confirm stays enabled and the redemption
        // goes out; the server, with 4 left against a cost of 5, is the one to refuse.
        ASSERT_TRUE(db.prepare("UPDATE lobby_bag SET quantity = 4 WHERE item_id = 2001").run());
    }));
    server().clearRequests();
    Confirm();
    // The refusal starts no fetch of player or bag, unlike a redemption that succeeds.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"PUT /home/mall/1/2001/1"}));
    EXPECT_EQ(popups.back().name, "PopupError");
    EXPECT_EQ(popups.back().texts.at(1), "數量不足");
    EXPECT_EQ(Held(2001), 5) << "nothing refetched, nothing changed";
    EXPECT_TRUE(RedeemButton(0)->interactable);
    PressPath("Popups/PopupError/Panel/Button0");
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(ui().canvasMallReward->alpha(), 1.f) << "the dialog stays open";
}

TEST_F(MallFlowTest, AnOversizedRedemptionReplyFailsButHoldingsAreAskedAgain) {
    // Padded with spaces inside the object, which JSON allows, so its size is the only thing wrong
    // with it. The cost count of 0 is a marker: it differs from the table's 5 and would give away
    // a reply that was read after all.
    std::string huge = R"({"id":1,"item_id":1101,"count":1,"cost_item_id":2001,"cost_count":0,)"
                       R"("item_type":"item","cost_item_type":"item")" +
                       std::string(MallManager::kMaxReplyBytes, ' ') + "}";
    server().setReply("PUT", "/home/mall/1/2001/1", qvtools::ScriptedReply{200, huge, {}});
    Build();
    OpenMall();
    OpenDialog(0);
    server().clearRequests();
    Confirm();
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{"GET /home/bag", "GET /home/player", "PUT /home/mall/1/2001/1"}))
        << "what the server took is not known: player and bag are fetched again";
    EXPECT_EQ(PopupNames(), std::vector<std::string>{"PopupConnection"}) << "no reward notice";
    EXPECT_TRUE(RedeemButton(0)->interactable) << "the reply's cost count was not read";
    EXPECT_FLOAT_EQ(ui().canvasMallReward->alpha(), 1.f) << "the dialog stays open";
}

// Two ways to fail: an error status with the server's own record, and a status of 200 whose body
// is not JSON. Each leads to a different popup, and neither leaves a table behind.
TEST_F(MallFlowTest, EachFailedTableShowsOnePopupAndTheMallThenShowsAnEmptyList) {
    server().setReply("GET", "/home/mall/1",
                      qvtools::ScriptedReply::ErrorRecord(500, "9", "E-1", "Tip", "went wrong", "0"));
    server().setReply("GET", "/home/mall/2", qvtools::ScriptedReply{200, "<html>busy</html>", {}});
    Build();
    ASSERT_EQ(popups.size(), 2u);
    std::vector<std::string> names = PopupNames();
    // The two requests run together, so either popup may come first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"PopupConnection", "PopupError"}))
        << "the server's record has one Level part; the unreadable table the client's own";
    EXPECT_TRUE(mall()->dictionaryMallRewardTable.empty());
    // Closed from the newest back. The list is this fixture's record and does not shrink when a
    // popup closes, so the entry is removed by hand; otherwise the loop would not end.
    while (!popups.empty()) {
        PressPath("Popups/" + popups.back().name + "/Panel/Button0");
        popups.pop_back();
        stepSeconds(0.5);
    }
    OpenMall();
    EXPECT_EQ(world().Find(RowPath(0) + "BtnRedeem"), nullptr) << "no table: no rows";
}

TEST_F(MallFlowTest, AnOversizedTableFailsAndRowsPastTheLimitAreDropped) {
    std::string row = R"({"id":1,"item_id":1101,"count":1,"cost_item_id":2001,"cost_count":5,)"
                      R"("item_type":"item","cost_item_type":"item"})";
    std::string huge = R"({"List":[)" + row + "]," + std::string(MallManager::kMaxReplyBytes, ' ') + "}";
    std::string many = R"({"List":[)";
    // Counts up to and including the limit, which makes exactly one row too many. The comma goes
    // before each row except the first.
    for (size_t i = 0; i <= MallManager::kMaxExchangeRows; ++i) many += (i ? "," : "") + row;
    many += "]}";
    server().setReply("GET", "/home/mall/1", qvtools::ScriptedReply{200, huge, {}});
    server().setReply("GET", "/home/mall/2", qvtools::ScriptedReply{200, many, {}});
    Build();
    EXPECT_EQ(PopupNames(), std::vector<std::string>{"PopupConnection"}) << "only the oversized table failed";
    EXPECT_EQ(mall()->dictionaryMallRewardTable.count("1"), 0u);
    ASSERT_EQ(mall()->dictionaryMallRewardTable.count("2"), 1u);
    // Too many rows do not fail the table: it is kept, cut to the limit, and shows no popup.
    EXPECT_EQ(mall()->dictionaryMallRewardTable["2"].size(), MallManager::kMaxExchangeRows);
}

// The only event is interactable but not active, so the list of malls is empty. The page must
// still open, without rows and without a popup.
TEST_F(MallFlowTest, WithNoActiveEventTheMallOpensEmptyAndRequestsNothing) {
    UseEvents({Event("1", false, true)});
    Build();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(mall()->NowMallID, "");
    OpenMall();
    EXPECT_EQ(world().Find(RowPath(0) + "BtnRedeem"), nullptr);
    EXPECT_TRUE(popups.empty());
}

// With a cost of 0 the number of batches cannot come from dividing the 5 held by the cost. The row
// counts as affordable, but the dialog offers at most 0 batches and keeps its confirm disabled.
TEST_F(MallFlowTest, ARowThatCostsNothingOpensADialogWhoseConfirmSendsNothing) {
    server().setReply(
        "GET", "/home/mall/1",
        qvtools::ScriptedReply{200,
                               R"({"List":[{"id":1,"item_id":1101,"count":1,"cost_item_id":2001,)"
                               R"("cost_count":0,"item_type":"item","cost_item_type":"item"}]})",
                               {}});
    Build();
    OpenMall();
    ASSERT_TRUE(RedeemButton(0)->interactable) << "5 held cover a cost of 0";
    OpenDialog(0);
    EXPECT_EQ(ui().textMallReward_Max->text, "0");
    EXPECT_FALSE(ui().btnMallReward_Confirm->interactable);
    server().clearRequests();
    // Pressed directly and not through Confirm(), which would wait for a popup that does not come.
    EXPECT_FALSE(driver->Press(std::string(kDialog) + "btnMallReward_Confirm").ok);
    // Lets a few frames pass, so that a request sent in spite of this could still reach the
    // server's record before it is checked.
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Requests().empty()) << "no redemption of 0 batches";
    PressPath(std::string(kDialog) + "btnMallReward_Cancel");
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(ui().canvasMallReward->alpha(), 0.f);
}

TEST_F(MallFlowChineseTest, TextsComeFromTheLanguageTableAndItemNamesStayTheRecordsOwn) {
    LanguageManager::Instance()->loadLanguage();  // the table of the saved choice, as a start reads it
    Build();
    OpenMall();
    EXPECT_EQ(RowText(0, "BtnRedeem/Text"), "兌換");
    // The seed word to cut comes from the language table. The Chinese word does not occur in the
    // English name, so nothing is cut, while in English the same row shows "Carrot ".
    EXPECT_EQ(RowText(0, "Name"), "Carrot Seed") << "the table's seed word is not in the record's name";
    OpenDialog(0);
    EXPECT_EQ(ui().textMallReward_ItemCount->text, "(數量：5)");
    EXPECT_EQ(ui().textMallReward_Cancel->text, "取消");
    Confirm();
    // Mixed on purpose: the first word comes from the table, the item's name from its record. The
    // 5 seeds held pay for exactly one batch.
    EXPECT_EQ(popups.back().texts.at(1), "獲得Pet Food X 1");
}

}  // namespace
