// The pie menu in the lobby: the ring opens and closes only from its resting animator states,
// button A resets the lobby view, button D opens the region's site, the park button leaves.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/platform/Application.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "lobby/MenuManager.h"
#include "lobby/PieMenuRingGraph.h"
#include "lobby/RegionSites.h"
#include "shell/states/SceneContent.h"

namespace {

// In the lobby, with the menu as the hub built it from the lobby scene.
class MenuTest : public lobbytest::LobbyTest {
protected:
    // A fatal check that fails in SetUp keeps the test body from running, so the tests use menu
    // and ring without testing them for null. The lobby has to settle first, as the menu is
    // reached through the hub.
    void SetUp() override {
        EnterLobby();
        ASSERT_TRUE(StepUntilSettled());
        menu = hub()->_menuManager.get();
        ASSERT_NE(menu, nullptr);
        ring = menu->_pieMenu;
        ASSERT_NE(ring, nullptr);
    }
    std::string State() const { return ring->GetCurrentStateName(); }
    // Steps until the ring rests again, recording every state it passes through.
    std::vector<std::string> StepUntilResting() {
        // Seeded with the current state, so back() is valid at the first check. A caller that has
        // already stepped into kOpening gets kOpening as the first entry.
        std::vector<std::string> seen{State()};
        stepUntil(
            [&] {
                // Only changes are recorded, so a state that lasts many frames appears once. The
                // push comes before the resting check, which puts the resting state itself at the
                // end of the list.
                if (seen.back() != State()) seen.push_back(State());
                return State() == MenuManager::kOpenIdle || State() == MenuManager::kCloseIdle;
            },
            300);
        // A ring that has not come to rest within the limit shows up as a list whose last entry is
        // a moving state.
        return seen;
    }
    // Needs a ring resting closed, as a press is ignored while it moves. The single frame lets the
    // animator leave kCloseIdle; without it StepUntilResting would find a resting state and could
    // return before the ring had moved.
    void Open() {
        hub()->ButtonCircleMenu->Press();
        stepFrames(1);
        StepUntilResting();
        ASSERT_EQ(State(), MenuManager::kOpenIdle);
    }
    static void SetRegion(int id) { Quorvale::HttpConnection::HttpConnection::instance()->NowServerID = id; }

    MenuManager* menu = nullptr;
    engine::Animator* ring = nullptr;
};

TEST_F(MenuTest, TheRingOpensAndClosesOnlyFromItsRestingStates) {
    EXPECT_EQ(State(), MenuManager::kCloseIdle);
    EXPECT_FLOAT_EQ(menu->_pieMenu_CG->alpha(), 0.f);
    EXPECT_FALSE(menu->_pieMenu_CG->blocksRaycasts) << "a closed ring lets the lobby take presses";

    // Two quick taps open it once; a tap on the background while it opens does not close it.
    hub()->ButtonCircleMenu->Press();
    stepFrames(1);
    EXPECT_EQ(State(), PieMenuRingGraph::kOpening);
    hub()->ButtonCircleMenu->Press();
    menu->_mainMenuMask->Press();
    // Both presses arrived during kOpening, and the parameter that steers the ring still says
    // open.
    EXPECT_TRUE(ring->GetBool(MenuManager::kOpenParameter));
    // The exact list matters: a tap remembered and acted on later would add kClosing to it.
    EXPECT_EQ(StepUntilResting(),
              (std::vector<std::string>{PieMenuRingGraph::kOpening, MenuManager::kOpenIdle}));
    EXPECT_FLOAT_EQ(menu->_pieMenu_CG->alpha(), 1.f);
    EXPECT_TRUE(menu->_pieMenu_CG->blocksRaycasts);

    // Every closer closes a ring that rests open; the right watch background does nothing.
    menu->_imageBackGroundWatch_R_CG->Press();
    // A close shows in the state after one frame, as the loop below relies on, so two frames are
    // enough to see that none began.
    stepFrames(2);
    EXPECT_EQ(State(), MenuManager::kOpenIdle);
    const std::vector<engine::Button*> closers = {menu->_imageBackGroundWatch_L_CG, menu->_mainMenuMask,
                                                  menu->_buttonB, menu->_buttonC, menu->_pieCloseBg};
    for (size_t i = 0; i < closers.size(); ++i) {
        SCOPED_TRACE("closer " + std::to_string(i));
        // The first round finds the ring open from the steps above. Each later round finds it
        // closed by the one before and opens it again.
        if (State() != MenuManager::kOpenIdle) Open();
        closers[i]->Press();
        // The parameter drops within the press itself; the state follows a frame later.
        EXPECT_FALSE(ring->GetBool(MenuManager::kOpenParameter));
        stepFrames(1);
        EXPECT_EQ(State(), PieMenuRingGraph::kClosing);
        hub()->ButtonCircleMenu->Press();  // ignored while it moves
        EXPECT_EQ(StepUntilResting(),
                  (std::vector<std::string>{PieMenuRingGraph::kClosing, MenuManager::kCloseIdle}));
        EXPECT_FLOAT_EQ(menu->_pieMenu_CG->alpha(), 0.f);
    }
}

TEST_F(MenuTest, ButtonAResetsTheLobbyViewWhateverTheRingDoesAndClosesOnlyARestingRing) {
    // 2001 only has to differ from -1, so that the reset can be seen. It is set again before the
    // second press because the first has already put -1 back.
    auto pickSeed = [&] { lobby()->getCurrentItem()->indexInBackage = 2001; };

    pickSeed();
    hub()->ButtonCircleMenu->Press();
    stepFrames(1);
    ASSERT_EQ(State(), PieMenuRingGraph::kOpening);
    // Pressed in the middle of opening: the view is reset within the press, while the ring runs on
    // to kOpenIdle.
    menu->_buttonA->Press();
    EXPECT_EQ(lobby()->getCurrentItem()->indexInBackage, -1) << "the player is idle again";
    EXPECT_EQ(StepUntilResting().back(), MenuManager::kOpenIdle) << "a moving ring is not closed";

    pickSeed();
    menu->_buttonA->Press();
    EXPECT_EQ(lobby()->getCurrentItem()->indexInBackage, -1);
    EXPECT_FALSE(ring->GetBool(MenuManager::kOpenParameter));
    stepFrames(1);
    EXPECT_EQ(StepUntilResting().back(), MenuManager::kCloseIdle);
}

TEST_F(MenuTest, ButtonDOpensTheSiteOfTheRegionOrWarnsWhenNoRegionIsKnown) {
    const RegionSites sites = RegionSites::FromContent();
    // With an empty address the cases for regions 1 and 2 could not tell a real site from a blank
    // one.
    ASSERT_FALSE(sites.urlRegion1.empty());
    ASSERT_FALSE(sites.urlRegion2.empty());
    struct Case {
        int region;
        std::vector<std::string> opened;
        bool warned;
    };
    const Case cases[] = {
        {1, {sites.urlRegion1}, false},
        {2, {sites.urlRegion2}, false},
        {0, {}, true},
        {3, {}, true},  // a region without a site opens nothing
        {-1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("region " + std::to_string(c.region));
        // The list of opened addresses grows over the whole run, so only the part added in this
        // round is compared. If it started empty, region 2 begins with a count of 1 and compares
        // just the second entry.
        const size_t openedBefore = engine::Application::OpenedUrls().size();
        popups.clear();
        SetRegion(c.region);
        Open();
        menu->_buttonD->Press();
        stepFrames(2);
        const std::vector<std::string>& all = engine::Application::OpenedUrls();
        EXPECT_EQ(
            std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(openedBefore), all.end()),
            c.opened);
        // Fatal, because popups[0] is read below when a warning is expected.
        ASSERT_EQ(popups.size(), c.warned ? 1u : 0u);
        // The ring closes whether a site was opened or the warning shown.
        EXPECT_EQ(State(), PieMenuRingGraph::kClosing);
        StepUntilResting();
        if (!c.warned) continue;
        EXPECT_EQ(popups[0].name, "PopupError");
        ASSERT_GE(popups[0].texts.size(), 2u);
        EXPECT_EQ(popups[0].texts[0], "Warning");
        EXPECT_EQ(popups[0].texts[1], "Data Error!");
    }
}

// The same lobby with the park scene marked a stand-in.
class MenuWithStandInParkTest : public MenuTest {
protected:
    // The mark has to be in place before the base SetUp enters the lobby, since the menu is built
    // from the scene there.
    void SetUp() override {
        SceneContent::Of(world()).SetStandIn("05.SceneEntertainment", true);
        MenuTest::SetUp();
    }
};

TEST_F(MenuWithStandInParkTest, TheParkButtonIsHiddenWhileTheParkIsAStandIn) {
    EXPECT_FALSE(menu->_BtnEntertainment->object()->activeInTree())
        << "the park is a scene with nothing in it and no way back";
}

TEST_F(MenuTest, TheParkButtonLeavesForTheAmusementPark) {
    ASSERT_TRUE(menu->_BtnEntertainment->object()->activeInTree());
    menu->_BtnEntertainment->Press();
    EXPECT_EQ(shell()->nextScene(), "Entertainment");
    // No frame is stepped after the press: the change to the loading state happens within it.
    EXPECT_EQ(controller()->NowSceneStateType(), SceneStateType::LoadingState);
}

}  // namespace
