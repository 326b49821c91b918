/*
 * Binds views and callbacks to one button through a ButtonEventWatchMenu, then clicks the button
 * and checks what happened. Each test makes its panels with MakeView, adds the bindings, steps a
 * frame so that the new objects are in place, and clicks. Click also waits for the animations, so
 * the checks see settled views.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/View.h"
#include "shell/widgets/ButtonEventWatchMenu.h"
#include "support/UiTest.h"

using engine::UiBuilder;

namespace {

class ButtonEventWatchMenuTest : public qvtest::UiTest {
protected:
    engine::View* MakeView(const char* name, bool shown, float y) {
        engine::Object* panel = UiBuilder::CreatePanel(canvas, name, {0.f, y}, {200.f, 200.f});
        auto* view = panel->AddComponent<engine::View>();
        if (!shown) panel->SetActive(false);
        return view;
    }
    void Click() {
        Press("Canvas/Menu");
        stepFrames(15);  // the animations end
    }

    // Members are initialised in declaration order, so canvas has to stay above button, whose
    // initialiser uses it as the parent.
    engine::Object* canvas = MakeCanvas("Canvas")->object();
    engine::Button* button = UiBuilder::CreateButton(canvas, "Menu", "Menu", {0.f, -600.f}, {200.f, 100.f});
    ButtonEventWatchMenu menu{nullptr};
};

TEST_F(ButtonEventWatchMenuTest, OneButtonShowsOneViewAndHidesAnotherOnEachClick) {
    engine::View* shown = MakeView("Shown", false, 300.f);
    engine::View* hidden = MakeView("Hidden", true, 600.f);
    menu.AddShowView(button, shown);
    menu.AddHideView(button, hidden);
    stepFrames(1);
    Click();
    EXPECT_TRUE(shown->object()->activeSelf());
    EXPECT_TRUE(shown->isShown());
    EXPECT_FALSE(hidden->object()->activeSelf());
    // Again: still shown and hidden, not flipped.
    Click();
    EXPECT_TRUE(shown->isShown());
    EXPECT_FALSE(hidden->object()->activeSelf());
}

TEST_F(ButtonEventWatchMenuTest, BindingsAddToTheListenersAlreadyThereAndToggleFlips) {
    std::vector<const char*> calls;
    button->onClick.AddListener([&] { calls.push_back("earlier"); });
    engine::View* panel = MakeView("Panel", false, 300.f);
    menu.AddToggleView(button, panel);
    menu.AddSwitchSceneState(button, [&] { calls.push_back("switch"); });
    stepFrames(1);
    Click();
    EXPECT_EQ(calls, (std::vector<const char*>{"earlier", "switch"}));
    EXPECT_TRUE(panel->isShown());
    Click();
    EXPECT_FALSE(panel->object()->activeSelf());
    // Two listeners record on each of two clicks, 2 * 2 = 4; the toggle itself records nothing.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(ButtonEventWatchMenuTest, AViewDestroyedBeforeTheClickIsSkipped) {
    engine::View* panel = MakeView("Panel", false, 300.f);
    menu.AddShowView(button, panel);
    int later = 0;
    menu.AddSwitchSceneState(button, [&] { ++later; });
    // The binding was made with this view, which is gone by the time of the click; the counter
    // proves that the listener added after it runs all the same.
    world().Destroy(panel->object());
    stepFrames(1);
    Click();
    EXPECT_EQ(later, 1);
}

}  // namespace
