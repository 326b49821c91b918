/*
 * Plays a user against a world's UI and prints what that user would see. Calls such as Press and
 * Drag find a widget by path, let Reach check that the pointer would get to it, and queue a
 * Gesture. Begin starts the front gesture, and Pump, hooked into the Tweens phase, moves it along
 * until it ends and the next can begin. The gesture in progress lives in current_ while active_ is
 * set. A Result tells whether a gesture was accepted, not what it caused. Dump turns the visible
 * world and canvases into lines of text.
 */
#include "engine/ui/UiDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/popups/Popup.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Material.h"
#include "engine/standins/MeshRenderer.h"
#include "engine/standins/SpriteRenderer.h"
#include "engine/standins/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventRouter.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {
// Empty parts are dropped, so "/A//B/" gives A and B, and a path of slashes alone gives no parts.
// The parts are views into path and last only as long as its characters.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Goes down one tree level for each path part and collects every full match, since siblings may
// share a name. An inactive object ends its branch. parts must not be empty, because parts[i] is
// read at once; Find checks that.
void Match(Object* o, const std::vector<std::string_view>& parts, size_t i, std::vector<Object*>& out) {
    if (!o->activeInTree() || o->name() != parts[i]) return;
    if (i + 1 == parts.size()) {
        out.push_back(o);
        return;
    }
    for (Object* c : o->children()) Match(c, parts, i + 1, out);
}

// An object counts as under itself, so a hit on the widget's own image satisfies Reach.
bool IsUnder(const Object* o, const Object* ancestor) {
    for (; o != nullptr; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

// A root without a canvas sorts near the bottom of the int range. As Find takes the last match, a
// canvas object is preferred to a world object at the same path.
int SortOf(const Object* root) {
    Canvas* c = root->GetComponent<Canvas>();
    return c ? c->sortingOrder : -2147483647;
}

// Keeps each dump entry on one line: a line feed becomes a backslash and an n, and a carriage
// return is dropped.
std::string OneLine(std::string s) {
    std::string out;
    for (char ch : s) {
        if (ch == '\n') {
            out += "\\n";
        } else if (ch != '\r') {
            out.push_back(ch);
        }
    }
    return out;
}

// %g keeps six significant digits and drops trailing zeros, so 1.0 prints as 1 and 0.25 as 0.25.
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

bool Visible(const TextGraphic* t) {
    return t != nullptr && t->isLive() && t->color.a > 0.f && !t->visibleText().empty();
}

// Of several visible texts the first one found stands for the widget; with none the caption is
// empty.
std::string Caption(Object* o) {
    for (TextGraphic* t : o->GetComponentsInChildren<TextGraphic>()) {
        if (Visible(t)) return OneLine(t->visibleText());
    }
    return {};
}

// Builds the path from o upward and stops below section, whose name its heading line already
// shows. A button Ok in Panel on the canvas Main gives Panel/Ok, while Find needs Main/Panel/Ok.
std::string Relative(const Object* o, const Object* section) {
    std::string p;
    for (const Object* x = o; x != nullptr && x != section; x = x->parent())
        p = p.empty() ? x->name() : x->name() + "/" + p;
    return p;
}

// A scroll view's content shows what a player sees of a list: the rows inside the viewport,
// top to bottom and left to right, whatever order the recycled views have among themselves.
std::vector<Object*> ShownChildren(Object* o) {
    // Only the content object itself is filtered and sorted. Any other object, also one deeper
    // inside a row, gets its children in tree order.
    ScrollView* scroll = o->GetComponentInParent<ScrollView>();
    if (scroll == nullptr || scroll->content.get() == nullptr || scroll->content->object() != o)
        return o->children();
    UiRect::Rect view =
        scroll->viewport ? scroll->viewport->screenRect() : UiRect::ScreenRectOf(scroll->object());
    struct Row {
        Object* object;
        UiRect::Rect rect;
    };
    std::vector<Row> rows;
    for (Object* c : o->children()) {
        UiRect::Rect r = UiRect::ScreenRectOf(c);
        // The comparisons are strict: a row that merely touches the viewport's edge is left out,
        // and a partly visible one is kept.
        bool overlaps = r.x < view.x + view.width && r.x + r.width > view.x && r.y < view.y + view.height &&
                        r.y + r.height > view.y;
        if (overlaps) rows.push_back({c, r});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // Screen y grows upward, so the larger top edge comes first. Rows with equal tops go by x,
        // and the stable sort leaves rows at the same place in child order.
        float ta = a.rect.y + a.rect.height, tb = b.rect.y + b.rect.height;
        if (ta != tb) return ta > tb;
        return a.rect.x < b.rect.x;
    });
    std::vector<Object*> out;
    for (const Row& r : rows) out.push_back(r.object);
    return out;
}

// Writes o, then its children, depth first. section is the canvas or popup that paths start below.
// labelsShown turns false below a widget, whose own line already carries its text, so inner labels
// are not repeated; a widget or popup nested in there still gets its line.
void DumpTree(Object* o, Object* section, int indent, bool labelsShown, std::string& out) {
    if (!o->activeInTree() || CanvasGroup::EffectiveAlpha(o) <= 0.f) return;
    std::string pad(static_cast<size_t>(indent), ' ');
    if (o != section) {
        // A popup opens a section of its own: its children are indented further and their paths
        // start below it. One that is not shown hides its whole subtree.
        if (Popup* p = o->GetComponent<Popup>()) {
            if (!p->isShown()) return;
            out += pad + "popup " + p->object()->name() + "\n";
            for (Object* c : o->children()) DumpTree(c, o, indent + 2, true, out);
            return;
        }
    }
    std::string rel = Relative(o, section);
    auto state = [](const Selectable* s) {
        return s->IsInteractable() ? std::string() : std::string(" (disabled)");
    };
    bool widget = true;
    // The first enabled widget component in this chain decides the line, so an object is printed
    // as one widget at most. A component that is not enabled is passed over, while an enabled one
    // that is not interactable is printed with "(disabled)".
    if (auto* b = o->GetComponent<Button>(); b && b->enabled()) {
        out += pad + "button " + rel + state(b) + ": " + Caption(o) + "\n";
    } else if (auto* t = o->GetComponent<engine::Toggle>(); t && t->enabled()) {
        out += pad + "toggle " + rel + (t->isOn() ? " [on]" : " [off]") + state(t) + ": " + Caption(o) + "\n";
    } else if (auto* f = o->GetComponent<InputField>(); f && f->enabled()) {
        out += pad + "input " + rel + state(f) + ": " + OneLine(f->shownText()) + "\n";
    } else if (auto* d = o->GetComponent<Dropdown>(); d && d->enabled()) {
        std::string shown =
            d->options().empty() ? std::string() : d->options()[static_cast<size_t>(d->value())].text;
        out += pad + "dropdown " + rel + " [" + std::to_string(d->value()) + "]" + state(d) + ": " +
               OneLine(shown) + "\n";
    } else if (auto* s = o->GetComponent<Slider>(); s && s->enabled()) {
        out += pad + "slider " + rel + state(s) + ": " + Number(s->value()) + "\n";
    } else {
        widget = false;
        if (labelsShown) {
            for (TextGraphic* t : o->GetComponents<TextGraphic>()) {
                if (Visible(t)) out += pad + "label " + rel + ": " + OneLine(t->visibleText()) + "\n";
            }
        }
    }
    // The indent stays the same for plain nesting, since the path already shows the depth.
    for (Object* c : ShownChildren(o)) DumpTree(c, section, indent, labelsShown && !widget, out);
}
std::string Hex(Color c) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 128, printed as 80. The
    // clamp keeps each channel to two digits. Alpha is not printed.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

// What the camera sees of the 3D world, in tree order: models by mesh (with a set material colour
// and texture), sprites with their masking, and text labels.
void DumpWorld(Object* o, const Camera& camera, std::string& out) {
    if (!o->activeInTree()) return;
    for (const auto& c : o->components()) {
        if (!c->isLive()) continue;
        if (const auto* m = dynamic_cast<const MeshRenderer*>(c.get())) {
            // The test uses the box around the object's position plus center. Nothing here checks
            // whether another model stands in front.
            if (m->shownColor().a <= 0.f || !camera.BoundsOnScreen(o->position() + m->center, m->size))
                continue;
            std::string line = "  model " + o->path() + ": " + m->shownName();
            if (m->material.HasColor(Material::kBaseColor))
                line += " " + Hex(m->material.GetColor(Material::kBaseColor));
            if (const std::string& t = m->material.GetTexture(Material::kBaseMap); !t.empty())
                line += " (" + t + ")";
            out += line + "\n";
        } else if (const auto* s = dynamic_cast<const SpriteRenderer*>(c.get())) {
            if (s->color.a <= 0.f || !camera.BoundsOnScreen(o->position() + s->center, s->size)) continue;
            const char* mask =
                s->maskInteraction == SpriteMaskInteraction::VisibleInsideMask    ? " (inside mask)"
                : s->maskInteraction == SpriteMaskInteraction::VisibleOutsideMask ? " (outside mask)"
                                                                                  : "";
            out += "  sprite " + o->path() + ": " + s->sprite + mask + "\n";
        } else if (const auto* t = dynamic_cast<const TextMesh*>(c.get())) {
            if (t->text.empty() || t->color.a <= 0.f) continue;
            // A text is judged by this one point, not by its extent. The near plane matters only
            // in perspective, where a point behind the camera can still project to coordinates
            // inside the screen.
            Vector3 at = camera.WorldToScreen(o->position() + t->offset);
            if ((!camera.orthographic && at.z <= camera.nearClipPlane) || at.x < 0.f || at.y < 0.f ||
                at.x > static_cast<float>(camera.pixelWidth()) ||
                at.y > static_cast<float>(camera.pixelHeight()))
                continue;
            out += "  text " + o->path() + ": " + OneLine(t->text) + "\n";
        }
    }
    // Children are visited even if the object's own components were skipped, as each may be on
    // screen by itself.
    for (Object* child : o->children()) DumpWorld(child, camera, out);
}
}  // namespace

UiDriver::UiDriver(World& world) : world_(world) {
    world_.Service<UiEventRouter>();
    // The hook captures this, so the destructor has to remove it. As that goes through world_, the
    // world must outlive the driver.
    hook_ = world_.AddPhaseHook(FramePhase::Tweens, [this] { Pump(); });
}

UiDriver::~UiDriver() { world_.RemovePhaseHook(hook_); }

// Returns the last match after sorting the roots by canvas order: of several objects at one path,
// the one on the highest canvas, and within equal order the later one in the tree. The sort works
// on a copy of the root list.
Object* UiDriver::Find(std::string_view path) const {
    std::vector<std::string_view> parts = Split(path);
    if (parts.empty()) return nullptr;
    std::vector<Object*> roots = world_.roots();
    std::stable_sort(roots.begin(), roots.end(), [](Object* a, Object* b) { return SortOf(a) < SortOf(b); });
    std::vector<Object*> found;
    for (Object* r : roots) Match(r, parts, 0, found);
    return found.empty() ? nullptr : found.back();
}

// Checks that the widget exists, that something at its centre takes the pointer, and that this is
// the widget or lies under it. Only the centre is tested, so a widget covered elsewhere passes.
// All this describes the UI at the time of the call: a gesture that has to wait is still played at
// the point found here. On failure widget and at may hold partial results.
UiDriver::Result UiDriver::Reach(std::string_view path, Object*& widget, Vector2& at, bool operated) const {
    widget = Find(path);
    if (widget == nullptr) return Result::Fail("no active object at " + std::string(path));
    UiRect::Rect r = UiRect::ScreenRectOf(widget);
    at = r.center();
    Object* hit = world_.Service<UiEventRouter>().Raycast(at);
    if (hit == nullptr) return Result::Fail(std::string(path) + " takes no pointer (nothing to press there)");
    if (!IsUnder(hit, widget)) return Result::Fail(std::string(path) + " is covered by " + hit->path());
    // Drag and DragTo pass false, so a widget that is not interactable can still be dragged. An
    // object without a Selectable passes either way.
    if (operated) {
        for (Selectable* s : widget->GetComponents<Selectable>()) {
            if (!s->IsInteractable()) return Result::Fail(std::string(path) + " is not interactable");
        }
    }
    return {};
}

// With no gesture in progress the new one starts within this call; otherwise it waits for Pump.
// The limit counts waiting gestures only, since Begin takes the current one off the queue.
UiDriver::Result UiDriver::Enqueue(Gesture g) {
    if (queue_.size() >= kMaxQueuedGestures) return Result::Fail("too many gestures waiting");
    queue_.push_back(std::move(g));
    if (!active_) Begin();
    return {};
}

// Starts waiting gestures until one needs frames to play out. A call leaves active_ false, so
// several calls and the tap behind them can all start in one go.
void UiDriver::Begin() {
    while (!active_ && !queue_.empty()) {
        current_ = std::move(queue_.front());
        queue_.pop_front();
        Input& input = world_.input();
        switch (current_.kind) {
            case Gesture::Kind::Tap:
                // The tap is injected whole, so Pump has nothing to add and only ends it.
                input.InjectTap(current_.from);
                active_ = true;
                break;
            case Gesture::Kind::Hold:
            case Gesture::Kind::Drag:
                input.InjectPointerDown(current_.from);
                active_ = true;
                break;
            case Gesture::Kind::Call:
                if (current_.call) current_.call();
                break;  // done at once; go on with the next
        }
    }
}

// Moves the current gesture on by one step. A release is injected in one run and the gesture ends
// in the next, which keeps the next gesture's press out of the run that released this one.
void UiDriver::Pump() {
    if (!active_) return;
    Input& input = world_.input();
    Gesture& g = current_;
    bool done = false;
    if (g.releasing) {
        done = true;
    } else {
        switch (g.kind) {
            case Gesture::Kind::Tap:
                done = true;
                break;
            case Gesture::Kind::Hold: {
                int64_t now = world_.clock().unscaledTimeNs();
                // The hold is timed from the first run that sees it, not from the moment the press
                // was injected.
                if (g.downNs < 0) g.downNs = now;
                // Released in the first frame at which the hold has lasted its time (frame
                // periods are whole nanoseconds, hold times whole microseconds).
                int64_t next = now + Clock::FramePeriodNs(Application::targetFrameRate());
                // Looks one frame ahead. At 50 frames a second a hold of 100 ms is released by the
                // run at 80 ms, since the next frame completes it. The 1000 ns absorb rounding:
                // three periods of 33,333,333 ns fall 1 ns short of 100 ms and would otherwise
                // cost another frame.
                if (next - g.downNs + 1000 >= g.holdNs) {
                    input.InjectPointerUp(g.from);
                    g.releasing = true;
                }
                break;
            }
            case Gesture::Kind::Drag:
                // With frames = 4 the pointer moves to 1/4, 1/2, 3/4 and the whole of the way in
                // four runs; the fifth releases it at the end point.
                ++g.step;
                if (g.step <= g.frames) {
                    float t = static_cast<float>(g.step) / static_cast<float>(g.frames);
                    input.InjectPointerMove(Vector2::Lerp(g.from, g.to, t));
                } else {
                    input.InjectPointerUp(g.to);
                    g.releasing = true;
                }
                break;
            case Gesture::Kind::Call:
                done = true;
                break;
        }
    }
    if (done) {
        // Must be cleared first, as Begin does nothing while a gesture is active.
        active_ = false;
        Begin();
    }
}

// Stays true after a release is injected, until the following run of Pump ends the gesture.
bool UiDriver::busy() const { return active_ || !queue_.empty(); }

UiDriver::Result UiDriver::Press(std::string_view path) {
    Object* w;
    Vector2 at;
    if (Result r = Reach(path, w, at, true); !r) return r;
    Gesture g;
    g.kind = Gesture::Kind::Tap;
    g.from = at;
    return Enqueue(std::move(g));
}

UiDriver::Result UiDriver::Hold(std::string_view path, float seconds) {
    // Written as a negation so that NaN, for which every such comparison is false, is refused too.
    if (!(seconds >= 0.f) || seconds > kMaxHoldSeconds) {
        return Result::Fail("hold time must be 0.." + Number(kMaxHoldSeconds) + " s");
    }
    Object* w;
    Vector2 at;
    if (Result r = Reach(path, w, at, true); !r) return r;
    Gesture g;
    g.kind = Gesture::Kind::Hold;
    g.from = at;
    g.holdNs = Clock::SecondsToNs(seconds);
    return Enqueue(std::move(g));
}

UiDriver::Result UiDriver::Drag(std::string_view path, Vector2 delta, int frames) {
    // At least one frame is needed, because Pump divides by this number.
    if (frames < 1 || frames > kMaxGestureFrames)
        return Result::Fail("drag frames must be 1.." + std::to_string(kMaxGestureFrames));
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y))
        return Result::Fail("drag distance must be finite");
    Object* w;
    Vector2 at;
    if (Result r = Reach(path, w, at, false); !r) return r;
    Gesture g;
    g.kind = Gesture::Kind::Drag;
    g.from = at;
    g.to = at + delta;
    g.frames = frames;
    return Enqueue(std::move(g));
}

// The target only has to exist; it need not take the pointer. Its centre is read now, so a target
// that moves later is not followed. Reach supplies the start point for the distance, and Drag
// repeats the check when it queues the gesture.
UiDriver::Result UiDriver::DragTo(std::string_view fromPath, std::string_view toPath, int frames) {
    Object* target = Find(toPath);
    if (target == nullptr) return Result::Fail("no active object at " + std::string(toPath));
    Object* w;
    Vector2 at;
    if (Result r = Reach(fromPath, w, at, false); !r) return r;
    return Drag(fromPath, UiRect::ScreenRectOf(target).center() - at, frames);
}

UiDriver::Result UiDriver::Type(std::string_view path, std::string_view text) {
    if (text.size() > kMaxTypedBytes)
        return Result::Fail("text longer than " + std::to_string(kMaxTypedBytes) + " bytes");
    Object* w;
    Vector2 at;
    if (Result r = Reach(path, w, at, true); !r) return r;
    auto* field = w->GetComponent<InputField>();
    if (field == nullptr) return Result::Fail(std::string(path) + " is no input field");
    // The call may wait behind other gestures, so it holds a Ref, which it tests for null, and its
    // own copy of the text instead of the caller's view.
    Ref<InputField> ref(field);
    Gesture g;
    g.kind = Gesture::Kind::Call;
    g.call = [this, ref, typed = std::string(text)] {
        InputField* f = ref.get();
        // Checked again because the field may have changed while the call waited. The text is then
        // dropped without a report, as Type has already returned its result.
        if (f == nullptr || !f->IsInteractable()) return;
        UiEventRouter& router = world_.Service<UiEventRouter>();
        router.SetSelectedObject(f->object());
        f->Focus();
        f->SetText("");
        f->Type(typed);
        f->EndEdit();
        // Deselects only if the field is still selected, so a selection made elsewhere during the
        // edit is kept.
        if (router.selectedObject() == f->object()) router.SetSelectedObject(nullptr);
    };
    return Enqueue(std::move(g));
}

UiDriver::Result UiDriver::Toggle(std::string_view path) {
    Object* w;
    Vector2 at;
    if (Result r = Reach(path, w, at, true); !r) return r;
    // The engine:: prefix is needed, because inside this class Toggle names the method.
    if (w->GetComponent<engine::Toggle>() == nullptr)
        return Result::Fail(std::string(path) + " is no toggle");
    Gesture g;
    // Queues a pointer tap instead of setting isOn, so the toggle goes through its own click
    // handling. It flips the state whatever it was.
    g.kind = Gesture::Kind::Tap;
    g.from = at;
    return Enqueue(std::move(g));
}

UiDriver::Result UiDriver::Pick(std::string_view path, int index) {
    Object* w;
    Vector2 at;
    if (Result r = Reach(path, w, at, true); !r) return r;
    auto* d = w->GetComponent<Dropdown>();
    if (d == nullptr) return Result::Fail(std::string(path) + " is no drop-down");
    if (index < 0 || index >= static_cast<int>(d->options().size())) {
        return Result::Fail(std::string(path) + " has no option " + std::to_string(index));
    }
    Ref<Dropdown> ref(d);
    Gesture g;
    g.kind = Gesture::Kind::Call;
    // Sets the value directly, with no pointer input and no list opened, though Reach has still
    // required that the drop-down could be pressed.
    g.call = [ref, index] {
        if (Dropdown* x = ref.get(); x && x->IsInteractable()) x->SetValue(index);
    };
    return Enqueue(std::move(g));
}

// The text must match exactly, and of options with equal text the first is picked. Pick then makes
// the reach check.
UiDriver::Result UiDriver::PickText(std::string_view path, std::string_view optionText) {
    auto* d = Get<Dropdown>(path);
    if (d == nullptr) return Result::Fail(std::string(path) + " is no drop-down");
    for (size_t i = 0; i < d->options().size(); ++i) {
        if (d->options()[i].text == optionText) return Pick(path, static_cast<int>(i));
    }
    return Result::Fail(std::string(path) + " has no option \"" + std::string(optionText) + "\"");
}

// No widget is looked up: the tap goes to whatever is at the point when the gesture starts, if
// anything.
UiDriver::Result UiDriver::TapPoint(Vector2 screen) {
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return Result::Fail("tap point must be finite");
    Gesture g;
    g.kind = Gesture::Kind::Tap;
    g.from = screen;
    return Enqueue(std::move(g));
}

// Like TapPoint this skips Reach, but it keeps the time limits of Hold.
UiDriver::Result UiDriver::HoldPoint(Vector2 screen, float seconds) {
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y))
        return Result::Fail("hold point must be finite");
    if (!(seconds >= 0.f) || seconds > kMaxHoldSeconds) {
        return Result::Fail("hold time must be 0.." + Number(kMaxHoldSeconds) + " s");
    }
    Gesture g;
    g.kind = Gesture::Kind::Hold;
    g.from = screen;
    g.holdNs = Clock::SecondsToNs(seconds);
    return Enqueue(std::move(g));
}

std::string UiDriver::Dump() const {
    std::string out;
    // The world first: the UI lies over it.
    if (const Camera* camera = Camera::main(world_)) {
        // Collected apart, so that the heading is written only if something below it is visible.
        std::string body;
        for (Object* root : world_.roots()) DumpWorld(root, *camera, body);
        if (!body.empty()) out += "world " + camera->object()->name() + "\n" + body;
    }
    for (Canvas* c : Canvas::RootCanvases(world_)) {
        Object* o = c->object();
        if (CanvasGroup::EffectiveAlpha(o) <= 0.f) continue;
        std::string body;
        // Starts with the canvas's children, so graphics on the canvas object itself get no line.
        for (Object* child : o->children()) DumpTree(child, o, 2, true, body);
        if (body.empty()) continue;
        out += "canvas " + o->name() + "\n" + body;
    }
    return out;
}

}  // namespace engine
