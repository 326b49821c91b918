// Where a route name leads, and which registered scenes have content: the stand-ins do not.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "scenes/GameScenes.h"
#include "shell/states/LoadingManager.h"
#include "shell/states/SceneContent.h"
#include "support/EngineTest.h"

namespace {

// Registers the game's scenes in a bare world, with no shell running. Content is asked for by
// scene name, so RouteHasContent first turns the route into one, the way a caller holding only a
// route must.
class SceneContentTest : public qvtest::EngineTest {
protected:
    SceneContentTest() { GameScenes::RegisterAll(world(), false); }
    bool RouteHasContent(const std::string& route) {
        return SceneContent::Of(world()).HasContent(LoadingManager::RouteSceneName(route));
    }
};

// Route names match by exact case: "slotmachine" does not lead to the scene that "SlotMachine"
// does.
TEST_F(SceneContentTest, EachRouteLeadsToItsSceneOrToNone) {
    const struct {
        const char* route;
        const char* scene;
    } rows[] = {
        {"Login", "01.SceneLogin"},
        {"MainLobby", "03.SceneMainLobby"},
        {"SlotMachine", "28.SlotMachine"},
        {"GuessNumber", ""},
        {"StartGame", "99.SceneStartGame"},
        {"slotmachine", ""},
        {"", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(LoadingManager::RouteSceneName(row.route), row.scene) << row.route;
}

TEST_F(SceneContentTest, StandInsAndMissingScenesHaveNoContentUntilASceneIsBuilt) {
    EXPECT_TRUE(RouteHasContent("MainLobby"));
    EXPECT_TRUE(RouteHasContent("Login"));
    EXPECT_TRUE(RouteHasContent("Entertainment"));
    EXPECT_TRUE(RouteHasContent("BattleStory"));
    EXPECT_TRUE(RouteHasContent("SlotMachine"));
    for (const char* route : {"GuessNumber", "Nowhere"}) EXPECT_FALSE(RouteHasContent(route)) << route;
    // Asks by scene name directly, so the answer depends on registration alone and not on the
    // route table.
    EXPECT_FALSE(SceneContent::Of(world()).HasContent("27.NotRegistered"));

    // A registered scene marked a stand-in has none, until a built one takes its place.
    SceneContent::Of(world()).SetStandIn("28.SlotMachine");
    // The scene is still registered here; the mark alone takes its content away.
    EXPECT_FALSE(RouteHasContent("SlotMachine"));
    world().scenes().Register("28.SlotMachine", 28, [](engine::World& w) { w.CreateObject("SlotMachine"); });
    // Registering a builder and clearing the mark are two separate calls, and the route is checked
    // again only after both.
    SceneContent::Of(world()).SetStandIn("28.SlotMachine", false);
    EXPECT_TRUE(RouteHasContent("SlotMachine"));
}

}  // namespace
