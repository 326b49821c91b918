/*
 * Taps three toggles and checks the alpha of the three canvas groups paired with them by index.
 * The toggles are independent: switching one on sets its group to 1, switching it off sets it to
 * 0, and the other two groups keep what they had. The last test destroys a group before its toggle
 * is used.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "shell/devtools/TestToggle.h"
#include "support/UiTest.h"

using engine::UiBuilder;

namespace {

class TestToggleTest : public qvtest::UiTest {
protected:
    TestToggleTest() {
        engine::Object* canvas = MakeCanvas("Canvas")->object();
        probe = world().CreateObject("Toggles", canvas)->AddComponent<TestToggle>();
        for (int i = 0; i < 3; ++i) {
            std::string n = std::to_string(i);
            toggles[static_cast<size_t>(i)] =
                UiBuilder::CreateToggle(canvas, "Toggle" + n, n, {-300.f + 300.f * i, 0.f}, {200.f, 80.f});
            groups[static_cast<size_t>(i)] =
                UiBuilder::CreatePanel(canvas, "Panel" + n, {-300.f + 300.f * i, 400.f}, {200.f, 200.f})
                    ->GetComponent<engine::CanvasGroup>();
            // Half alpha is neither the shown 1 nor the hidden 0, so a group that no toggle has
            // touched can be told apart.
            groups[static_cast<size_t>(i)]->setAlpha(0.5f);
        }
        probe->toggle = toggles[0];
        probe->toggle1 = toggles[1];
        probe->toggle2 = toggles[2];
        probe->canvasGroup = groups[0];
        probe->canvasGroup1 = groups[1];
        probe->canvasGroup2 = groups[2];
        stepFrames(1);
    }
    std::array<float, 3> Alphas() const {
        return {groups[0]->alpha(), groups[1]->alpha(), groups[2]->alpha()};
    }

    TestToggle* probe = nullptr;
    std::array<engine::Toggle*, 3> toggles{};
    std::array<engine::CanvasGroup*, 3> groups{};
};

TEST_F(TestToggleTest, EachToggleShowsOnlyItsOwnGroup) {
    struct Step {
        const char* toggle;
        std::array<float, 3> alphas;
    };
    // Toggle1 is tapped twice, so its group goes 0.5, 1, 0; the group of Toggle2 stays at 0.5
    // until the fourth step.
    const Step steps[] = {
        {"Canvas/Toggle1", {0.5f, 1.f, 0.5f}}, {"Canvas/Toggle0", {1.f, 1.f, 0.5f}},
        {"Canvas/Toggle1", {1.f, 0.f, 0.5f}},  {"Canvas/Toggle2", {1.f, 0.f, 1.f}},
        {"Canvas/Toggle0", {0.f, 0.f, 1.f}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.toggle);
        ASSERT_TRUE(driver().Toggle(s.toggle));
        Settle();
        EXPECT_EQ(Alphas(), s.alphas);
    }
}

TEST_F(TestToggleTest, AGroupGoneBeforeItsToggleIsLeftAlone) {
    // From here groups[1] points into a destroyed panel, so the test reads groups[0] directly and
    // not through Alphas(), which reads all three.
    world().Destroy(groups[1]->object());
    stepFrames(1);
    toggles[1]->SetIsOn(true);
    toggles[0]->SetIsOn(true);
    EXPECT_FLOAT_EQ(groups[0]->alpha(), 1.f);
}

}  // namespace
