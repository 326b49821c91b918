/*
 * Checks how scene loads are queued, held back and carried out, by stepping frames by hand and
 * looking up objects by name. The fixture registers a boot scene and a lobby scene, each with a
 * builder that creates named objects, then loads index 0 and steps a frame so that a test begins
 * in the boot scene. A load request changes nothing by itself; the swap comes in a later frame
 * step, so a test must step before it looks for new objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/tasks/Waits.h"
#include "support/EngineTest.h"

namespace {

class Marker : public engine::Component {};

class SceneLoadTest : public qvtest::EngineTest {
protected:
    SceneLoadTest() {
        world().scenes().Register("Boot", 0, [](engine::World& w) {
            w.CreateObject("bootObject")->AddComponent<Marker>();
            auto* shell = w.CreateObject("shell");
            shell->AddComponent<Marker>();
            // A kept object outlives the swap, so loading this scene a second time adds another
            // shell beside the first.
            w.KeepAcrossSceneLoads(shell);
        });
        // The last argument spreads a background load over 5 frames; LoadScene does not wait for
        // them and swaps on the next step.
        world().scenes().Register(
            "Lobby", 3, [](engine::World& w) { w.CreateObject("lobbyObject")->AddComponent<Marker>(); }, 5);
        world().scenes().LoadScene(0);
        stepFrames(1);
    }
};

TEST_F(SceneLoadTest, HeldActivationStopsAtNinetyPercentUntilAllowed) {
    ASSERT_NE(world().Find("bootObject"), nullptr);
    auto load = world().scenes().LoadSceneInBackground("Lobby");
    ASSERT_TRUE(load);
    load->activationAllowed = false;
    stepFrames(2);
    // Two of 5 frames are done and loading fills only the first 0.9, so progress is 0.9 * 2 / 5 =
    // 0.36.
    EXPECT_NEAR(load->progress(), 0.9f * 2 / 5, 1e-6);
    EXPECT_FALSE(load->readyForActivation());
    stepFrames(3);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_TRUE(load->readyForActivation());
    stepFrames(30);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(world().Find("bootObject"), nullptr);

    load->activationAllowed = true;
    stepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_EQ(world().Find("bootObject"), nullptr);
    EXPECT_NE(world().Find("lobbyObject"), nullptr);
    EXPECT_NE(world().Find("shell"), nullptr);  // survives scene loads
    EXPECT_EQ(world().scenes().activeScene().name, "Lobby");
    EXPECT_EQ(world().scenes().activeScene().buildIndex, 3);
}

TEST_F(SceneLoadTest, UnloadingStopsTheOldScenesTasks) {
    auto* host = world().Find("bootObject")->GetComponent<Marker>();
    int steps = 0;
    struct Loop {
        static engine::Task Run(int* steps) {
            for (;;) {
                ++*steps;
                co_await engine::NextFrame{};
            }
        }
    };
    host->StartTask(Loop::Run(&steps));
    world().scenes().LoadScene("Lobby");
    // The swap destroys bootObject and with it the host, so the endless loop is dropped and the
    // scheduler is empty.
    stepFrames(1);
    EXPECT_EQ(world().tasks().liveCount(), 0u);
    int after = steps;
    stepFrames(3);
    EXPECT_EQ(steps, after);
}

TEST_F(SceneLoadTest, UnknownScenesAreRefusedAndLogged) {
    EXPECT_EQ(world().scenes().LoadSceneInBackground("Nowhere"), nullptr);
    EXPECT_FALSE(world().scenes().LoadScene(42));
    EXPECT_TRUE(log().Contains("Nowhere"));
    stepFrames(1);
    EXPECT_NE(world().Find("bootObject"), nullptr);
}

TEST_F(SceneLoadTest, ImmediateLoadOfBuildZeroHappensNextFrame) {
    world().scenes().LoadScene("Lobby");
    stepFrames(1);
    auto firstShell = world().Find("shell");
    world().scenes().LoadScene(0);
    // Still there: the request waits for the next frame step.
    EXPECT_NE(world().Find("lobbyObject"), nullptr);
    stepFrames(1);
    EXPECT_EQ(world().Find("lobbyObject"), nullptr);
    EXPECT_NE(world().Find("bootObject"), nullptr);
    // The persistent object stayed, and the reloaded boot scene made a second one.
    EXPECT_EQ(world().FindAllComponents<Marker>().size(), 3u);
    EXPECT_NE(firstShell, nullptr);
}

}  // namespace

namespace {

TEST_F(SceneLoadTest, RegisteringAfterALoadRequestKeepsTheRequest) {
    // Index 0 now belongs to A, in place of the boot scene; B takes a free index and must not
    // disturb the pending request.
    world().scenes().Register("A", 0, [](engine::World& w) { w.CreateObject("fromA"); });
    ASSERT_TRUE(world().scenes().LoadScene("A"));
    world().scenes().Register("B", 1, [](engine::World&) {});
    stepFrames(1);
    EXPECT_EQ(world().scenes().activeScene().name, "A");
    EXPECT_NE(world().Find("fromA"), nullptr);

    // A request whose scene was replaced before it ran is refused, and said so.
    ASSERT_TRUE(world().scenes().LoadScene("B"));
    world().scenes().Register("C", 1, [](engine::World&) {});
    stepFrames(1);
    EXPECT_EQ(world().scenes().activeScene().name, "A");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "'B'"));
}

}  // namespace
