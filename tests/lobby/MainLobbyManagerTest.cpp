// The lobby scene manager against the local game server on the virtual clock: the five fetches,
// what their replies change, the failure popups, the view switch, the seed bag, the waterer, the
// press dispatcher and the plot layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseSeed.h"
#include "engine/math/Color.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventRouter.h"
#include "farm/FarmContainer.h"
#include "farm/Farmfield.h"
#include "inventory/PetBackageManager.h"
#include "lobby/WanderingSystem.h"
#include "net/http/HttpConnection.h"

namespace {

using lobbytest::LobbyTest;
using Quorvale::Infoinspector;

// Seed rows are read by child position: 2 is the icon, 3 the name, 4 the growing time, 6 the count
// and 7 the animated mark. A change to the row template's child order breaks the tests that use
// these numbers.
engine::Label* RowLabel(engine::Object* row, int child) {
    return row->GetChild(child)->GetComponent<engine::Label>();
}

// Shortcuts into the running scene. Each one looks its object up anew, so they are only usable
// after EnterLobby has built the lobby.
class LobbyManagerTest : public LobbyTest {
protected:
    FarmContainer* farm() { return world().FindFirstComponent<FarmContainer>(); }
    // at() throws on a bad index, and a negative one turns into a huge size_t, so a wrong plot
    // number fails at once instead of reading past the list.
    Farmfield* plot(int i) { return farm()->farmfields.at(static_cast<size_t>(i)); }
    engine::Camera* camera() { return lobby()->cameraMain.get(); }
    // SelectSeed takes no argument; the row reaches it as the event router's selected object,
    // which therefore has to be set first. Tests that go on to press on plots clear that selection
    // again, because a selected UI object holds presses back.
    void Select(engine::Object* row) {
        world().Service<engine::UiEventRouter>().SetSelectedObject(row);
        lobby()->SelectSeed();
    }
    // Into the farm view, with the camera at rest on the farm pose.
    void OpenFarm() {
        Press("WatchCanvas/WatchButtons/ButtonOpenFarm");
        // Without this a UI object could still count as selected after the button press, and later
        // presses on the plots would be held back.
        world().Service<engine::UiEventRouter>().SetSelectedObject(nullptr);
        // Long enough for the camera move to finish; the view switch test compares the poses
        // exactly after this wait.
        stepSeconds(0.7);
    }
    // Projects through the camera's present pose and drops the depth. The result goes stale when
    // the view switches, so it has to be computed again after OpenFarm.
    engine::Vector2 ScreenOf(engine::Object* o) {
        engine::Vector3 s = camera()->WorldToScreen(o->position());
        return {s.x, s.y};
    }
};

// Every reply is held back, so whatever the lobby shows here it reached without server data. The
// sending order is read from the client's own list, the token from what the server received.
TEST_F(LobbyManagerTest, StartFetchesTheFiveInOrderWithTheTokenAndIsReadyBeforeAnyReply) {
    for (const char* path : {"/home/calendar", "/home/chapter", "/home/farm", "/home/player", "/home/bag",
                             "/home/pet", "/home/team"})
        server().hang("GET", path);
    EnterLobby();
    EXPECT_TRUE(lobby()->GetIsInitialize()) << "the lobby waits for no reply";
    // The order they were sent in; several connections may deliver them in another. The hub's
    // sign-in calendar and the combat pages' chapter list go out first, when the scene's objects
    // are created.
    const std::vector<std::string> order{"/home/calendar", "/home/chapter", "/home/farm", "/home/player",
                                         "/home/bag",      "/home/pet",     "/home/team"};
    std::vector<std::string> sent;
    // The hung requests stay in the client's list of calls in flight, so all seven can still be
    // read here in the order they were queued.
    for (const auto& f : Quorvale::HttpConnection::HttpConnection::instance()->apiList())
        sent.push_back(f.api);
    EXPECT_EQ(sent, order);
    // Six, not seven: LobbyPaths leaves out the chapter fetch. Waiting for seven would run into
    // the step limit.
    ASSERT_TRUE(StepUntilLobbyRequests(6));
    std::vector<std::string> received = LobbyPaths();
    // Both lists are sorted because arrival order is not fixed; only the set of paths is compared
    // here.
    std::sort(received.begin(), received.end());
    std::vector<std::string> expected = order;
    expected.erase(std::find(expected.begin(), expected.end(), "/home/chapter"));  // not a lobby path
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(received, expected);
    for (const auto& r : server().requests()) {
        if (r.path.rfind("/home/", 0) != 0) continue;
        EXPECT_EQ(r.method, "GET") << r.path;
        EXPECT_EQ(r.header("Authorization"), lobbytest::kToken) << r.path;
    }
    // The pet bag needs the pet and team replies, and both are still held.
    EXPECT_EQ(hub()->_petBackageManager, nullptr);
    EXPECT_FALSE(lobby()->objSeedBag->activeSelf());
    EXPECT_FALSE(lobby()->_CanTouchFarm);
    server().releaseHung();
}

// Follows the fixture's scripted replies to where they end up: the shared store, the plots, the
// seed rows, and the pet bag on the hub.
TEST_F(LobbyManagerTest, RepliesFillTheStoreThePlotsTheSeedBagAndThePetBag) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    stepFrames(2);
    // Farm: plot 0 growing, the rest from the records the lobby made for its 20 plots.
    ASSERT_EQ(Infoinspector::GetFarmfields()->size(), 20u);
    // Compares pointers, not contents: the plot must hold the store's own record, so that a change
    // to the record is seen by both.
    EXPECT_EQ(plot(0)->tCurrentStatus, (*Infoinspector::GetFarmfields())[0]);
    // The scripted reply has one crop, at index 0 with Status 4, which the plot is expected to
    // hold as Satisfy.
    EXPECT_EQ(plot(0)->farmfiedState, FarmFiedState::Satisfy);
    EXPECT_EQ(plot(0)->soilLook, "wet");  // laid out as growing
    // Bag: seeds 3, 0 and 5 give three rows, the second hidden; the currency entry none.
    ASSERT_EQ(lobby()->seedList.size(), 3u);
    EXPECT_TRUE(lobby()->seedList[0]->activeSelf());
    EXPECT_FALSE(lobby()->seedList[1]->activeSelf());
    // Row numbers are not bag positions. Item 2003 is the fourth bag entry but the third row,
    // because the type 4 entry before it gets no row.
    EXPECT_EQ(RowLabel(lobby()->seedList[2], 6)->text, "5");
    // An alpha of 0 hides the notice; two rows with a count above zero are showing.
    EXPECT_EQ(lobby()->NoSeedMsgText_CG->alpha(), 0.f);
    // Pets and teams: the pet bag exists once, with the store's lists; the lead figure was told.
    ASSERT_NE(hub()->_petBackageManager, nullptr);
    // Again the same list by pointer, not an equal copy.
    EXPECT_EQ(hub()->_petBackageManager->_newPetsBackPack, Infoinspector::GetNewPetBackPack());
    ASSERT_EQ(Infoinspector::GetNewPetBackPack()->size(), 2u);
    EXPECT_EQ(*Infoinspector::GetPetTeamInfo(),
              (Quorvale::DataBasePlayer::TeamList{{11, 12, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}));
    EXPECT_FALSE(world().FindFirstComponent<WanderingSystem>()->PetViewModel.empty());
    EXPECT_TRUE(lobby()->_isPetDone && lobby()->_isTeamDone);
}

// The parameter is the path of the one reply that is held back.
class PetBagWaitTest : public LobbyTest, public ::testing::WithParamInterface<const char*> {};

// One of the two replies comes a second after everything else. The bag must not appear on the
// first reply alone, and once built it must stay the same object.
TEST_P(PetBagWaitTest, PetBagIsBuiltOnceAfterBothRepliesWhicheverComesLast) {
    server().hang("GET", GetParam());
    EnterLobby();
    stepSeconds(1);
    EXPECT_EQ(hub()->_petBackageManager, nullptr);
    server().releaseHung();
    ASSERT_TRUE(StepUntilSettled());
    // The raw address is kept so that a second build, which would replace the object, shows up as
    // a different pointer after the extra frames.
    PetBackageManager* built = hub()->_petBackageManager.get();
    EXPECT_TRUE(built->initialized());
    stepFrames(5);
    EXPECT_EQ(hub()->_petBackageManager.get(), built) << "built once";
}

INSTANTIATE_TEST_SUITE_P(LateReply, PetBagWaitTest, ::testing::Values("/home/pet", "/home/team"));

// One failing fetch and what the player gets from it. The popup field serves twice: as the
// expected template name and as the object name in the button's path.
struct FailureCase {
    const char* path;
    const char* level;
    const char* popup;
    const char* firstButtonLeadsTo;  // "login": back to the login scene; "ping": a ping request
};

class LobbyFailureTest : public LobbyTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LobbyFailureTest, PopupNameFollowsTheServersLevelAndTheButtonsTheHandlers) {
    const FailureCase& c = GetParam();
    // The failure replaces the fixture's good reply and has to be scripted before EnterLobby,
    // since the lobby sends its fetches while it starts.
    FailWith(c.path, c.level);
    EnterLobby();
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 600));
    EXPECT_EQ(popups.front().name, c.popup);
    stepSeconds(1);
    // Clears the lobby's own fetches, so the first request found afterwards is the one the button
    // caused.
    server().clearRequests();
    Press(std::string("Popups/") + c.popup + "/Panel/Button0");
    if (std::string(c.firstButtonLeadsTo) == "login") {
        EXPECT_TRUE(
            stepUntil([&] { return controller()->NowSceneStateType() == SceneStateType::LoginState; }, 600));
    } else {
        ASSERT_TRUE(stepUntilReceived(1));
        EXPECT_EQ(server().requests().front().path, "/ping");
    }
}

// Level "3" gives PopupError and "3,2" gives PopupConnection. The player path is listed with both
// levels, which shows that the level picks the popup and not the path.
INSTANTIATE_TEST_SUITE_P(Handlers, LobbyFailureTest,
                         ::testing::Values(FailureCase{"/home/farm", "3", "PopupError", "login"},
                                           FailureCase{"/home/bag", "3,2", "PopupConnection", "login"},
                                           FailureCase{"/home/pet", "3", "PopupError", "login"},
                                           FailureCase{"/home/team", "3,2", "PopupConnection", "login"},
                                           FailureCase{"/home/player", "3,2", "PopupConnection", "login"},
                                           FailureCase{"/home/player", "3", "PopupError", "login"}));

// The player failure at level "3,2" sets _isConnectFail. From then on GetPlayer_Info and
// SetFarmInfo fail without a popup, while GetFarm_Info still reports its failure.
TEST_F(LobbyManagerTest,
       AfterAConnectionFailureThePlayerAndFarmRefreshStaySilentButTheFirstFarmFetchDoesNot) {
    FailWith("/home/player", "3,2");
    EnterLobby();
    // Settling does not depend on the player reply: the pet and team replies still arrive, so the
    // pet bag is built.
    ASSERT_TRUE(StepUntilSettled());
    stepSeconds(1);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(lobby()->_isConnectFail);
    lobby()->GetPlayer_Info();
    // Scripted only now, so the farm fetch of the lobby start succeeded and the single popup so
    // far belongs to the player failure.
    FailWith("/home/farm", "3");
    lobby()->SetFarmInfo();
    stepSeconds(1);
    EXPECT_EQ(popups.size(), 1u) << "player and farm refresh failures stay silent";
    // Gets the same failing reply as the silent refresh above, so the second popup comes from the
    // method called and not from the reply.
    lobby()->GetFarm_Info();
    ASSERT_TRUE(stepUntil([&] { return popups.size() == 2u; }, 300));
    EXPECT_EQ(popups.back().name, "PopupError");
}

// The counterpart without an earlier connection failure: the refresh does show its popup. Its
// first button sends a ping, whereas the same failure of the first farm fetch leads back to login.
TEST_F(LobbyManagerTest, FarmRefreshFailureKeepsTheServersLevelAndItsPingAction) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    FailWith("/home/farm", "3");
    lobby()->SetFarmInfo();
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }, 300));
    EXPECT_EQ(popups.back().name, "PopupError");
    stepSeconds(1);
    server().clearRequests();
    Press("Popups/PopupError/Panel/Button0");
    ASSERT_TRUE(stepUntilReceived(1));
    EXPECT_EQ(server().requests().front().path, "/ping");
}

TEST_F(LobbyManagerTest, SeedRowsShowNameWithoutTheWordCountAndGrowingTime) {
    // The cast yields null when the ID is absent or the item is no seed; the assertion below has
    // to come before the fields are written.
    auto seed = [](int id) {
        return std::dynamic_pointer_cast<Quorvale::common::DataBaseSeed>(
            Quorvale::DataBaseManager::Instance->GetItemsDataBaseByID(id));
    };
    ASSERT_TRUE(seed(2001) && seed(2003));
    // The table entries are changed before EnterLobby because the rows take their texts from them
    // when the bag reply is handled.
    seed(2001)->Name = "Tomato Seeds";
    seed(2001)->Name_0 = "";
    // 3725 seconds is 1 hour (3600), 2 minutes (120) and 5 seconds, shown as 01:02:05.
    seed(2001)->needTime = 3725;
    seed(2001)->icon = "seed/tomato";
    // 90000 seconds is 25 hours. The row shows 01:00:00, so whole days drop out of the text.
    seed(2003)->needTime = 90000;
    Reply("/home/bag", lobbytest::BagReply({{15, 2001, 3}, {15, 2003, 5}}));
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    ASSERT_EQ(lobby()->seedList.size(), 2u);
    engine::Object* row = lobby()->seedList[0];
    // Only the word "Seeds" is cut; the space before it stays.
    EXPECT_EQ(RowLabel(row, 3)->text, "Tomato ");
    EXPECT_EQ(RowLabel(row, 4)->text, "01:02:05");
    EXPECT_EQ(RowLabel(lobby()->seedList[1], 4)->text, "01:00:00");
    EXPECT_EQ(RowLabel(row, 6)->text, "3");
    EXPECT_EQ(row->GetChild(2)->GetComponent<engine::Image>()->sprite, "seed/tomato");
    // The texts are filled in at once, but these labels start disabled; picking the row is what
    // enables the name.
    EXPECT_FALSE(RowLabel(row, 3)->enabled());
    EXPECT_FALSE(RowLabel(row, 4)->enabled());
}

TEST_F(LobbyManagerTest, SeedBagNoticeFollowsTheShownRows) {
    // rows counts hidden rows too, as seedList keeps them; notice is the alpha expected for the
    // no-seed message.
    struct Case {
        std::vector<lobbytest::Prop> bag;
        size_t rows;
        float notice;
    };
    // A count of 0 gives a hidden row and a negative count gives none. The notice depends on
    // visible rows, so the first case has two rows and still shows it.
    const Case cases[] = {
        {{{15, 2001, 0}, {15, 2002, 0}}, 2, 1.f},   // all empty: hidden rows, the notice shown
        {{{4, 1047, 9}}, 0, 1.f},                   // no seed entry at all
        {{{15, 2001, -1}, {15, 2002, 2}}, 1, 0.f},  // a count below 0 gets no row
    };
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    for (const Case& c : cases) {
        Reply("/home/bag", lobbytest::BagReply(c.bag));
        hub()->UpdateBagData();
        // The store's size tells when the new bag has arrived. This works because each bag differs
        // in size from the one before: 4 entries from the fixture, then 2, 1 and 2. A new case
        // with the same size as its neighbour would pass this wait on the old data.
        ASSERT_TRUE(stepUntil([&] { return Infoinspector::GetBackage(false)->size() == c.bag.size(); }, 300));
        stepFrames(2);
        // An exact count also shows that a refetch replaces the old rows instead of adding to
        // them.
        EXPECT_EQ(lobby()->seedList.size(), c.rows);
        EXPECT_EQ(lobby()->NoSeedMsgText_CG->alpha(), c.notice);
    }
}

// A seed and the waterer exclude each other: turning one on clears the other. Picking the same row
// twice clears the pick.
TEST_F(LobbyManagerTest, PickingUnpickingAndTheWaterer) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    auto& rows = lobby()->seedList;
    ASSERT_EQ(rows.size(), 3u);
    const engine::Color picked{0.99f, 0.77f, 0.24f, 1.f};

    Select(rows[0]);
    // Despite its name, indexInBackage holds the item ID; the row's position is in seedListindex.
    EXPECT_EQ(lobby()->currentItem.indexInBackage, 2001);
    EXPECT_EQ(lobby()->currentItem.iteminfo, Infoinspector::GetBackagebyItemID(2001));
    EXPECT_EQ(lobby()->seedListindex, 0);
    EXPECT_EQ(rows[0]->GetComponent<engine::Image>()->color, picked);
    EXPECT_TRUE(RowLabel(rows[0], 3)->enabled());
    EXPECT_TRUE(rows[0]->GetChild(7)->GetComponent<engine::Animator>()->enabled());

    // Another row picks that one; the waterer, on before, goes off.
    lobby()->toggleWaterer->SetIsOn(true);
    // SetIsOn notifies the toggle's listeners, and that is how the un-pick happens; -1 stands for
    // no row.
    EXPECT_EQ(lobby()->seedListindex, -1) << "turning the waterer on un-picks the seed";
    Select(rows[2]);
    EXPECT_FALSE(lobby()->toggleWaterer->isOn());
    EXPECT_EQ(lobby()->currentItem.indexInBackage, 2003);
    EXPECT_EQ(rows[0]->GetComponent<engine::Image>()->color, engine::Color::white());
    EXPECT_FALSE(rows[0]->GetChild(7)->GetComponent<engine::Animator>()->enabled());

    // The picked row again un-picks it.
    Select(rows[2]);
    // All three parts of the pick are reset together: the ID and row index to -1, the item pointer
    // to null.
    EXPECT_EQ(lobby()->currentItem.indexInBackage, -1);
    EXPECT_EQ(lobby()->currentItem.iteminfo, nullptr);
    EXPECT_EQ(lobby()->seedListindex, -1);
    EXPECT_EQ(rows[2]->GetComponent<engine::Image>()->color, engine::Color::white());
}

TEST_F(LobbyManagerTest, SelectSeedWithNoMatchingRowChangesNothing) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    auto& rows = lobby()->seedList;
    Select(rows[0]);
    // A selected object that is no seed row (the open-farm button), then none at all.
    for (engine::Object* other : {lobby()->buttonOpenFarm->object(), static_cast<engine::Object*>(nullptr)}) {
        // The list above needs its cast on nullptr, as its elements must share one type. Neither
        // entry matches a row, and the pick of row 0 has to survive both.
        Select(other);
        EXPECT_EQ(lobby()->seedListindex, 0);
        EXPECT_EQ(lobby()->currentItem.indexInBackage, 2001);
        EXPECT_EQ(lobby()->currentItem.iteminfo, Infoinspector::GetBackagebyItemID(2001));
        EXPECT_TRUE(RowLabel(rows[0], 3)->enabled()) << "the picked row keeps its marks";
    }
}

TEST_F(LobbyManagerTest, RowCountsFollowTheBagAndNeverTouchAMissingRow) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    // The count is changed directly in the store, with no reply involved, so the label can only
    // change through the call that follows.
    Infoinspector::GetBackagebyItemID(2003)->count = 4;
    lobby()->UpdateSeedBagByItemID(2003);
    EXPECT_EQ(RowLabel(lobby()->seedList[2], 6)->text, "4");
    Infoinspector::GetBackagebyItemID(2001)->count = 2;
    // The call without an argument is made with row 0 picked, and it is row 0 that must show the
    // new count.
    Select(lobby()->seedList[0]);
    lobby()->UpdateSeedList();
    EXPECT_EQ(RowLabel(lobby()->seedList[0], 6)->text, "2");
    // 9999 is not in the bag, 7 lies past the three rows, and -1 is the index when nothing is
    // picked. All three calls must return without reaching for a row.
    lobby()->UpdateSeedBagByItemID(9999);
    lobby()->UpdateSeedList(7);
    lobby()->UpdateSeedList(-1);
    EXPECT_EQ(RowLabel(lobby()->seedList[1], 6)->text, "0");
}

TEST_F(LobbyManagerTest, ViewSwitchMovesTheCameraRefetchesTheFarmAndGatesPresses) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    // Taken before the switch, because closing the farm has to bring the camera back to exactly
    // this position.
    engine::Vector3 lobbyPose = camera()->object()->position();
    server().clearRequests();
    OpenFarm();
    EXPECT_TRUE(lobby()->_CanTouchFarm);
    EXPECT_TRUE(lobby()->objSeedBag->activeSelf());
    EXPECT_FALSE(lobby()->buttonOpenFarm->object()->activeSelf());
    EXPECT_EQ(camera()->object()->position(), lobby()->transformFarm->position());
    // The start-up fetches were cleared, so this one entry is the refetch made by opening the
    // farm.
    EXPECT_EQ(LobbyPaths(), (std::vector<std::string>{"/home/farm"}));

    Press("WatchCanvas/objSeedBag/ButtonCloseFarm");
    stepSeconds(0.7);
    EXPECT_FALSE(lobby()->_CanTouchFarm);
    EXPECT_FALSE(lobby()->objSeedBag->activeSelf());
    EXPECT_EQ(camera()->object()->position(), lobbyPose);
}

TEST_F(LobbyManagerTest, CloseFarmClearsThePickTheWatererAndEveryPlotsRequestFlags) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    OpenFarm();
    Select(lobby()->seedList[0]);
    // The silent setter is needed: a notifying one would un-pick the seed, and the test wants both
    // set when the farm closes.
    lobby()->toggleWaterer->SetIsOnWithoutNotify(true);
    for (int i = 0; i < 3; ++i) plot(i)->_isAction = true;
    auto* http = Quorvale::HttpConnection::HttpConnection::instance();
    // Puts a plot into the client's record of pending farm requests. No frame is stepped before
    // the close, so no reply can clear it first.
    http->SendDataForFarm(
        http->Url_Server, "/home/water", Quorvale::HttpConnection::HttpMethod::POST,
        [](const std::string&) {}, [](const Message_JsonBundle&) {}, {}, 4);
    ASSERT_FALSE(http->FarmDoubleCheck().empty());
    Press("WatchCanvas/objSeedBag/ButtonCloseFarm");
    EXPECT_EQ(lobby()->seedListindex, -1);
    EXPECT_EQ(lobby()->currentItem.indexInBackage, -1);
    EXPECT_FALSE(lobby()->toggleWaterer->isOn());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(plot(i)->_isAction);
    // A path may stay in the map as long as no plot is left under it.
    for (const auto& [path, plots] : http->FarmDoubleCheck()) EXPECT_TRUE(plots.empty()) << path;
}

// The same held press is tried in the lobby view, in the farm view, with a UI object selected and
// over the UI. Only the second may reach a plot, and activeCalls counts how often it did.
TEST_F(LobbyManagerTest, HeldPressReachesThePlotOnlyInTheFarmViewAndNotThroughTheUi) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    engine::Vector2 over = ScreenOf(plot(9)->object());
    // Lobby view: nothing reaches a plot.
    input().InjectPointerDown(over);
    stepFrames(5);
    input().InjectPointerUp(over);
    stepFrames(1);
    EXPECT_EQ(plot(9)->activeCalls, 0);

    OpenFarm();
    // Opening the farm moved the camera, so the plot now lies at another screen point.
    over = ScreenOf(plot(9)->object());
    input().InjectPointerDown(over);
    stepFrames(5);
    // A held press reaches the plot once per frame: five frames, five calls.
    EXPECT_EQ(plot(9)->activeCalls, 5);
    // A selected UI object keeps the press from the plot.
    world().Service<engine::UiEventRouter>().SetSelectedObject(lobby()->toggleWaterer->object());
    stepFrames(3);
    EXPECT_EQ(plot(9)->activeCalls, 5);
    world().Service<engine::UiEventRouter>().SetSelectedObject(nullptr);
    input().InjectPointerUp(over);
    stepFrames(1);
    // Over the UI (the seed bag's panel): the touch detector reports it.
    engine::Vector2 overUi{540.f, 300.f};
    input().InjectPointerDown(overUi);
    stepFrames(3);
    input().InjectPointerUp(overUi);
    stepFrames(1);
    // Summed over all plots, so a press that slipped through the panel to any neighbour would
    // count too. The five are those from plot 9 above.
    int total = 0;
    for (Farmfield* p : farm()->farmfields) total += p->activeCalls;
    EXPECT_EQ(total, 5);
}

// Letting go over nothing drops the seed pick and the waterer; letting go over a plot keeps the
// pick.
TEST_F(LobbyManagerTest, ReleaseOverEmptySpaceUnpicksAndReleaseOverAnObjectDoesNot) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    OpenFarm();
    // Clears the UI selection first so that only what lies under the pointer decides the outcome.
    auto release = [&](engine::Vector2 at) {
        world().Service<engine::UiEventRouter>().SetSelectedObject(nullptr);
        input().InjectPointerUp(at);
        stepFrames(1);
    };
    Select(lobby()->seedList[0]);
    world().Service<engine::UiEventRouter>().SetSelectedObject(nullptr);
    release(ScreenOf(plot(9)->object()));
    EXPECT_EQ(lobby()->seedListindex, 0) << "over a plot nothing changes";
    // The top of the screen looks over the farm into the sky: nothing within 100 units.
    lobby()->toggleWaterer->SetIsOnWithoutNotify(true);
    // The silent setter above left the seed picked, so this one release has to clear both.
    release({540.f, 1500.f});
    EXPECT_EQ(lobby()->seedListindex, -1);
    EXPECT_FALSE(lobby()->toggleWaterer->isOn());
}

// The store is filled to 25 records against 20 plots, so a layout loop bounded by the records
// would run past the last plot.
TEST_F(LobbyManagerTest, PlotLayoutNeverWalksPastTheFarmsPlots) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    // More store records than the farm has plots.
    auto* plots = Infoinspector::GetFarmfields();
    while (plots->size() < 25) plots->push_back(std::make_shared<FarmfieldInfo>());
    (*plots)[19]->farmfiedState = FarmFiedState::NoWater;
    lobby()->SetFarmFileds();
    // Plot 19 is the last one; its new state shows that the layout still reaches the end of the
    // farm.
    EXPECT_EQ(plot(19)->farmfiedState, FarmFiedState::NoWater);
    // Record 22 exists but has no plot, and -1 has neither; both calls must do nothing.
    lobby()->SetSingleFarmFields(22);
    lobby()->SetSingleFarmFields(-1);
    // With enough records, a new lobby start changes nothing.
    auto kept = *plots;
    // The copy holds the same shared pointers, so the comparison below notices records that were
    // added, removed or replaced, but not fields changed inside one.
    lobby()->InitializeFarmFields();
    EXPECT_EQ(*plots, kept);
}

TEST_F(LobbyManagerTest, WithoutTheLanguageFileTheLobbyFetchesNothingAndOffersTheWayBackToLogin) {
    // The fixture's constructor wrote the language file below this folder, so it has to go before
    // the lobby starts and reads it.
    std::filesystem::remove_all(std::filesystem::path(engine::Application::persistentDataPath()) / "Scripts");
    EnterLobby();
    stepSeconds(1);
    // Not even the calendar is fetched, which otherwise goes out ahead of the lobby's own
    // requests.
    EXPECT_TRUE(LobbyPaths().empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "MainLobbyManager.Initialize"));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    engine::Popup* shown = topPopup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->object()->name(), "PopupConnection");
    ASSERT_NE(shown->button(0), nullptr);
    // Runs the button's click listeners directly, without a pointer press through the UI.
    shown->button(0)->onClick.Invoke();
    EXPECT_TRUE(
        stepUntil([&] { return controller()->NowSceneStateType() == SceneStateType::LoginState; }, 600));
}

}  // namespace
