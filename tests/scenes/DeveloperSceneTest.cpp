/*
 * Keeps the developer tools confined to one scene. The tests load the registered scenes one after
 * another and search them for developer components, check that neither a loading route nor a scene
 * state names the developer scene, and then load that scene by name and work its widgets through
 * the driver. DeveloperComponents() does the search for both the negative and the positive test,
 * so a tool missing from its list goes unnoticed by either.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/popups/Popup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "scenes/GameScenes.h"
#include "shell/devtools/TestArrayOrListFind.h"
#include "shell/devtools/TestCoroutine.h"
#include "shell/devtools/TestEvent.h"
#include "shell/devtools/TestPopupOder.h"
#include "shell/devtools/TestToggle.h"
#include "shell/devtools/TestTouchDetector.h"
#include "shell/devtools/TestUIScale.h"
#include "shell/states/LoadingManager.h"
#include "shell/states/SceneStateController.h"
#include "shell/widgets/HiResScreenShots.h"
#include "support/UiTest.h"

namespace {

// Upper bound of the scan over build indexes, inclusive. A scene registered above it is not
// visited, but the count at the end of the scan then fails.
constexpr int kMaxBuildIndex = 127;

// The developer-only components found among every loaded object, inactive ones too, by name.
std::vector<std::string> DeveloperComponents(engine::World& w) {
    std::vector<std::string> found;
    // Pushes the name once per instance found, so a tool placed twice gives two entries and fails
    // an exact comparison just as a missing one does.
    auto add = [&](const char* name, size_t n) {
        for (size_t i = 0; i < n; ++i) found.push_back(name);
    };
    // The order of these calls is the order of the result, and the developer scene test compares
    // against a list in this same order. A new tool goes at the same place in both.
    add("HiResScreenShots", w.FindAllComponents<HiResScreenShots>(true).size());
    add("TestArrayOrListFind", w.FindAllComponents<TestArrayOrListFind>(true).size());
    add("TestCoroutine", w.FindAllComponents<TestCoroutine>(true).size());
    add("TestEvent", w.FindAllComponents<TestEvent>(true).size());
    add("TestPopupOder", w.FindAllComponents<TestPopupOder>(true).size());
    add("TestToggle", w.FindAllComponents<TestToggle>(true).size());
    add("TestTouchDetector", w.FindAllComponents<TestTouchDetector>(true).size());
    add("TestUIScale", w.FindAllComponents<TestUIScale>(true).size());
    return found;
}

class DeveloperSceneTest : public qvtest::UiTest {
protected:
    DeveloperSceneTest() { GameScenes::RegisterAll(world(), false); }

    // True once a new load of the scene is the active one; checked right after its build, before
    // its manager acts. By handle: the fixture's empty scene has build index 0 too.
    bool Load(int buildIndex) {
        int before = world().scenes().activeScene().handle;
        world().scenes().LoadScene(buildIndex);
        return stepUntil(
            [&] {
                // Read again at each poll, since the active scene changes while frames are
                // stepped. If no new load shows up within the limit, Load() reports false.
                const engine::SceneInfo& now = world().scenes().activeScene();
                return now.handle != before && now.buildIndex == buildIndex;
            },
            10);
    }
};

TEST_F(DeveloperSceneTest, NoSceneAPlayerReachesHoldsADeveloperComponent) {
    int scanned = 0;
    for (int i = 0; i <= kMaxBuildIndex; ++i) {
        // Build indexes may have gaps, which are skipped. The developer scene is left out because
        // it holds these components on purpose.
        if (!world().scenes().Has(i) || i == GameScenes::kDeveloperSceneBuildIndex) continue;
        ASSERT_TRUE(Load(i)) << i;
        SCOPED_TRACE(world().scenes().activeScene().name);
        EXPECT_EQ(DeveloperComponents(world()), std::vector<std::string>{});
        ++scanned;
    }
    // The one added is the developer scene skipped above: with 12 registered scenes, 11 are
    // scanned and 11 + 1 matches.
    EXPECT_EQ(scanned + 1, world().scenes().sceneCountInBuildSettings())
        << "a scene lies past the scanned indices";
}

TEST_F(DeveloperSceneTest, NoRouteOrStateLeadsToTheDeveloperScene) {
    const std::string dev = GameScenes::kDeveloperSceneName;
    EXPECT_FALSE(LoadingManager::Routes(dev));
    EXPECT_FALSE(LoadingManager::Routes("Developer"));
    // Raw numbers are cast, so the check does not depend on which of them have an enumerator.
    for (int type = -1; type <= 99; ++type) {
        EXPECT_NE(SceneStateController::GetSceneName(static_cast<SceneStateType>(type)), dev) << type;
    }
}

// Loaded by name, every developer component is there and the driver reaches the widgets.
TEST_F(DeveloperSceneTest, TheDeveloperSceneHoldsTheToolsAndTheDriverWorksThem) {
    ASSERT_TRUE(world().scenes().LoadScene(GameScenes::kDeveloperSceneName));
    stepFrames(2);
    ASSERT_EQ(world().scenes().activeScene().buildIndex, GameScenes::kDeveloperSceneBuildIndex);
    EXPECT_EQ(
        DeveloperComponents(world()),
        (std::vector<std::string>{"HiResScreenShots", "TestArrayOrListFind", "TestCoroutine", "TestEvent",
                                  "TestPopupOder", "TestToggle", "TestTouchDetector", "TestUIScale"}));
    auto* shots = world().FindFirstComponent<HiResScreenShots>();
    ASSERT_NE(shots, nullptr);
    EXPECT_EQ(shots->object()->name(), "Main Camera");
    EXPECT_FALSE(shots->upload);
    EXPECT_FALSE(shots->savePhoto);

    // Emptied so that the comparison below sees the lines of this press alone.
    log().Clear();
    ASSERT_TRUE(driver().Hold("DeveloperCanvas/EventBtn1", 0.8f));
    Settle();
    stepFrames(1);
    std::vector<std::string> pressLines;
    // The whole log is compared, not searched, so an extra line or a changed order fails too. The
    // long-press line has to fall between the press and the release.
    for (const auto& l : log().lines()) pressLines.push_back(l.text);
    EXPECT_EQ(pressLines, (std::vector<std::string>{"點", "第1個按鈕 呼叫主控台執行 長按事件", "放"}));

    // Toggle2 has to bring up the panel with its own number and leave panel 0 hidden.
    ASSERT_TRUE(driver().Toggle("DeveloperCanvas/Toggle2"));
    Settle();
    EXPECT_FLOAT_EQ(driver().Get<engine::CanvasGroup>("DeveloperCanvas/TogglePanel2")->alpha(), 1.f);
    EXPECT_FLOAT_EQ(driver().Get<engine::CanvasGroup>("DeveloperCanvas/TogglePanel0")->alpha(), 0.f);

    EXPECT_NE(driver().Get<engine::Label>("DeveloperCanvas/UIScaleText")->text.find("END\n"),
              std::string::npos);

    // Key down and key up get a frame each, so the component sees a press and a release as two
    // separate input states.
    input().InjectKeyDown("g");
    stepFrames(1);
    input().InjectKeyUp("g");
    stepFrames(1);
    EXPECT_NE(world().FindFirstComponent<TestPopupOder>()->popupNews.get(), nullptr)
        << "its popup is registered";
}

}  // namespace
