// Toggle groups: one toggle on at a time, every change notified, and a click on the toggle that is
// on leaves it on unless the group allows none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "support/UiTest.h"

namespace {

using engine::UiBuilder;

class ToggleGroupTest : public qvtest::UiTest {
protected:
    // Lays T0, T1 and T2 side by side, 300 apart and 200 wide, so a press by path meets one
    // toggle. The listeners are added after SetGroup, so the log begins with what a test does.
    ToggleGroupTest() {
        engine::Object* canvas = MakeCanvas("Canvas")->object();
        group = canvas->AddComponent<engine::ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            engine::Toggle* t =
                UiBuilder::CreateToggle(canvas, "T" + std::to_string(i), "",
                                        {-300.f + 300.f * static_cast<float>(i), 0.f}, {200.f, 80.f});
            t->SetGroup(group);
            // Copies i into the listener, since the loop variable is gone by the time a toggle
            // changes. T1 going on is logged as "1+".
            t->onValueChanged.AddListener(
                [this, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
    }
    std::vector<bool> States() const {
        std::vector<bool> on;
        for (auto* t : toggles) on.push_back(t->isOn());
        return on;
    }
    engine::ToggleGroup* group = nullptr;
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> events;
};

TEST_F(ToggleGroupTest, SwitchingOneOnSwitchesTheOthersOffFirst) {
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // T0 reports off before T2 reports on, so a listener that keeps count from these calls never
    // counts two toggles on.
    EXPECT_EQ(events, (std::vector<std::string>{"0+", "0-", "2+"}));
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(events.size(), 3u) << "already on: nothing to notify";
}

TEST_F(ToggleGroupTest, AClickOnTheToggleThatIsOnLeavesItOnUnlessTheGroupAllowsNone) {
    Press("Canvas/T1");
    Press("Canvas/T1");
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // The flag takes effect at the next click, though the toggles joined the group while it still
    // had its default.
    group->allowSwitchOff = true;
    Press("Canvas/T1");
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    // A toggle outside any group still flips.
    toggles[0]->SetGroup(nullptr);
    Press("Canvas/T0");
    Press("Canvas/T0");
    EXPECT_FALSE(toggles[0]->isOn());
}

}  // namespace
