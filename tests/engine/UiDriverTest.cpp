/*
 * Plays the part of a user through UiDriver on a login page built in code, and checks what the
 * driver does, refuses and prints. A gesture call returns at once with a Result that says whether
 * it was accepted; its effect comes as frames are stepped, so tests assert the Result, step or
 * Settle, then read the listeners' event list. Dump is compared as whole text, so the order and
 * wording of its lines are part of what is fixed here. The last test works on an InputField
 * directly, without the driver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/standins/Camera.h"
#include "engine/standins/MeshFilter.h"
#include "engine/standins/MeshRenderer.h"
#include "engine/standins/SpriteRenderer.h"
#include "engine/standins/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiEventRouter.h"
#include "engine/ui/UiRect.h"
#include "support/UiTest.h"

using engine::UiBuilder;
using engine::UiDriver;

namespace {

// Counts how long a press lasted, as the press-and-hold cells do.
class PressTimer : public engine::Component, public engine::PointerReceiver {
public:
    // The mask passed to the base names the pointer events this receiver takes. It sits on the
    // same object as a Button, and both get the press.
    PressTimer() : PointerReceiver(kDown | kUp) {}
    // -1 means not seen yet; the handlers rely on it to keep the first press and ignore later
    // ones.
    int64_t downFrame = -1, upFrame = -1;
    // The first press only.
    void OnPointerDown(engine::PointerEventData&) override {
        if (downFrame < 0) downFrame = world().clock().frameCount();
    }
    void OnPointerUp(engine::PointerEventData&) override {
        if (upFrame < 0) upFrame = world().clock().frameCount();
    }
};

class UiDriverTest : public qvtest::UiTest {
protected:
    // Builds one control of each kind, spaced so that none covers another, because the driver
    // refuses a covered target. The order of creation is also the order in which Dump lists them,
    // so a control added or moved here changes the expected text below.
    UiDriverTest() {
        login = MakeCanvas("Login")->object();
        UiBuilder::CreateLabel(login, "Title", "Welcome", {0.f, 700.f}, {600.f, 100.f});
        UiBuilder::CreateRichLabel(login, "Hint", "<color=red>Check</color> your\nmail", {0.f, 600.f},
                                   {600.f, 100.f});
        ok = UiBuilder::CreateButton(login, "Ok", "Sign in", {0.f, 0.f}, {300.f, 100.f});
        guest = UiBuilder::CreateButton(login, "Guest", "Guest", {0.f, -150.f}, {300.f, 100.f});
        // Stays visible but cannot be pressed: Press must refuse it, while Dump still lists it,
        // marked as disabled.
        guest->interactable = false;
        email = UiBuilder::CreateInputField(login, "Email", {0.f, 300.f}, {600.f, 100.f}, "e-mail");
        password = UiBuilder::CreateInputField(login, "Password", {0.f, 180.f}, {600.f, 100.f});
        password->contentType = engine::InputField::ContentType::Password;
        remember =
            UiBuilder::CreateToggle(login, "Remember", "Remember me", {0.f, -300.f}, {400.f, 80.f}, true);
        region = UiBuilder::CreateDropdown(login, "Region", {0.f, -450.f}, {400.f, 80.f},
                                           {"None", "Asia", "Europe"});
        hidden = MakeCanvas("Hidden")->object();
        UiBuilder::CreateLabel(hidden, "Secret", "not shown", {0.f, 0.f}, {100.f, 100.f});
        auto* hiddenGroup = hidden->AddComponent<engine::CanvasGroup>();
        hiddenGroup->setAlpha(0.f);
        // The label on this canvas sits at the same place as Ok. With raycasts left on, it could
        // take the pointer meant for the button although nobody sees it.
        hiddenGroup->blocksRaycasts = false;
        ok->onClick.AddListener([this] { events.push_back("ok"); });
    }
    engine::Object* login;
    engine::Object* hidden;
    engine::Button* ok;
    engine::Button* guest;
    engine::InputField* email;
    engine::InputField* password;
    engine::Toggle* remember;
    engine::Dropdown* region;
    std::vector<std::string> events;
};

TEST_F(UiDriverTest, PressesAButtonByPathThroughThePointer) {
    UiDriver::Result r = driver().Press("Login/Ok");
    ASSERT_TRUE(r.ok) << r.error;
    // An accepted press is only queued. Code that reads the result of a click right after Press
    // sees the old state; the driver stays busy until the frame that delivers it.
    EXPECT_TRUE(events.empty());  // input takes effect in the next frame
    EXPECT_TRUE(driver().busy());
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"ok"}));
    EXPECT_FALSE(driver().busy());
}

// A refusal must name its reason, and must leave nothing in the queue. Each case is built to fail
// for one cause.
TEST_F(UiDriverTest, RefusesWhatAPlayerCouldNotPress) {
    struct Case {
        const char* path;
        const char* reason;
    };
    // Spans y from -100 to 100, so it hides Ok completely but ends where Guest begins. Guest is
    // thus refused for being disabled and not for being covered.
    auto* cover = UiBuilder::CreatePanel(login, "Cover", {0.f, 0.f}, {400.f, 200.f});
    const Case cases[] = {
        {"Login/Nope", "no active object at Login/Nope"},
        {"Login/Ok", "Login/Ok is covered by Login/Cover"},
        {"Login/Guest", "Login/Guest is not interactable"},
        {"Login/Title", "Login/Title takes no pointer"},
    };
    // Without this the label would be a valid raycast target and the last case would lose its
    // reason.
    login->Find("Title")->GetComponent<engine::Label>()->raycastTarget = false;
    for (const Case& c : cases) {
        UiDriver::Result r = driver().Press(c.path);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
    EXPECT_FALSE(driver().busy());
    // The frame after Destroy lets the cover go before the same path is pressed again, this time
    // with success. That shows the earlier refusal came from the cover alone.
    world().Destroy(cover);
    stepFrames(1);
    Press("Login/Ok");
    EXPECT_EQ(events, (std::vector<std::string>{"ok"}));
}

TEST_F(UiDriverTest, HoldLastsItsTimeAndGesturesRunInTurn) {
    auto* timer = ok->object()->AddComponent<PressTimer>();
    // Both gestures are accepted before any frame runs. The press may not cut the hold short, or
    // the distance between down and up would fall below 15 frames.
    ASSERT_TRUE(driver().Hold("Login/Ok", 0.5f).ok);
    ASSERT_TRUE(driver().Press("Login/Ok").ok);  // waits for the hold
    Settle();
    EXPECT_EQ(timer->upFrame - timer->downFrame, 15);           // 0.5 s at 30 fps, then...
    EXPECT_EQ(events, (std::vector<std::string>{"ok", "ok"}));  // ...a hold released over it is a click too
}

TEST_F(UiDriverTest, TypesTogglesAndPicksAsAPlayer) {
    std::vector<std::string> seen;
    // Gives the field something to replace. Typing first clears it, which is why the first
    // notification is an empty change and not "olda".
    email->SetTextWithoutNotify("old");
    email->onValueChanged.AddListener([&](const std::string& t) { seen.push_back("change " + t); });
    email->onEndEdit.AddListener([&](const std::string& t) { seen.push_back("end " + t); });
    remember->onValueChanged.AddListener([&](bool on) { seen.push_back(on ? "on" : "off"); });
    region->onValueChanged.AddListener([&](int v) { seen.push_back("region " + std::to_string(v)); });
    ASSERT_TRUE(driver().Type("Login/Email", "ab").ok);
    // Type has done its work by the time it returns, unlike the gestures below that need Settle.
    // It reports each character as a change, ends the edit once, and leaves nothing selected.
    EXPECT_EQ(seen, (std::vector<std::string>{"change ", "change a", "change ab", "end ab"}));
    EXPECT_EQ(world().Service<engine::UiEventRouter>().selectedObject(), nullptr);
    ASSERT_TRUE(driver().Toggle("Login/Remember").ok);
    ASSERT_TRUE(driver().PickText("Login/Region", "Europe").ok);  // after the toggle's frame
    Settle();
    // The toggle was built on, so one flip gives "off". "Europe" is the third option, hence index
    // 2, and the order of the two entries shows that the pick waited its turn.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"change ", "change a", "change ab", "end ab", "off", "region 2"}));
    // Three options give indexes 0 to 2, so 3 is just out of range. The next two calls name a
    // button where a field and a toggle are needed.
    EXPECT_FALSE(driver().Pick("Login/Region", 3).ok);
    EXPECT_FALSE(driver().Type("Login/Ok", "x").ok);
    EXPECT_FALSE(driver().Toggle("Login/Ok").ok);
}

TEST_F(UiDriverTest, DumpShowsWhatAPlayerSeesOnVisibleCanvasesOnly) {
    // Six characters typed, six stars dumped: the content type masks the text, so the dump never
    // carries the password itself.
    ASSERT_TRUE(driver().Type("Login/Password", "s3cret").ok);
    // Rich text loses its tags, and its line break is written as a backslash and an n, which keeps
    // one control on one line. The Hidden canvas is absent because its alpha is 0.
    EXPECT_EQ(driver().Dump(),
              "canvas Login\n"
              "  label Title: Welcome\n"
              "  label Hint: Check your\\nmail\n"
              "  button Ok: Sign in\n"
              "  button Guest (disabled): Guest\n"
              "  input Email: \n"
              "  input Password: ******\n"
              "  toggle Remember [on]: Remember me\n"
              "  dropdown Region [0]: None\n");
    // Half transparent counts as visible. The group still blocks no raycasts, so being listed does
    // not depend on taking the pointer.
    hidden->GetComponent<engine::CanvasGroup>()->setAlpha(0.5f);
    login->SetActive(false);
    EXPECT_EQ(driver().Dump(), "canvas Hidden\n  label Secret: not shown\n");
}

// The 3D world comes first, by object path, as the main camera sees it: what lies behind it, is
// transparent or has an empty text is left out.
TEST_F(UiDriverTest, DumpListsWhatTheMainCameraSeesOfTheWorldFirst) {
    login->SetActive(false);
    hidden->GetComponent<engine::CanvasGroup>()->setAlpha(0.5f);
    const std::string canvas = "canvas Hidden\n  label Secret: not shown\n";
    EXPECT_EQ(driver().Dump(), canvas) << "no camera: no world";
    engine::Object* eye = world().CreateObject("Main Camera");
    // The tag is what makes this the main camera; its object's name is merely printed in the
    // heading.
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    engine::Object* plot = world().CreateObject("Plot");
    // The camera stands at the origin and looks along +z, so 10 is in front of it and -10, used
    // for Behind, is at its back. The children of Plot inherit this place.
    plot->localPosition = {0.f, 0.f, 10.f};
    auto* soil = plot->AddComponent<engine::MeshRenderer>();
    plot->AddComponent<engine::MeshFilter>()->mesh = "farm_dry";
    // A grey of 0.5 is 127.5 of 255, rounded up to 128, which prints as #808080.
    soil->material.SetColor(engine::Material::kBaseColor, {0.5f, 0.5f, 0.5f, 1.f});
    engine::Object* crop = world().CreateObject("Crop", plot);
    // Crop has no MeshFilter to name a mesh, so its line shows the object's own name, with the
    // texture in brackets.
    crop->AddComponent<engine::MeshRenderer>()->material.SetTexture(engine::Material::kBaseMap,
                                                                    "crop/carrot");
    auto* mark = world().CreateObject("Mark", plot)->AddComponent<engine::SpriteRenderer>();
    mark->sprite = "farm/mark";
    mark->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    auto* timer = world().CreateObject("Timer", plot)->AddComponent<engine::TextMesh>();
    timer->text = "00:00:59";
    auto* empty = world().CreateObject("Name", plot)->AddComponent<engine::TextMesh>();
    engine::Object* behind = world().CreateObject("Behind");
    behind->localPosition = {0.f, 0.f, -10.f};
    behind->AddComponent<engine::MeshRenderer>();
    auto* gone = world().CreateObject("Gone")->AddComponent<engine::MeshRenderer>();
    gone->object()->localPosition = {0.f, 0.f, 10.f};
    gone->color = engine::Color::clear();
    const std::string world0 =
        "world Main Camera\n"
        "  model Plot: farm_dry #808080\n"
        "  model Plot/Crop: Crop (crop/carrot)\n"
        "  sprite Plot/Mark: farm/mark (inside mask)\n";
    EXPECT_EQ(driver().Dump(), world0 + "  text Plot/Timer: 00:00:59\n" + canvas);
    // Swaps the two texts' roles: the timer turns transparent and the empty one gets words. One
    // line must go and the other appear, with the rest unchanged.
    timer->color = engine::Color::clear();
    empty->text = "Carrot";
    EXPECT_EQ(driver().Dump(), world0 + "  text Plot/Name: Carrot\n" + canvas);
}

// A recycling list keeps its row views in any order among themselves; the player reads them top
// to bottom, and only those inside the viewport.
TEST_F(UiDriverTest, DumpShowsAListsRowsInsideItsViewportInScreenOrder) {
    login->SetActive(false);
    engine::Object* canvas = MakeCanvas("Shop")->object();
    auto* list = UiBuilder::CreateScrollView(canvas, "List", {0.f, 0.f}, {400.f, 400.f}, {400.f, 1000.f});
    engine::Object* content = list->content->object();
    // Children in the order a recycled pool leaves them: row 3 first, row 0 last; row 5 is below.
    for (int row : {3, 1, 5, 2, 0}) {
        auto* label = UiBuilder::CreateLabel(content, "Row" + std::to_string(row),
                                             "row " + std::to_string(row), {0.f, 0.f}, {400.f, 100.f});
        auto* rect = label->object()->GetComponent<engine::UiRect>();
        // Pins the row to the content's top left corner, so a negative y counts downwards. Row n
        // then covers 10 + 100n to 110 + 100n below the top.
        rect->anchorMin = rect->anchorMax = {0.f, 1.f};
        rect->pivot = {0.f, 1.f};
        rect->setAnchoredPosition({0.f, -100.f * static_cast<float>(row) - 10.f});
    }
    // The viewport is 400 high. Row 3 covers 310 to 410 and is cut off at the bottom, yet it is
    // listed; row 5 starts at 510 and is not.
    EXPECT_EQ(driver().Dump(),
              "canvas Shop\n"
              "  label List/Viewport/Content/Row0: row 0\n"
              "  label List/Viewport/Content/Row1: row 1\n"
              "  label List/Viewport/Content/Row2: row 2\n"
              "  label List/Viewport/Content/Row3: row 3\n");
    // Scrolled on by two rows, rows 0 and 1 leave the view and row 5 comes in (row 4 has no view).
    list->content->setAnchoredPosition({0.f, 210.f});
    // The view now spans 210 to 610. Row 1 ends exactly at 210, and touching the edge does not
    // count as inside; row 5 ends exactly at 610 and fits.
    EXPECT_EQ(driver().Dump(),
              "canvas Shop\n"
              "  label List/Viewport/Content/Row2: row 2\n"
              "  label List/Viewport/Content/Row3: row 3\n"
              "  label List/Viewport/Content/Row5: row 5\n");
}

TEST_F(UiDriverTest, DragScrollsAViewAndDragToDropsOnATarget) {
    auto* list = UiBuilder::CreateScrollView(login, "List", {0.f, -700.f}, {400.f, 200.f}, {400.f, 1000.f});
    list->horizontal = false;
    ASSERT_TRUE(driver().Drag("Login/List", {0.f, 150.f}, 5).ok);
    Settle();
    stepFrames(60);
    // Dragging up by 150 carries the content up with the pointer, which shows what lies further
    // down. The normalized position is 1 at the top, so it must have fallen.
    EXPECT_GT(list->content->anchoredPosition().y, 100.f);
    EXPECT_LT(list->verticalNormalizedPosition(), 1.f);

    struct Drop : engine::Component, engine::PointerReceiver {
        Drop() : PointerReceiver(kDrop) {}
        int drops = 0;
        void OnDrop(engine::PointerEventData&) override { ++drops; }
    };
    // Has no handlers of its own. It marks Item as something that takes drag events, so that the
    // gesture has a source to drag.
    struct Drag : engine::Component, engine::PointerReceiver {
        Drag() : PointerReceiver(kBeginDrag | kDrag | kEndDrag) {}
    };
    auto* item = UiBuilder::CreateImage(login, "Item", {-400.f, 500.f}, {100.f, 100.f})->object();
    item->AddComponent<Drag>();
    auto* slot = UiBuilder::CreateImage(login, "Slot", {400.f, 500.f}, {100.f, 100.f})->object();
    auto* drop = slot->AddComponent<Drop>();
    ASSERT_TRUE(driver().DragTo("Login/Item", "Login/Slot").ok);
    Settle();
    // The drop goes to the object under the pointer at release, here Slot, and it must come once
    // for the whole gesture.
    EXPECT_EQ(drop->drops, 1);
}

TEST_F(UiDriverTest, LimitsOnWhatACallerAsks) {
    EXPECT_FALSE(driver().Hold("Login/Ok", UiDriver::kMaxHoldSeconds + 1.f).ok);
    EXPECT_FALSE(driver().Hold("Login/Ok", -1.f).ok);
    EXPECT_FALSE(driver().Drag("Login/Ok", {10.f, 0.f}, UiDriver::kMaxGestureFrames + 1).ok);
    // NaN compares false with everything, so a plain range check written as "too large or too
    // small" would let it through; it needs a test of its own.
    EXPECT_FALSE(driver().Drag("Login/Ok", {std::nanf(""), 0.f}).ok);
    EXPECT_FALSE(driver().TapPoint({std::nanf(""), 1.f}).ok);
    EXPECT_FALSE(driver().Type("Login/Email", std::string(UiDriver::kMaxTypedBytes + 1, 'x')).ok);
    EXPECT_FALSE(driver().busy());
    // A long but allowed text stops at the field's own limit.
    email->characterLimit = 8;
    // Reaching the field's limit is no error: the call succeeds and the text is cut to 8
    // characters. Going over kMaxTypedBytes, above, is refused outright.
    ASSERT_TRUE(driver().Type("Login/Email", "0123456789").ok);
    EXPECT_EQ(email->text(), "01234567");
    // One runs, kMaxQueuedGestures wait.
    for (size_t i = 0; i <= UiDriver::kMaxQueuedGestures; ++i) ASSERT_TRUE(driver().TapPoint({1.f, 1.f}).ok);
    // The loop above runs kMaxQueuedGestures + 1 times with no frame in between, which fills the
    // running place and the whole queue. This tap is the first without room.
    EXPECT_FALSE(driver().TapPoint({1.f, 1.f}).ok);
    Settle(UiDriver::kMaxQueuedGestures + 10);
}

class InputFieldTest : public qvtest::UiTest {};

// Two limits with different units: kMaxTextLength counts bytes, characterLimit counts characters.
// Neither may cut through a multi-byte UTF-8 sequence, as that would leave invalid text.
TEST_F(InputFieldTest, TextStaysWithinItsLimitsWithoutSplittingCharacters) {
    auto* canvas = MakeCanvas("Canvas")->object();
    auto* field = UiBuilder::CreateInputField(canvas, "Field", {0.f, 0.f}, {400.f, 80.f});
    std::string wide;
    for (size_t i = 0; i < engine::InputField::kMaxTextLength; ++i)
        wide += "\xC3\xA9";  // twice the limit in bytes
    field->SetText(wide);
    EXPECT_EQ(field->text().size(), engine::InputField::kMaxTextLength);
    // The last two bytes still form a whole character, so the cut fell between characters.
    EXPECT_EQ(field->text().substr(field->text().size() - 2), "\xC3\xA9");
    field->SetText("");
    field->characterLimit = 3;
    field->Focus();
    field->Type(
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xA7\xE3\x81\x99");  // five characters, three bytes each
    // Three characters remain, which is 9 bytes of the 15 typed. A limit that counted bytes would
    // have kept just one.
    EXPECT_EQ(field->text(), "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    EXPECT_EQ(field->textComponent->text, field->text());
    EXPECT_FALSE(field->placeholder->enabled());
}

}  // namespace
