#include "engine/ui/UiRect.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// The object's canvas when it is a root canvas: one component look-up answers both questions.
const Canvas* RootCanvasOf(const Object* o) {
    const Canvas* c = o->GetComponent<Canvas>();
    return c != nullptr && c->isRootCanvas() ? c : nullptr;
}
bool IsRootCanvasObject(const Object* o) { return RootCanvasOf(o) != nullptr; }
float SafeScale(const Canvas* c) { return c->scaleFactor > 1e-6f ? c->scaleFactor : 1.f; }
Vector2 Div(Vector2 a, Vector2 b) {
    return {std::abs(b.x) > 1e-9f ? a.x / b.x : 0.f, std::abs(b.y) > 1e-9f ? a.y / b.y : 0.f};
}
}  // namespace

Vector2 UiRect::SizeOf(const Object* o) {
    if (o == nullptr) return {};
    if (const Canvas* root = RootCanvasOf(o)) {
        float s = SafeScale(root);
        return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
    }
    if (auto* r = o->GetComponent<UiRect>()) return r->size();
    return {};
}

Vector2 UiRect::AnchorReference() const {
    const Object* parent = object()->parent();
    if (parent == nullptr || IsRootCanvasObject(object())) return {};
    Vector2 parentSize = SizeOf(parent);
    Vector2 parentPivot{0.5f, 0.5f};
    if (auto* pr = parent->GetComponent<UiRect>()) parentPivot = pr->pivot;
    if (IsRootCanvasObject(parent)) parentPivot = {0.5f, 0.5f};
    Vector2 parentMin = -Vector2::Scale(parentPivot, parentSize);
    Vector2 anchor = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parentMin + Vector2::Scale(parentSize, anchor);
}

Vector2 UiRect::localPosition2() const { return {object()->localPosition.x, object()->localPosition.y}; }

Vector2 UiRect::anchoredPosition() const { return localPosition2() - AnchorReference(); }

void UiRect::setAnchoredPosition(Vector2 position) {
    Vector2 local = AnchorReference() + position;
    object()->localPosition.x = local.x;
    object()->localPosition.y = local.y;
}

Vector2 UiRect::size() const {
    if (IsRootCanvasObject(object())) return SizeOf(object());
    const Object* parent = object()->parent();
    Vector2 parentSize = parent ? SizeOf(parent) : Vector2{};
    return Vector2::Scale(parentSize, anchorMax - anchorMin) + extraSize;
}

void UiRect::setSize(Vector2 value) {
    Vector2 anchoredPos = anchoredPosition();
    const Object* parent = object()->parent();
    Vector2 parentSize = parent ? SizeOf(parent) : Vector2{};
    extraSize = value - Vector2::Scale(parentSize, anchorMax - anchorMin);
    setAnchoredPosition(anchoredPos);
}

Vector2 UiRect::offsetMin() const { return anchoredPosition() - Vector2::Scale(extraSize, pivot); }

Vector2 UiRect::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(extraSize, Vector2{1.f, 1.f} - pivot);
}

void UiRect::setOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    extraSize = extraSize - offset;
    setAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, Vector2{1.f, 1.f} - pivot));
}

void UiRect::setOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    extraSize = extraSize + offset;
    setAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, pivot));
}

UiRect::Rect UiRect::rect() const {
    Vector2 s = size();
    Vector2 p = IsRootCanvasObject(object()) ? Vector2{0.5f, 0.5f} : pivot;
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

UiRect::Placement UiRect::ScreenPlacement(const Object* o) {
    if (o == nullptr) return {};
    if (const Canvas* root = RootCanvasOf(o)) {
        float s = SafeScale(root);
        return {{Screen::width() * 0.5f, Screen::height() * 0.5f}, {s, s}};
    }
    Vector2 local{o->localPosition.x, o->localPosition.y};
    Vector2 localScale{o->localScale.x, o->localScale.y};
    if (o->parent() == nullptr) return {local, localScale};
    Placement p = ScreenPlacement(o->parent());
    return {p.position + Vector2::Scale(p.scale, local), Vector2::Scale(p.scale, localScale)};
}

UiRect::Rect UiRect::ScreenRectOf(const Object* o) {
    if (o == nullptr) return {};
    Placement p = ScreenPlacement(o);
    Rect local;
    if (IsRootCanvasObject(o)) {
        Vector2 s = SizeOf(o);
        local = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    } else if (auto* r = o->GetComponent<UiRect>()) {
        local = r->rect();
    }
    Vector2 a = p.position + Vector2::Scale(p.scale, local.min());
    Vector2 b = p.position + Vector2::Scale(p.scale, local.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

UiRect::Rect UiRect::screenRect() const { return ScreenRectOf(object()); }

Vector2 UiRect::ScreenToLocal(Vector2 screen) const {
    Placement p = ScreenPlacement(object());
    return Div(screen - p.position, p.scale);
}

}  // namespace engine
