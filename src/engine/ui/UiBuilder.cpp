/*
 * Assembles widget trees from objects and components. Most builders start from CreateRect, which
 * makes the child object and its rectangle, then add an image, the control component and inner
 * children. CreateStretched does the same for children that fill their parent, and InnerLabel
 * builds captions on top of it. Colours come from the UiStyle palette, and font sizes follow from
 * the height of the widget. PopupTemplate wraps the same calls in a function that receives the
 * world to build in.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/World.h"
#include "engine/popups/Popup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"

namespace engine {
namespace {
// box is the size of the surrounding widget. It is passed in because a stretched rectangle's own
// extraSize is zero; only its height is used, to choose the font size.
Label* InnerLabel(Object* parent, const std::string& name, const std::string& text, Vector2 box) {
    UiRect* r = UiBuilder::CreateStretched(parent, name);
    auto* l = r->object()->AddComponent<Label>();
    l->text = text;
    l->alignment = TextAlignment::MiddleCenter;
    l->raycastTarget = false;
    l->color = UiStyle::palette().text;
    l->fontSize = UiStyle::FontSizeFor(box.y);
    return l;
}

const UiStyle::Palette& Look() { return UiStyle::palette(); }
}  // namespace

Canvas* UiBuilder::CreateCanvas(World& world, const std::string& name, int sortingOrder) {
    Object* o = world.CreateObject(name);
    o->AddComponent<UiRect>();
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

UiRect* UiBuilder::CreateRect(Object* parent, const std::string& name, Vector2 position, Vector2 size) {
    Object* o = parent->world().CreateObject(name, parent);
    auto* r = o->AddComponent<UiRect>();
    // extraSize is added to the span between the anchors. With both anchors on one point that span
    // is zero, so this is the whole size.
    r->extraSize = size;
    r->setAnchoredPosition(position);
    return r;
}

UiRect* UiBuilder::CreateStretched(Object* parent, const std::string& name) {
    Object* o = parent->world().CreateObject(name, parent);
    auto* r = o->AddComponent<UiRect>();
    // The anchors sit on opposite corners of the parent and extraSize adds nothing to their span,
    // so the rectangle covers the parent without knowing its size.
    r->anchorMin = {0.f, 0.f};
    r->anchorMax = {1.f, 1.f};
    r->extraSize = {0.f, 0.f};
    r->setAnchoredPosition({0.f, 0.f});
    return r;
}

Object* UiBuilder::CreatePanel(Object* parent, const std::string& name, Vector2 position, Vector2 size) {
    Object* o = CreateRect(parent, name, position, size)->object();
    o->AddComponent<Image>()->color = Look().panel;
    // The group's alpha counts for the whole subtree: UiDriver leaves out of its dump a tree whose
    // effective alpha is 0.
    o->AddComponent<CanvasGroup>();
    return o;
}

Image* UiBuilder::CreateImage(Object* parent, const std::string& name, Vector2 position, Vector2 size,
                              const std::string& sprite) {
    auto* i = CreateRect(parent, name, position, size)->object()->AddComponent<Image>();
    i->sprite = sprite;
    return i;
}

// Unlike InnerLabel, this leaves alignment and raycastTarget at the component's defaults. A caller
// that lays the label over a control has to turn raycasts off itself, as PopupTemplate does.
Label* UiBuilder::CreateLabel(Object* parent, const std::string& name, const std::string& text,
                              Vector2 position, Vector2 size) {
    auto* l = CreateRect(parent, name, position, size)->object()->AddComponent<Label>();
    l->text = text;
    l->color = Look().text;
    l->fontSize = UiStyle::FontSizeFor(size.y);
    return l;
}

RichLabel* UiBuilder::CreateRichLabel(Object* parent, const std::string& name, const std::string& text,
                                      Vector2 position, Vector2 size) {
    auto* l = CreateRect(parent, name, position, size)->object()->AddComponent<RichLabel>();
    l->text = text;
    l->color = Look().text;
    l->fontSize = UiStyle::FontSizeFor(size.y);
    return l;
}

Button* UiBuilder::CreateButton(Object* parent, const std::string& name, const std::string& caption,
                                Vector2 position, Vector2 size) {
    Object* o = CreateRect(parent, name, position, size)->object();
    o->AddComponent<Image>()->color = Look().button;
    auto* b = o->AddComponent<Button>();
    // PopupTemplate looks this child up by the name "Text", so the two must change together.
    InnerLabel(o, "Text", caption, size);
    return b;
}

Toggle* UiBuilder::CreateToggle(Object* parent, const std::string& name, const std::string& caption,
                                Vector2 position, Vector2 size, bool isOn) {
    Object* o = CreateRect(parent, name, position, size)->object();
    o->AddComponent<Image>()->color = Look().control;
    auto* t = o->AddComponent<Toggle>();
    // The empty box under the mark, so an unchecked toggle reads as one.
    Image* box = CreateImage(o, "Box", {-size.x * 0.5f + size.y * 0.5f, 0.f}, {size.y * 0.6f, size.y * 0.6f});
    box->raycastTarget = false;
    box->color = Look().inset;
    // Shares the box's centre, half a widget height in from the left edge. For a 200 by 40 toggle
    // both centres are at x = -80, the box is 24 wide and the mark 18, which leaves a rim of 3
    // around the mark.
    auto* check =
        CreateImage(o, "Checkmark", {-size.x * 0.5f + size.y * 0.5f, 0.f}, {size.y * 0.45f, size.y * 0.45f});
    check->raycastTarget = false;
    check->color = Look().accent;
    t->checkmark = check;
    // The caption starts after the box.
    Label* label = InnerLabel(o, "Label", caption, size);
    UiRect* labelRect = label->object()->GetComponent<UiRect>();
    // A negative extraSize makes the stretched label narrower than its parent by one widget
    // height, and the shift by half of that puts the whole gap on the left. At 200 by 40 the
    // caption spans x from -60 to 100, while the box ends at -68.
    labelRect->extraSize = {-size.y, 0.f};
    labelRect->setAnchoredPosition({size.y * 0.5f, 0.f});
    // Comes after checkmark is assigned, so that the mark can follow the starting state.
    t->SetIsOnWithoutNotify(isOn);
    return t;
}

Slider* UiBuilder::CreateSlider(Object* parent, const std::string& name, Vector2 position, Vector2 size,
                                float min, float max, float value) {
    Object* o = CreateRect(parent, name, position, size)->object();
    o->AddComponent<Image>()->color = Look().control;
    auto* s = o->AddComponent<Slider>();
    UiRect* fill = CreateStretched(o, "Fill");
    auto* fillImage = fill->object()->AddComponent<Image>();
    fillImage->raycastTarget = false;
    fillImage->color = Look().fill;
    // The fill and the range are in place before the value, since the value's share of the range
    // is what the fill shows.
    s->fillRect = fill;
    s->SetRange(min, max);
    s->SetValueWithoutNotify(value);
    return s;
}

InputField* UiBuilder::CreateInputField(Object* parent, const std::string& name, Vector2 position,
                                        Vector2 size, const std::string& placeholder) {
    Object* o = CreateRect(parent, name, position, size)->object();
    o->AddComponent<Image>()->color = Look().field;
    auto* f = o->AddComponent<InputField>();
    // Both labels fill the same rectangle, one for the typed text and one for the hint. Each
    // replaces the general text colour that InnerLabel gave it.
    Label* typed = InnerLabel(o, "Text", "", size);
    typed->color = Look().fieldText;
    Label* hint = InnerLabel(o, "Placeholder", placeholder, size);
    hint->color = Look().placeholder;
    f->textComponent = typed;
    f->placeholder = hint;
    f->SetTextWithoutNotify("");
    return f;
}

Dropdown* UiBuilder::CreateDropdown(Object* parent, const std::string& name, Vector2 position, Vector2 size,
                                    const std::vector<std::string>& options) {
    Object* o = CreateRect(parent, name, position, size)->object();
    o->AddComponent<Image>()->color = Look().control;
    auto* d = o->AddComponent<Dropdown>();
    // The caption label is attached before the options are added, so the drop-down already has a
    // place to show its choice.
    d->captionText = InnerLabel(o, "Label", "", size);
    d->AddOptions(options);
    return d;
}

ScrollView* UiBuilder::CreateScrollView(Object* parent, const std::string& name, Vector2 position,
                                        Vector2 size, Vector2 contentSize) {
    Object* o = CreateRect(parent, name, position, size)->object();
    auto* s = o->AddComponent<ScrollView>();
    UiRect* viewport = CreateStretched(o, "Viewport");
    // The position is set again after the pivot, because it is measured at the pivot.
    viewport->pivot = {0.f, 1.f};
    viewport->setAnchoredPosition({0.f, 0.f});
    // The scroll view's own object has no image, so on an empty part of the list it is the
    // viewport's image that the pointer meets.
    viewport->object()->AddComponent<Image>()->color = Look().inset;
    Object* c = parent->world().CreateObject("Content", viewport->object());
    auto* content = c->AddComponent<UiRect>();
    // Anchors and pivot all sit on the viewport's top left corner. So extraSize is the full
    // content size, and content that grows extends right and down while its top left stays put.
    content->anchorMin = {0.f, 1.f};
    content->anchorMax = {0.f, 1.f};
    content->pivot = {0.f, 1.f};
    content->extraSize = contentSize;
    content->setAnchoredPosition({0.f, 0.f});
    s->viewport = viewport;
    s->content = content;
    return s;
}

ObjectTemplate UiBuilder::PopupTemplate(const std::string& name, const std::vector<std::string>& labels,
                                        const std::vector<std::string>& buttons) {
    // The arguments are captured by value: the template is returned and outlives this call, and
    // with it perhaps the caller's vectors.
    return ObjectTemplate(name, [name, labels, buttons](World& world) -> Object* {
        Object* root = world.CreateObject(name);
        auto* rect = root->AddComponent<UiRect>();
        rect->anchorMin = {0.f, 0.f};
        rect->anchorMax = {1.f, 1.f};
        rect->extraSize = {0.f, 0.f};
        auto* dimmer = root->AddComponent<Image>();
        dimmer->color = {0.f, 0.f, 0.f, 0.5f};
        root->AddComponent<CanvasGroup>();
        auto* popup = root->AddComponent<Popup>();
        Image* box = CreateImage(root, "Panel", {0.f, 0.f}, {900.f, 700.f});
        box->color = Look().panel;
        Object* panel = box->object();
        // Rows are 90 high and 110 apart: 250, 140, 30, -80. The button row is centred at -270 and
        // its top is at -215, so a fourth label, reaching down to -125, is the last that clears
        // it.
        float y = 250.f;
        // The given strings name the objects. The shown text starts empty and is reached through
        // textSlots.
        for (const std::string& label : labels) {
            Label* l = CreateLabel(panel, label, "", {0.f, y}, {820.f, 90.f});
            l->alignment = TextAlignment::MiddleCenter;
            l->raycastTarget = false;
            popup->textSlots.emplace_back(l);
            y -= 110.f;
        }
        // The buttons share the panel's width of 900 equally, each 40 narrower than its slot. Two
        // buttons get slots of 450, so they are 410 wide and centred at -225 and 225. Counting an
        // empty list as 1 keeps the division defined.
        float width = 900.f / static_cast<float>(buttons.empty() ? 1 : buttons.size());
        float x = -450.f + width * 0.5f;
        for (const std::string& b : buttons) {
            Button* button = CreateButton(panel, b, "", {x, -270.f}, {width - 40.f, 110.f});
            popup->buttons.emplace_back(button);
            x += width;
        }
        // A separate pass after the labels keeps the slot order: with 3 labels and 2 buttons, the
        // captions are slots 3 and 4.
        for (auto& b : popup->buttons) {
            popup->textSlots.emplace_back(b->object()->Find("Text")->GetComponent<Label>());
        }
        return root;
    });
}

}  // namespace engine
