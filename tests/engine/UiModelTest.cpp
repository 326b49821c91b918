/*
 * Checks the numbers behind the UI rather than its pixels: rectangles, group flags and alpha,
 * label measures, object templates and scrolling. The screen is 1080 by 1920 with its origin at
 * the bottom left and y upwards, so a centred child at offset (0, 0) has its middle at (540, 960).
 * Values are set on a component and read back directly, while the scroll tests also step frames,
 * because dragging, gliding and change reports happen over time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "support/UiTest.h"

using engine::UiBuilder;
using engine::UiRect;
using engine::Vector2;

namespace {

class UiModelTest : public qvtest::UiTest {
protected:
    UiModelTest() { canvas = MakeCanvas("Canvas")->object(); }
    engine::Object* canvas;
};

// Takes the bottom left corner and the size. The tolerance absorbs float rounding from chained
// anchors and scales.
void ExpectRect(UiRect::Rect r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(UiModelTest, RectanglesFollowPivotAnchorsOffsetsAndParentScale) {
    ExpectRect(UiRect::ScreenRectOf(canvas), 0.f, 0.f, 1080.f, 1920.f);
    UiRect* panel = UiBuilder::CreateRect(canvas, "Panel", {100.f, 0.f}, {400.f, 200.f});
    // The centre is at 540 + 100 = 640 and 960; half of 400 by 200 off each way gives the corner
    // (440, 860).
    ExpectRect(panel->screenRect(), 440.f, 860.f, 400.f, 200.f);

    // A top strip: anchored to the parent's top edge, 100 high, pivot at its top.
    UiRect* strip = UiBuilder::CreateRect(panel->object(), "Strip", {0.f, 0.f}, {0.f, 100.f});
    // With x anchors 0 and 1 the width is the parent's 400 plus the strip's own 0. The y anchors
    // are equal, so the height is the strip's own 100.
    strip->anchorMin = {0.f, 1.f};
    strip->anchorMax = {1.f, 1.f};
    strip->pivot = {0.5f, 1.f};
    // The panel's top edge is at 1060; 10 below it puts the strip's top at 1050 and its bottom at
    // 950.
    strip->setAnchoredPosition({0.f, -10.f});
    EXPECT_EQ(strip->size(), (Vector2{400.f, 100.f}));
    ExpectRect(strip->screenRect(), 440.f, 950.f, 400.f, 100.f);
    // Only the bottom left corner moves: the right and top offsets stay at (0, -10), so the width
    // shrinks to 400 - 20 = 380.
    strip->setOffsetMin({20.f, -110.f});  // 20 in from the left edge
    EXPECT_EQ(strip->size(), (Vector2{380.f, 100.f}));
    EXPECT_EQ(strip->offsetMin(), (Vector2{20.f, -110.f}));
    EXPECT_EQ(strip->offsetMax(), (Vector2{0.f, -10.f}));
    // Sets the resulting size, not the difference from the anchors, so 200 by 50 reads back
    // although the strip stretches with its parent.
    strip->setSize({200.f, 50.f});
    EXPECT_EQ(strip->size(), (Vector2{200.f, 50.f}));

    // Scaling works about the pivot: the centre stays at (640, 960) while the size halves, so the
    // corner moves to (540, 910).
    panel->object()->localScale = {0.5f, 0.5f, 1.f};
    ExpectRect(panel->screenRect(), 540.f, 910.f, 200.f, 100.f);
    // Local coordinates count from the pivot, so the panel's centre on the screen maps to zero.
    EXPECT_EQ(panel->ScreenToLocal({640.f, 960.f}), (Vector2{0.f, 0.f}));

    // Canvas units are screen pixels divided by the factor: 1080 / 2 = 540 and 1920 / 2 = 960.
    canvas->GetComponent<engine::Canvas>()->scaleFactor = 2.f;
    EXPECT_EQ(UiRect::SizeOf(canvas), (Vector2{540.f, 960.f}));
    // Sides are clamped, 0 up to 1 and 99999 down to the limit. This comes last because the
    // rectangles above depend on the 1080 by 1920 screen.
    engine::Screen::SetResolution(0, 99999, true);
    EXPECT_EQ(engine::Screen::width(), 1);
    EXPECT_EQ(engine::Screen::height(), engine::Screen::kMaxSide);
}

TEST_F(UiModelTest, GroupsMultiplyAlphaAndPassFlagsDown) {
    engine::Object* outer = UiBuilder::CreatePanel(canvas, "Outer", {0.f, 0.f}, {100.f, 100.f});
    engine::Object* inner = UiBuilder::CreatePanel(outer, "Inner", {0.f, 0.f}, {50.f, 50.f});
    outer->GetComponent<engine::CanvasGroup>()->setAlpha(0.5f);
    inner->GetComponent<engine::CanvasGroup>()->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(inner), 0.25f);
    outer->GetComponent<engine::CanvasGroup>()->interactable = false;
    EXPECT_FALSE(engine::CanvasGroup::AllowsInteraction(inner));
    // A disabled group counts as absent: the inner object may interact again and only its own
    // alpha of 0.5 remains.
    outer->GetComponent<engine::CanvasGroup>()->SetEnabled(false);
    EXPECT_TRUE(engine::CanvasGroup::AllowsInteraction(inner));
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(inner), 0.5f);
    // Alpha is clamped on the way in, so 3 is stored as 1.
    inner->GetComponent<engine::CanvasGroup>()->setAlpha(3.f);
    EXPECT_FLOAT_EQ(inner->GetComponent<engine::CanvasGroup>()->alpha(), 1.f);
}

TEST_F(UiModelTest, LabelsMeasureWhatTheyShow) {
    auto* rich =
        UiBuilder::CreateRichLabel(canvas, "Rich", "<color=#FF0000>AB</color>c<b></b> <3", {}, {10.f, 10.f});
    rich->fontSize = 20;
    // Known tags vanish, even an empty pair, while "<3" is no tag and stays as text.
    EXPECT_EQ(rich->visibleText(), "ABc <3");
    // A narrow character measures half the font size, and the space counts: 6 characters at 10
    // each.
    EXPECT_FLOAT_EQ(rich->preferredWidth(), 6 * 10.f);
    rich->text = "\xE4\xBD\xA0\xE5\xA5\xBD\nabc";  // two wide characters over three narrow ones
    // The widest line decides: two wide characters at 20 beat three narrow ones at 10. Two lines
    // of 20 give the height.
    EXPECT_FLOAT_EQ(rich->preferredWidth(), 40.f);
    EXPECT_FLOAT_EQ(rich->preferredHeight(), 40.f);
    // The two kinds stay apart in look-ups.
    UiBuilder::CreateLabel(rich->object(), "Plain", "x", {}, {10.f, 10.f});
    EXPECT_EQ(canvas->GetComponentsInChildren<engine::RichLabel>().size(), 1u);
    EXPECT_EQ(canvas->GetComponentsInChildren<engine::Label>().size(), 1u);
}

TEST_F(UiModelTest, TemplatesCopyUnderAParentKeepingOrResettingPlacement) {
    struct Wired : engine::Component {
        engine::Image* icon = nullptr;
        bool sawIcon = false;
        // Records whether the icon was already wired. It is set after AddComponent in the builder,
        // so OnCreate must wait until the builder has returned.
        void OnCreate() override { sawIcon = icon != nullptr; }
    };
    engine::ObjectTemplate row("Row", [](engine::World& w) {
        engine::Object* root = w.CreateObject("Row");
        root->localPosition = {10.f, 20.f, 0.f};
        auto* wired = root->AddComponent<Wired>();
        wired->icon = w.CreateObject("Icon", root)->AddComponent<engine::Image>();
        return root;
    });
    engine::Object* parent = UiBuilder::CreateRect(canvas, "List", {100.f, 100.f}, {10.f, 10.f})->object();
    // With true the copy keeps its world position, although the parent is placed elsewhere; with
    // false the same numbers are kept as the local position under the parent.
    engine::Object* kept = row.Instantiate(parent, true);
    engine::Object* reset = row.Instantiate(parent, false);
    EXPECT_EQ(kept->name(), "Row(Clone)");
    EXPECT_EQ(kept->position(), (engine::Vector3{10.f, 20.f, 0.f}));
    EXPECT_EQ(reset->localPosition, (engine::Vector3{10.f, 20.f, 0.f}));
    EXPECT_TRUE(kept->GetComponent<Wired>()->sawIcon);
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_EQ(kept->scene(), parent->scene());

    engine::ObjectTemplate broken("Broken",
                                  [](engine::World&) -> engine::Object* { throw std::runtime_error("bad"); });
    // An exception in the builder does not reach the caller: it is logged with the template's name
    // and the result is null.
    EXPECT_EQ(broken.Instantiate(parent), nullptr);
    EXPECT_TRUE(log().Contains("Template Broken failed: bad"));

    engine::ObjectTemplate::DestroyChildren(parent);
    EXPECT_EQ(parent->childCount(), 0);  // at once
    EXPECT_TRUE(kept->isDestroyed());
    parent->AddComponent<engine::Image>();  // components can be added at run time
    EXPECT_NE(parent->GetComponent<engine::Image>(), nullptr);
}

class ScrollViewTest : public UiModelTest {
protected:
    // The content is 1200 high in a view of 400, so it can travel 800. The first step must report
    // nothing, since a test below expects exactly one entry.
    ScrollViewTest() {
        view = UiBuilder::CreateScrollView(canvas, "List", {0.f, 0.f}, {400.f, 400.f}, {400.f, 1200.f});
        view->horizontal = false;
        view->onValueChanged.AddListener([this](Vector2 p) { reported.push_back(p.y); });
        stepFrames(1);
    }
    // Presses at the view's centre and moves in four equal steps, one frame each, so a drag of 200
    // passes 50, 100, 150 and 200. Spreading it over frames is what gives the view a speed to
    // glide on with.
    void DragBy(float dy) {
        input().InjectPointerDown(At({0.f, 0.f}));
        stepFrames(1);
        for (int i = 1; i <= 4; ++i) {
            input().InjectPointerMove(At({0.f, dy * static_cast<float>(i) / 4.f}));
            stepFrames(1);
        }
        input().InjectPointerUp(At({0.f, dy}));
        stepFrames(1);
    }
    engine::ScrollView* view;
    std::vector<float> reported;
};

TEST_F(ScrollViewTest, NormalisedPositionRunsFromTopToBottom) {
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.f);
    // 1 is the top and 0 the bottom, so the content has moved up by its full travel, 1200 - 400 =
    // 800.
    view->setVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(view->content->anchoredPosition().y, 800.f);
    view->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(view->content->anchoredPosition().y, 400.f);
    stepFrames(1);
    // Both sets fall in one frame, and only the final position is reported.
    EXPECT_EQ(reported, (std::vector<float>{0.5f}));
}

TEST_F(ScrollViewTest, DragMovesTheContentAndInertiaCarriesItOn) {
    DragBy(200.f);
    float afterDrag = view->content->anchoredPosition().y;
    EXPECT_GE(afterDrag, 200.f);  // the release frame already glides on
    EXPECT_GT(view->velocity.y, 0.f);
    stepFrames(10);
    EXPECT_GT(view->content->anchoredPosition().y, afterDrag);
    stepFrames(300);
    // Compared exactly: the glide must come to a full stop and not just fade towards zero.
    EXPECT_EQ(view->velocity.y, 0.f);
    EXPECT_FALSE(reported.empty());
}

TEST_F(ScrollViewTest, PullPastAnEndIsElasticAndSpringsBack) {
    DragBy(-200.f);  // pull down past the top
    float pulled = view->content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.f);
    EXPECT_GT(pulled, -200.f);  // rubber band: less than the finger moved
    // The normalised position is not clamped while pulled: the top is 1, so past the top it
    // exceeds 1.
    EXPECT_GT(view->verticalNormalizedPosition(), 1.f);
    // Enough frames for the spring to bring the content back to within half a unit, with the speed
    // at exactly zero.
    stepFrames(120);
    EXPECT_NEAR(view->content->anchoredPosition().y, 0.f, 0.5f);
    EXPECT_EQ(view->velocity.y, 0.f);
}

}  // namespace
