/*
 * Presses keys on a probe component and follows the popup it holds from creation to freeing. State
 * is read in two ways: through the probe's own popup reference, and through the lines its DD call
 * writes to the log. Each key press steps frames, so fades advance between checks and the order of
 * the steps matters. A second fixture sends the same keys with the popup template left
 * unregistered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "shell/devtools/TestPopupOder.h"
#include "support/UiTest.h"

namespace {

class TestPopupOderTest : public qvtest::UiTest {
protected:
    explicit TestPopupOderTest(bool registered = true) {
        // The template goes in before the probe exists; passing false leaves it out, so that a
        // test can see the keys find nothing to create.
        if (registered) {
            world().Service<engine::PopupFacility>().RegisterTemplate(
                engine::UiBuilder::PopupTemplate(TestPopupOder::kPopupName, {"Title"}, {"Button0"}));
        }
        probe = world().CreateObject("Popups")->AddComponent<TestPopupOder>();
        stepFrames(1);
    }
    void Key(const std::string& key) {
        // Down and up get a frame each, so one key costs two frames, and a fade it starts is
        // already under way when this returns.
        input().InjectKeyDown(key);
        stepFrames(1);
        input().InjectKeyUp(key);
        stepFrames(1);
    }
    // The five state lines of DD, or none.
    std::vector<std::string> Flags() {
        // Clearing first leaves only what DD writes, but it also drops earlier lines, so a test
        // must check its own log lines before calling this.
        log().Clear();
        probe->DD();
        std::vector<std::string> out;
        for (const auto& l : log().lines()) out.push_back(l.text);
        return out;
    }
    static std::vector<std::string> Expect(bool showing, bool hiding, bool hidden, bool visible,
                                           bool active) {
        auto f = [](bool b) { return std::string(b ? "True" : "False"); };
        return {"IsShowing = " + f(showing), "IsHiding = " + f(hiding), "IsHidden = " + f(hidden),
                "IsVisible = " + f(visible), "isActiveAndEnabled = " + f(active)};
    }

    TestPopupOder* probe = nullptr;
};

TEST_F(TestPopupOderTest, KeysWalkThePopupThroughItsLifeAndDDReportsEachState) {
    EXPECT_EQ(probe->vectorPos, (engine::Vector3{0.f, 900.f, 0.f}));
    EXPECT_EQ(probe->vectorAncPos, (engine::Vector2{0.f, -900.f}));
    EXPECT_TRUE(Flags().empty()) << "no popup yet";

    Key("g");
    engine::Popup* popup = probe->popupNews.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->templateName(), TestPopupOder::kPopupName);
    // The anchored position is set last, so it wins over the local position.
    EXPECT_EQ(popup->GetComponent<engine::UiRect>()->anchoredPosition(), (engine::Vector2{0.f, -900.f}));
    EXPECT_EQ(Flags(), Expect(false, false, true, false, false));

    log().Clear();
    Key("s");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "S"));
    EXPECT_EQ(Flags(), Expect(true, false, false, true, true)) << "fading in";
    stepSeconds(0.5);
    EXPECT_EQ(Flags(), Expect(false, false, false, true, true));

    log().Clear();
    Key("h");
    EXPECT_TRUE(log().Contains("H"));
    // While it fades out the popup still counts as visible and is not yet hidden.
    EXPECT_EQ(Flags(), Expect(false, true, false, true, true)) << "fading out";
    stepSeconds(0.5);
    EXPECT_EQ(probe->popupNews.get(), nullptr) << "a hidden popup is freed";
    EXPECT_TRUE(Flags().empty());
}

TEST_F(TestPopupOderTest, DDestroysTheFetchedPopupAndQHidesWhatItShows) {
    Key("g");
    ASSERT_NE(probe->popupNews.get(), nullptr);
    log().Clear();
    Key("d");
    EXPECT_TRUE(log().Contains("D"));
    EXPECT_EQ(probe->popupNews.get(), nullptr);

    Key("q");
    engine::Popup* popup = probe->popupNews.get();
    ASSERT_NE(popup, nullptr);
    // One press of q leaves a popup that is still referenced while it fades, yet is already off
    // the shown list; it is freed within the half second stepped below.
    EXPECT_FALSE(popup->isShown());
    EXPECT_TRUE(world().Service<engine::PopupFacility>().shownPopups().empty());
    stepSeconds(0.5);
    EXPECT_EQ(probe->popupNews.get(), nullptr);
}

class TestPopupOderUnregisteredTest : public TestPopupOderTest {
protected:
    TestPopupOderUnregisteredTest() : TestPopupOderTest(false) {}
};

TEST_F(TestPopupOderUnregisteredTest, WithoutTheTemplateTheKeysOnlyLog) {
    for (const char* key : {"g", "s", "h", "d", "q"}) Key(key);
    EXPECT_EQ(probe->popupNews.get(), nullptr);
    for (const char* line : {"S", "H", "D"}) {
        int n = 0;
        // Whole-line equality keeps a longer line that merely contains the letter out of the
        // count.
        for (const auto& l : log().lines()) n += l.text == line ? 1 : 0;
        EXPECT_EQ(n, 1) << line;
    }
    EXPECT_TRUE(Flags().empty());
}

}  // namespace
