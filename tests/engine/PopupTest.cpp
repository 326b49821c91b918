/*
 * Drives popups from their templates to the screen and back: a template is registered by name, Get
 * or Show makes a popup from it, and a press on a button hides it. Hiding and freeing take several
 * frames, so the tests step frames before they press and before they check what is gone. The last
 * test runs the same fades on a plain view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiEventRouter.h"
#include "engine/ui/View.h"
#include "support/UiTest.h"

using engine::UiBuilder;

namespace {

class PopupTest : public qvtest::UiTest {
protected:
    // The names give the order of the slots: in Ask, texts 0 and 1 are Title and Memo, and 2 and 3
    // are the captions of Yes and No.
    PopupTest() : popups(world().Service<engine::PopupFacility>()) {
        popups.RegisterTemplate(UiBuilder::PopupTemplate("Ask", {"Title", "Memo"}, {"Yes", "No"}));
        popups.RegisterTemplate(UiBuilder::PopupTemplate("Note", {"Title", "Memo"}, {"Ok"}));
    }
    engine::PopupFacility& popups;
    std::vector<std::string> pressed;
};

TEST_F(PopupTest, ContentFillsSlotsAndButtonsInOrderAndAPressHidesAndFreesThePopup) {
    // Ask has four text slots and two buttons, so the fifth text and the third action have no
    // place and must be ignored.
    engine::Popup* p =
        popups.Show("Ask", {{"Quit?", "Unsaved data", "Yes!", "No!", "unused"},
                            {[&] { pressed.push_back("yes"); }, [&] { pressed.push_back("no"); },
                             [&] { pressed.push_back("unused"); }}});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->text(0), "Quit?");
    EXPECT_EQ(p->text(3), "No!");
    EXPECT_EQ(p->lastButton(), p->button(1));
    EXPECT_EQ(popups.topPopup(), p);
    stepFrames(10);
    Press("Popups/Ask/Panel/No");
    EXPECT_EQ(pressed, (std::vector<std::string>{"no"}));
    EXPECT_FALSE(p->isShown());
    // Taken while the popup still exists. The reference turns false once the popup is freed, so
    // the raw pointer need not be touched after that.
    engine::Ref<engine::Popup> ref(p);
    stepFrames(10);  // the hide fade ends, then the popup is freed
    EXPECT_FALSE(ref);
    EXPECT_TRUE(popups.shownPopups().empty());
}

TEST_F(PopupTest, EveryGetIsAFreshCopyAndTheNewestShownIsOnTop) {
    engine::Popup* first = popups.Get("Note");
    // Set on the first copy before the second is made, so a shared template would show this text
    // in the second.
    first->SetText(1, "first memo");
    first->Show();
    engine::Popup* second = popups.Get("Note");
    EXPECT_NE(first, second);
    EXPECT_EQ(second->text(1), "");
    EXPECT_FALSE(second->isShown());
    EXPECT_FALSE(second->object()->activeSelf());
    second->Show();
    EXPECT_EQ(popups.shownPopups(), (std::vector<engine::Popup*>{first, second}));
    stepFrames(10);
    // The driver finds the topmost of the two, and pressing it leaves the first.
    EXPECT_EQ(driver().Find("Popups/Note"), second->object());
    Press("Popups/Note/Panel/Ok");
    EXPECT_EQ(popups.topPopup(), first);
    EXPECT_FALSE(first->SetText(5, "nowhere"));
    EXPECT_TRUE(log().Contains("has no text slot 5"));
}

TEST_F(PopupTest, UnknownNamesAndTemplatesWithoutAPopupAreRefused) {
    EXPECT_EQ(popups.Get("Missing"), nullptr);
    EXPECT_TRUE(log().Contains("Popup template not found: Missing"));
    popups.RegisterTemplate(
        engine::ObjectTemplate("Plain", [](engine::World& w) { return w.CreateObject("Plain"); }));
    // Called before the count, so that the canvas is already in it and cannot pass for something
    // the refused Get left behind.
    popups.canvas();
    size_t before = world().objectCount();
    EXPECT_EQ(popups.Get("Plain"), nullptr);
    EXPECT_TRUE(log().Contains("makes no popup"));
    // Gives the object made by the refused template a frame to be freed before the count is
    // compared.
    stepFrames(1);
    EXPECT_EQ(world().objectCount(), before);
    // A later registration replaces a name.
    popups.RegisterTemplate(UiBuilder::PopupTemplate("Note", {"Only"}, {}));
    EXPECT_EQ(popups.Get("Note")->textSlotCount(), 1u);
}

TEST_F(PopupTest, ShownObserverSeesEveryPopupAndPopupsSurviveSceneLoads) {
    std::vector<std::string> seen;
    // The listener reads the text while the event runs, so Note:Hello also proves that the content
    // is filled in before the popup is announced.
    popups.onShown.AddListener([&](engine::Popup& p) { seen.push_back(p.templateName() + ":" + p.text(0)); });
    popups.Show("Note", {{"Hello"}, {}});
    world().scenes().Register("Next", 1, [](engine::World&) {});
    world().scenes().LoadScene(1);
    stepFrames(2);
    ASSERT_NE(popups.topPopup(), nullptr);
    EXPECT_EQ(popups.topPopup()->text(0), "Hello");
    EXPECT_EQ(seen, (std::vector<std::string>{"Note:Hello"}));
}

TEST_F(PopupTest, ModalPopupTakesThePressesOfWhatLiesBelow) {
    auto* canvas = MakeCanvas("Canvas")->object();
    auto* below = UiBuilder::CreateButton(canvas, "Below", "Below", {0.f, 0.f}, {200.f, 100.f});
    below->onClick.AddListener([&] { pressed.push_back("below"); });
    popups.Show("Note", {{"Hi"}, {}});
    stepFrames(10);
    // The button and the popup's panel share the middle of the screen, so this tap would reach the
    // button if the popup let it through.
    Tap(At({0.f, 0.f}));
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(driver().Press("Canvas/Below").ok);
    auto& touch = popups.touchDetector();
    input().InjectPointerDown(At({0.f, 0.f}));
    stepFrames(1);
    EXPECT_EQ(touch.current().uiObject, popups.topPopup()->object()->Find("Panel"));
    input().InjectPointerUp(At({0.f, 0.f}));
    stepFrames(1);
    stepFrames(1);
    EXPECT_FALSE(touch.current().touching);
    EXPECT_EQ(touch.uiObjectUnderTouch(), nullptr);
}

TEST_F(PopupTest, ViewsShowHideAndToggle) {
    auto* canvas = MakeCanvas("Canvas")->object();
    auto* view =
        UiBuilder::CreatePanel(canvas, "Panel", {0.f, 0.f}, {400.f, 400.f})->AddComponent<engine::View>();
    auto* group = view->group();
    // Without the fade the object is inactive as soon as the call returns.
    view->Hide(false);
    EXPECT_FALSE(view->object()->activeSelf());
    view->Show();
    EXPECT_TRUE(view->isShown());
    EXPECT_EQ(group->alpha(), 0.f);  // it was inactive: the fade starts from nothing
    stepFrames(8);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    view->Toggle();
    EXPECT_FALSE(view->isShown());
    EXPECT_FALSE(group->blocksRaycasts);  // at once
    EXPECT_TRUE(view->object()->activeSelf());
    view->Toggle();  // shown again before the hide finished: the hide is dropped
    // Ten frames are more than the seven that a hide needs below, so a hide still pending would
    // have switched the object off by now.
    stepFrames(10);
    EXPECT_TRUE(view->object()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    view->Toggle();
    stepFrames(7);
    EXPECT_FALSE(view->object()->activeSelf());
}

}  // namespace
