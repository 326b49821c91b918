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
#include "shell/loop/AssetBundleInfoController.h"
#include "shell/loop/AssetBundleManager.h"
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

TEST_F(ClientReporterTest, TheBundleBarBecomesAProgressLineEveryTenthAndOnEachNewText) {
    engine::Object* shell = world().CreateObject("Shell");
    auto* bar = shell->AddComponent<AssetBundleInfoController>();
    shell->AddComponent<AssetBundleManager>()->infoController = bar;
    Frame();
    out.clear();
    // As a download shows it: the content at each file's start, then each percent without it.
    for (int file = 0; file < 2; ++file) {
        bar->SetContent("Downloading...");
        Frame();
        for (int p = file * 50 + 1; p <= file * 50 + 50; ++p) {
            bar->SetInfo(p * 0.01f, std::to_string(p) + "%", "");
            Frame();
        }
    }
    bar->SetInfo(1.f, "Download Success!", "");
    Frame();
    bar->SetInfo(0.f, "0%", "");  // the reset when the bar fades out
    Frame();
    Frame();
    EXPECT_EQ(
        out, (std::vector<std::string>{"-- bundles Downloading...", "-- bundles 1%", "-- bundles 11%",
                                       "-- bundles 21%", "-- bundles 31%", "-- bundles 41%", "-- bundles 51%",
                                       "-- bundles 61%", "-- bundles 71%", "-- bundles 81%", "-- bundles 91%",
                                       "-- bundles 100%", "-- bundles Download Success!", "-- bundles 0%"}));
}

}  // namespace
