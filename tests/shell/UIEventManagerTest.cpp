/*
 * Runs canvas group fades frame by frame and checks alpha, scale and raycast blocking, then the
 * helpers that replace a control's code listeners. Alpha moves only as frames are stepped, while
 * raycast blocking already has its new value early in the fade. A frame lasts a thirtieth of a
 * second, so 15 frames make 0.5 s. The clicks list records which of two overlapping buttons took a
 * tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiBuilder.h"
#include "shell/ui/UIEventManager.h"
#include "support/UiTest.h"

using engine::Ease;
using engine::UiBuilder;

namespace {

// A panel (canvas group) with a button on it, over a button on the canvas below.
class UIEventManagerTest : public qvtest::UiTest {
protected:
    UIEventManagerTest() {
        canvas = MakeCanvas("Canvas")->object();
        // Both buttons sit at the same point and the panel made after this one covers it, so a tap
        // reaches this button only when the panel's group lets raycasts through.
        under = UiBuilder::CreateButton(canvas, "Under", "Under", {0.f, 0.f}, {200.f, 100.f});
        engine::Object* panel = UiBuilder::CreatePanel(canvas, "Panel", {0.f, 0.f}, {600.f, 600.f});
        group = panel->GetComponent<engine::CanvasGroup>();
        onPanel = UiBuilder::CreateButton(panel, "Close", "Close", {0.f, 0.f}, {200.f, 100.f});
        under->onClick.AddListener([this] { clicks.push_back("under"); });
        onPanel->onClick.AddListener([this] { clicks.push_back("panel"); });
    }
    engine::Object* canvas;
    engine::Button* under;
    engine::Button* onPanel;
    engine::CanvasGroup* group;
    UIEventManager fades;
    std::vector<std::string> clicks;
};

TEST_F(UIEventManagerTest, ShowingFadesInOverItsTimeAndBlocksRaycastsFromTheStart) {
    group->setAlpha(0.f);
    group->blocksRaycasts = false;
    group->interactable = false;
    fades.FadeInOut(group, true, 0.25f, Ease::Linear);
    stepFrames(1);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_GT(group->alpha(), 0.f);
    EXPECT_LT(group->alpha(), 1.f);
    // Seven frames in all are 0.233 s, still short of the 0.25 s fade.
    stepFrames(6);
    EXPECT_LT(group->alpha(), 1.f);
    stepFrames(1);  // 8 frames: past 0.25 s
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    EXPECT_FALSE(group->interactable);  // never touched
    EXPECT_TRUE(fades.fadetween.IsComplete());
}

TEST_F(UIEventManagerTest, HidingStopsTakingPressesAtOnceAndReachesZeroAfterItsTime) {
    // The panel's own button closes it; the next tap already reaches the button below.
    UIEventManager* f = &fades;
    engine::CanvasGroup* g = group;
    // Added after the constructor's listener, so the first tap both records "panel" and starts the
    // fade.
    onPanel->onClick.AddListener([f, g] { f->FadeInOut(g, false, 0.5f, Ease::Linear); });
    Tap(At({0.f, 0.f}));
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_GT(group->alpha(), 0.9f);  // its first step cost no time
    // The panel is still almost opaque here; it is the cleared blocksRaycasts that lets this tap
    // through to the button beneath.
    Tap(At({0.f, 0.f}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"panel", "under"}));
    stepFrames(13);  // 14 frames of fading: 0.467 s
    EXPECT_GT(group->alpha(), 0.f);
    stepFrames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
}

TEST_F(UIEventManagerTest, ScaleFadeSnapsToAQuarterThenGrowsWhileFadingIn) {
    group->setAlpha(0.f);
    fades.FadeInOut_Scale(group, true, 0.3f, Ease::OutSine);
    engine::Object* panel = group->object();
    // The snap to a quarter happens inside the call, before any frame is stepped.
    EXPECT_EQ(panel->localScale, (engine::Vector3{0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(fades._trans.get(), panel);
    stepFrames(1);
    float firstScale = panel->localScale.x;
    float firstAlpha = group->alpha();
    EXPECT_GT(firstScale, 0.25f);
    EXPECT_GT(firstAlpha, 0.f);
    stepFrames(4);
    EXPECT_GT(panel->localScale.x, firstScale);
    EXPECT_GT(group->alpha(), firstAlpha);
    stepFrames(4);  // 9 frames: 0.3 s
    EXPECT_EQ(panel->localScale, engine::Vector3::one());
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);

    // Hiding has no snap: the scale starts from full size and shrinks to a quarter along with the
    // alpha, over 6 frames or 0.2 s.
    fades.FadeInOut_Scale(group, false, 0.2f, Ease::Linear);
    EXPECT_EQ(panel->localScale, engine::Vector3::one());
    stepFrames(6);
    EXPECT_EQ(panel->localScale, (engine::Vector3{0.25f, 0.25f, 0.25f}));
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
}

TEST_F(UIEventManagerTest, ANewFadeDoesNotStopTheRunningOne) {
    fades.FadeInOut(group, false, 0.5f, Ease::Linear);
    // The next call puts its own sequence in fadetween, so the handle of the first is copied here
    // to be queried later.
    engine::TweenSequence hiding = fades.fadetween;
    stepFrames(3);
    fades.FadeInOut(group, true, 0.2f, Ease::Linear);
    EXPECT_TRUE(hiding.IsActive());
    // The hide ends about 15 frames after its start; the show, begun after frame 3 and 6 frames
    // long, ends near frame 9. The hide therefore writes alpha last and leaves 0.
    stepFrames(20);
    // Both ran to their ends; the longer hide finished last.
    EXPECT_TRUE(hiding.IsComplete());
    EXPECT_TRUE(fades.fadetween.IsComplete());
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
}

TEST_F(UIEventManagerTest, ZeroSecondFadeCompletesOnTheNextStep) {
    fades.FadeInOut(group, false, 0.f, Ease::Linear);
    // Even with no duration the call leaves alpha alone; the end value is written by the next
    // step.
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    stepFrames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(UIEventManagerTest, ListenerReplacementLeavesOnlyTheLastActionAndTheSceneWiring) {
    int scene = 0;
    // A scene listener is kept apart from those added in code, so replacing the code action must
    // leave this one in place.
    under->onClick.AddSceneListener([&] { ++scene; });
    fades.BtnEventAddListener(under, [this] { clicks.push_back("first"); });
    fades.BtnEventAddListener(under, [this] { clicks.push_back("second"); });
    under->onClick.Invoke();
    EXPECT_EQ(clicks, (std::vector<std::string>{"second"}));
    EXPECT_EQ(scene, 1);

    auto* field = UiBuilder::CreateInputField(canvas, "Field", {0.f, 500.f}, {300.f, 80.f});
    std::vector<std::string> texts;
    fades.InputFieldValueChangeEventAddListener(field,
                                                [&](const std::string& t) { texts.push_back("old " + t); });
    fades.InputFieldValueChangeEventAddListener(
        field, [&](const std::string& t) { texts.push_back("changed " + t); });
    fades.InputFieldEndEditEventAddListener(field,
                                            [&](const std::string& t) { texts.push_back("old end " + t); });
    fades.InputFieldEndEditEventAddListener(field,
                                            [&](const std::string& t) { texts.push_back("end " + t); });
    field->Focus();
    // The change listener runs once per character, giving h and then hi, while the end listener
    // runs once with the full text.
    field->Type("hi");
    field->EndEdit();
    EXPECT_EQ(texts, (std::vector<std::string>{"changed h", "changed hi", "end hi"}));
}

TEST_F(UIEventManagerTest, MissingTargetsAreLoggedNotFollowed) {
    fades.FadeInOut(nullptr, true, 0.25f, Ease::Linear);
    fades.FadeInOut_Scale(nullptr, true, 0.25f, Ease::Linear);
    fades.BtnEventAddListener(nullptr, [] {});
    fades.InputFieldEndEditEventAddListener(nullptr, [](const std::string&) {});
    stepFrames(1);
    EXPECT_EQ(log().Count("no canvas group"), 2);
    EXPECT_TRUE(log().Contains("no button"));
    EXPECT_TRUE(log().Contains("no input field"));
}

}  // namespace
