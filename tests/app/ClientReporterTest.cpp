#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientReporter.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiDriver.h"
#include "scenes/PopupTemplates.h"
#include "support/EngineTest.h"

namespace {

class ClientReporterTest : public qvtest::EngineTest {
protected:
    ClientReporterTest()
        : driver(world()), reporter(world(), driver, [this](const std::string& s) { out.push_back(s); }) {
        world().scenes().Register("Title", 0, [](engine::World& w) {
            auto* canvas = engine::UiBuilder::CreateCanvas(w, "Canvas")->object();
            auto* label = engine::UiBuilder::CreateLabel(canvas, "Greeting", "", {0.f, 0.f}, {400.f, 100.f});
            // Set before the first frame, as a scene's own set-up would.
            w.CreateObject("Setter")->AddComponent<Setter>()->label = label;
        });
        Quorvale::PopupTemplates::Register(world().Service<engine::PopupFacility>());
    }
    void Frame() {
        stepFrames(1);
        reporter.AfterFrame();
    }

    struct Setter : engine::Component {
        engine::Label* label = nullptr;
        void OnFirstFrame() override { label->text = "Hello"; }
    };

    std::vector<std::string> out;
    engine::UiDriver driver;
    ClientReporter reporter;
};

TEST_F(ClientReporterTest, SceneChangeThenWhatTheFirstFrameShows) {
    world().scenes().LoadScene(0);
    Frame();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "== scene Title (build 0) at 0.03 s");
    Frame();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], "-- on screen\ncanvas Canvas\n  label Greeting: Hello\n--");
    Frame();
    EXPECT_EQ(out.size(), 2u);  // nothing new
}

TEST_F(ClientReporterTest, PopupShowsItsTextsAndItsButtonsPathsAndCaptions) {
    world().Service<engine::PopupFacility>().Show("PopupConnection",
                                                  {{"Tip", "Two\nlines", "E-1", "Yes", "No"}, {}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0],
              "== popup PopupConnection at 0.00 s\n"
              "  text 0: Tip\n"
              "  text 1: Two\\nlines\n"
              "  text 2: E-1\n"
              "  button Popups/PopupConnection/Panel/Button0: Yes\n"
              "  button Popups/PopupConnection/Panel/Button1: No");
}

}  // namespace
