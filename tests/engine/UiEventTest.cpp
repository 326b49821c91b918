/*
 * Drives injected pointer input through a small canvas and checks which widgets react, in what
 * order, and what happens when objects vanish in mid-press. The fixture's listeners append to one
 * shared vector, so an expectation compares the whole history since the test began, not just the
 * last tap. Positions are offsets from the canvas centre, which At turns into screen points.
 * Injected presses, moves and releases are stepped through frames before their effects are
 * checked. A recording component logs the raw receiver callbacks next to the widgets' own events,
 * and the last test exercises the event type without a canvas.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiEventRouter.h"
#include "engine/ui/UiRect.h"
#include "support/UiTest.h"

using engine::UiBuilder;
using engine::Vector2;

namespace {

// Records every pointer event it receives, as "<name>.<kind>".
class Recorder : public engine::Component, public engine::PointerReceiver {
public:
    // The mask is passed straight to PointerReceiver, so a narrower one limits the kinds this
    // recorder asks for; by default it asks for all seven.
    explicit Recorder(unsigned kinds = kDown | kUp | kClick | kBeginDrag | kDrag | kEndDrag | kDrop)
        : PointerReceiver(kinds) {}
    // Not owned. It is set after AddComponent, and events that come while it is null are dropped.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("end"); }
    void OnDrop(engine::PointerEventData&) override { Note("drop"); }

private:
    // The object's name comes first, so recorders on several objects can share one log: a press on
    // A adds "A.down".
    void Note(const char* what) {
        if (log) log->push_back(object()->name() + "." + what);
    }
};

// The small canvas: buttons A (left) and B (right), a blocking panel over B, a toggle below and a
// drop-down above.
class SmallCanvasTest : public qvtest::UiTest {
protected:
    // A spans x from -300 to -100 and B from 100 to 300. The cover spans 50 to 350 and is made
    // after B, so it lies over the whole of B and leaves A free.
    SmallCanvasTest() {
        canvas = MakeCanvas("Canvas")->object();
        a = UiBuilder::CreateButton(canvas, "A", "Left", {-200.f, 0.f}, {200.f, 100.f});
        b = UiBuilder::CreateButton(canvas, "B", "Right", {200.f, 0.f}, {200.f, 100.f});
        cover = UiBuilder::CreatePanel(canvas, "Cover", {200.f, 0.f}, {300.f, 200.f})
                    ->GetComponent<engine::CanvasGroup>();
        toggle = UiBuilder::CreateToggle(canvas, "Remember", "Remember me", {0.f, -300.f}, {400.f, 80.f});
        dropdown = UiBuilder::CreateDropdown(canvas, "Region", {0.f, 300.f}, {400.f, 80.f},
                                             {"None", "Asia", "Europe"});
        a->onClick.AddListener([this] { clicks.push_back("A"); });
        b->onClick.AddListener([this] { clicks.push_back("B"); });
        toggle->onValueChanged.AddListener(
            [this](bool on) { clicks.push_back(on ? "toggle on" : "toggle off"); });
        // The drop-down reports the option's index, not its text: None is 0, Asia 1 and Europe 2.
        dropdown->onValueChanged.AddListener(
            [this](int v) { clicks.push_back("pick " + std::to_string(v)); });
    }
    engine::Object* canvas;
    engine::Button* a;
    engine::Button* b;
    engine::CanvasGroup* cover;
    engine::Toggle* toggle;
    engine::Dropdown* dropdown;
    // Shared by the listeners above and not cleared by a test, so expected values build up from
    // one tap to the next.
    std::vector<std::string> clicks;
};

// The middle expectation repeats the first one on purpose of the rule: a transparent cover must
// add nothing, and B is heard only once blocking is off.
TEST_F(SmallCanvasTest, ClickReachesOnlyTheButtonThatNoBlockingGroupCovers) {
    Tap(At({-200.f, 0.f}));
    Tap(At({200.f, 0.f}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    // The cover still takes the pointer when transparent: only raycast blocking decides.
    cover->setAlpha(0.f);
    Tap(At({200.f, 0.f}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    cover->blocksRaycasts = false;
    Tap(At({200.f, 0.f}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
}

// A click needs press and release on the same receiver. The two cases release over another widget
// and over empty canvas, and neither A nor the toggle may react.
TEST_F(SmallCanvasTest, ReleaseElsewhereIsNoClick) {
    input().InjectPointerDown(At({-200.f, 0.f}));
    // The press takes effect in the stepped frame, so isPressed can be read only after it.
    stepFrames(1);
    EXPECT_TRUE(a->isPressed());
    input().InjectPointerUp(At({0.f, -300.f}));  // over the toggle: another click receiver
    stepFrames(1);
    // Press and release are both injected before one step, so the two must also be handled in
    // order within a single frame.
    input().InjectPointerDown(At({-200.f, 0.f}));
    input().InjectPointerUp(At({-400.f, -700.f}));  // over nothing
    stepFrames(1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(a->isPressed());
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(SmallCanvasTest, SetWithoutNotifyFiresNoListener) {
    toggle->SetIsOnWithoutNotify(true);
    // A silent set still updates the caption; only the notice is left out.
    dropdown->SetValueWithoutNotify(2);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText->text, "Europe");
    toggle->SetIsOn(true);  // no change, no notice
    // The options have indices 0 to 2, so 7 becomes 2, which is already the value.
    dropdown->SetValue(7);  // clamped to the last option: no change
    EXPECT_TRUE(clicks.empty());
    // The tap reports "toggle off" only because the silent set above really turned the toggle on.
    Tap(At({0.f, -300.f}));
    dropdown->SetValue(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"toggle off", "pick 1"}));
}

TEST_F(SmallCanvasTest, RemovingCodeListenersKeepsTheSceneListener) {
    int sceneCalls = 0;
    // Scene listeners are kept apart from those added with AddListener, so RemoveAllListeners
    // drops the fixture's "A" listener but not this one.
    a->onClick.AddSceneListener([&] { ++sceneCalls; });
    a->onClick.RemoveAllListeners();
    Tap(At({-200.f, 0.f}));
    EXPECT_EQ(sceneCalls, 1);
    EXPECT_TRUE(clicks.empty());
    a->onClick.AddListener([this] { clicks.push_back("second"); });
    Tap(At({-200.f, 0.f}));
    EXPECT_EQ(sceneCalls, 2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"second"}));
}

TEST_F(SmallCanvasTest, NonInteractableWidgetsTakeThePressButDoNothing) {
    a->interactable = false;
    Tap(At({-200.f, 0.f}));
    a->interactable = true;
    a->SetEnabled(false);  // a disabled button receives nothing; its image still takes the pointer
    Tap(At({-200.f, 0.f}));
    // Enabled again so that the group below is the only thing that can stop the next taps.
    a->SetEnabled(true);
    // The group sits on the canvas object itself, so it governs both A and the toggle beneath it.
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    Tap(At({-200.f, 0.f}));
    Tap(At({0.f, -300.f}));
    EXPECT_TRUE(clicks.empty());
    a->Press();  // a click from code honours the same state
    EXPECT_TRUE(clicks.empty());
    group->interactable = true;
    a->Press();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(SmallCanvasTest, HigherSortingOrderCanvasIsOnTop) {
    // Order 5 lifts this canvas above the fixture's own, and the shield, spanning x from -400 to
    // 0, covers A completely.
    auto* over = MakeCanvas("Over", 5)->object();
    auto* shield = UiBuilder::CreateImage(over, "Shield", {-200.f, 0.f}, {400.f, 400.f});
    Tap(At({-200.f, 0.f}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(world().Service<engine::UiEventRouter>().Raycast(At({-200.f, 0.f})), shield->object());
    // A plain field write is enough: the next tap must already use the new order, with -1 below
    // the fixture's canvas.
    over->GetComponent<engine::Canvas>()->sortingOrder = -1;
    Tap(At({-200.f, 0.f}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(SmallCanvasTest, PressSelectsAndFieldEndsEditingWhenDeselected) {
    auto* field = UiBuilder::CreateInputField(canvas, "Email", {0.f, -600.f}, {400.f, 80.f}, "e-mail");
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    auto& router = world().Service<engine::UiEventRouter>();
    Tap(At({0.f, -600.f}));
    EXPECT_EQ(router.selectedObject(), field->object());
    EXPECT_TRUE(field->isFocused());
    field->Type("ab");
    // The tap hits no receiver, which clears the selection; losing the selection is what ends the
    // edit and reports "ab" once.
    Tap(At({-400.f, -800.f}));  // empty space
    EXPECT_EQ(router.selectedObject(), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
}

TEST_F(SmallCanvasTest, ReceiversGetDownUpClickInOrderAndDragCancelsThePress) {
    std::vector<std::string> log;
    // The relay shares A's object with the button, so one tap must reach both: the log fills and
    // the click listener still runs.
    auto* relay = a->object()->AddComponent<Recorder>(
        engine::PointerReceiver::kDown | engine::PointerReceiver::kUp | engine::PointerReceiver::kClick);
    relay->log = &log;
    auto* area = UiBuilder::CreateImage(canvas, "Area", {0.f, 700.f}, {800.f, 300.f})->object();
    auto* dragger = area->AddComponent<Recorder>();
    dragger->log = &log;
    // The knob is a child of the area and lies at its centre, screen offset (0, 700). It takes
    // presses but no drags, so a drag passes up to the area.
    auto* knob = UiBuilder::CreateButton(area, "Knob", "", {0.f, 0.f}, {100.f, 100.f});
    knob->onClick.AddListener([this] { clicks.push_back("knob"); });

    Tap(At({-200.f, 0.f}));
    EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.up", "A.click"}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));

    // A drag that starts on the knob goes to the area; the knob gets up and no click.
    log.clear();
    input().InjectPointerDown(At({0.f, 700.f}));
    stepFrames(1);
    input().InjectPointerMove(At({5.f, 700.f}));  // below the drag threshold
    stepFrames(1);
    EXPECT_FALSE(world().Service<engine::UiEventRouter>().dragging());
    // The knob reaches only 50 from its centre, so x 60 is past its edge as well as past the drag
    // threshold.
    input().InjectPointerMove(At({60.f, 700.f}));
    stepFrames(1);
    // The release is back over the knob, where it would count as a click had the drag not
    // cancelled the press.
    input().InjectPointerUp(At({0.f, 700.f}));
    stepFrames(1);
    // There is no "Area.down", because the knob took the press. The drop must come before the end
    // of the drag.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Area.begin", "Area.drag", "Area.drag", "Area.drop", "Area.end"}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    EXPECT_FALSE(knob->isPressed());
}

TEST_F(SmallCanvasTest, ObjectsDestroyedDuringAPressAreSafe) {
    std::vector<std::string> log;
    // Runs after the fixture's listener, so "A" is still noted before the object goes.
    a->onClick.AddListener([this] { world().Destroy(a->object()); });
    auto* relay = a->object()->AddComponent<Recorder>();
    relay->log = &log;
    Tap(At({-200.f, 0.f}));  // the click destroys A before its relay's turn
    EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.up"}));
    // Without this the cover would take the press and B would never be the pressed object when it
    // is destroyed.
    cover->blocksRaycasts = false;
    input().InjectPointerDown(At({200.f, 0.f}));
    stepFrames(1);
    world().Destroy(b->object());  // gone before the release
    input().InjectPointerUp(At({200.f, 0.f}));
    stepFrames(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

// The slider spans x from -200 to 200. A press at -100 gives 100 / 400 = 0.25 of the range 0 to
// 10, that is 2.5, which whole numbers round up to 3.
TEST_F(SmallCanvasTest, SliderFollowsThePointer) {
    auto* slider = UiBuilder::CreateSlider(canvas, "Volume", {0.f, -800.f}, {400.f, 40.f}, 0.f, 10.f, 0.f);
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    input().InjectPointerDown(At({-100.f, -800.f}));  // a quarter along
    stepFrames(1);
    input().InjectPointerMove(At({200.f, -800.f}));  // past the right end
    stepFrames(1);
    // Released where the pointer already was, so the value stays 10 and no third notice may
    // follow.
    input().InjectPointerUp(At({200.f, -800.f}));
    stepFrames(1);
    EXPECT_EQ(values, (std::vector<float>{3.f, 10.f}));
    // The fill is sized by its anchor, which holds the value as a fraction: 10 of 10 gives 1.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.f);
}

TEST(UiEventTest, ListenerThatThrowsEndsAloneAndListenersMayEditTheList) {
    engine::UiEvent<int> event;
    std::vector<int> seen;
    // Captured by reference because the first listener needs the second one's handle, which exists
    // only after the second is added.
    int second = 0;
    event.AddListener([&](int v) {
        seen.push_back(v);
        event.RemoveListener(second);
        event.AddListener([&](int w) { seen.push_back(w * 10); });
    });
    second = event.AddListener([](int) { throw std::runtime_error("boom"); });
    event.AddListener([&](int v) { seen.push_back(v + 1); });
    // Seen gets 1 from the first listener and 2 from the third. The listener added during the call
    // is not in the snapshot and waits for the next Invoke.
    event.Invoke(1);  // the snapshot runs all three; the thrower is only logged
    // The first adds 2, the third 3, and the one added last time 2 * 10 = 20. Removing the thrower
    // a second time does nothing, and the newest listener is again left out.
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3, 20}));
}

}  // namespace
