/*
 * Moves a content rectangle under a viewport by measuring both in the viewport's units and
 * shifting the content's anchored position. A drag records its start and places the content
 * relative to it; OnFrame turns that movement into a velocity, and after the release uses it to
 * glide or spring back. CalculateOffset measures how far the content lies past an end, and Ratio
 * converts view units to those of the content's parent before they are added to the position.
 * However the content was moved, OnFrame notices by comparing with previous_.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
namespace {
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// The part of an overpull that still shows. It grows ever more slowly and stays below viewSize:
// 100 past the end of a 500 view gives about 49.5. The sign follows overStretching.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}

// Critically damped spring step; e approximates exp(-x). The caller must keep velocity between
// calls. From 0 towards 100 at rest, with smoothTime 0.1 and dt 0.02, it gives about 6.2 and a
// velocity of about 536.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step reached or passed the target from either side: it then stops exactly
    // there with zero velocity instead of swinging back.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        velocity = dt > 0.f ? (output - originalTo) / dt : 0.f;
    }
    return output;
}
}  // namespace

UiRect* ScrollView::View() const {
    // An unset viewport falls back to this object's own rectangle, which may be missing too, so
    // callers test for null.
    if (UiRect* v = viewport.get()) return v;
    return GetComponent<UiRect>();
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    UiRect* v = View();
    if (v == nullptr) return {};
    UiRect::Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollView::Bounds ScrollView::ContentBounds() const { return ContentBounds(ViewBounds()); }

// Goes through screen space, since the content need not share the view's scale or parent; the
// result is in the view's local units, comparable with ViewBounds.
ScrollView::Bounds ScrollView::ContentBounds(const Bounds& view) const {
    UiRect* c = content.get();
    UiRect* v = View();
    if (c == nullptr || v == nullptr) return {};
    UiRect::Rect s = c->screenRect();
    // The view's placement once for both corners: each look-up walks up to the canvas.
    UiRect::Placement p = UiRect::ScreenPlacement(v->object());
    auto toView = [&p](Vector2 screen) {
        Vector2 d = screen - p.position;
        return Vector2{std::abs(p.scale.x) > 1e-9f ? d.x / p.scale.x : 0.f,
                       std::abs(p.scale.y) > 1e-9f ? d.y / p.scale.y : 0.f};
    };
    Vector2 a = toView(s.min());
    Vector2 b = toView(s.max());
    // A negative scale swaps the corners, so min and max are sorted again.
    Bounds out{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    // Content smaller than the view counts as view-sized, around its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Get(view.size(), axis) - Get(out.size(), axis);
        // Content 60 high in a view of 100 with pivot y 1 has an excess of 40, all added below, so
        // its top edge counts as the resting place.
        if (excess > 0.f) {
            float pv = Get(c->pivot, axis);
            Set(out.min, axis, Get(out.min, axis) - excess * pv);
            Set(out.max, axis, Get(out.max, axis) + excess * (1.f - pv));
        }
    }
    return out;
}

Vector2 ScrollView::Ratio() const {
    UiRect* c = content.get();
    UiRect* v = View();
    if (c == nullptr || v == nullptr) return {1.f, 1.f};
    Vector2 vs = UiRect::ScreenPlacement(v->object()).scale;
    Vector2 ps = UiRect::ScreenPlacement(c->object()->parent()).scale;
    auto div = [](float a, float b) {
        // A vanishing scale yields 1, never 0, because OnDrag divides by this ratio.
        float r = std::abs(b) > 1e-9f ? a / b : 1.f;
        return std::abs(r) > 1e-9f ? r : 1.f;
    };
    return {div(vs.x, ps.x), div(vs.y, ps.y)};
}

Vector2 ScrollView::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds v = ViewBounds();
    Bounds c = ContentBounds(v);
    Vector2 min = c.min + delta, max = c.max + delta;
    if (horizontal) {
        if (min.x > v.min.x)
            offset.x = v.min.x - min.x;
        else if (max.x < v.max.x)
            offset.x = v.max.x - max.x;
    }
    if (vertical) {
        if (max.y < v.max.y)
            offset.y = v.max.y - max.y;
        else if (min.y > v.min.y)
            offset.y = v.min.y - min.y;
    }
    return offset;
}

void ScrollView::SetContentPosition(Vector2 position) {
    UiRect* c = content.get();
    if (c == nullptr) return;
    Vector2 now = c->anchoredPosition();
    // An axis that does not scroll keeps its present coordinate, whatever the caller computed.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->setAnchoredPosition(position);
}

Vector2 ScrollView::normalizedPosition() const {
    Bounds c = ContentBounds();
    Bounds v = ViewBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Get(c.size(), axis) - Get(v.size(), axis);
        float value;
        // With nothing hidden there is no range to divide by, so the answer is just one end or the
        // other.
        if (hidden <= 1e-4f) {
            value = Get(v.min, axis) > Get(c.min, axis) + 1e-4f ? 1.f : 0.f;
        } else {
            value = (Get(v.min, axis) - Get(c.min, axis)) / hidden;
        }
        Set(out, axis, value);
    }
    return out;
}

void ScrollView::SetNormalized(int axis, float value) {
    UiRect* c = content.get();
    if (c == nullptr) return;
    Bounds cb = ContentBounds();
    Bounds vb = ViewBounds();
    float hidden = Get(cb.size(), axis) - Get(vb.size(), axis);
    // With a view starting at 0 and 100 units hidden, a value of 0.25 puts the content's low edge
    // at -25. Values outside 0..1 are not clamped here.
    float wantedMin = Get(vb.min, axis) - value * hidden;
    Vector2 position = c->anchoredPosition();
    float moved = (wantedMin - Get(cb.min, axis)) * Get(Ratio(), axis);
    if (std::abs(moved) > 0.01f) {
        Set(position, axis, Get(position, axis) + moved);
        c->setAnchoredPosition(position);
        // Stops a running glide on this axis, which would otherwise carry the content off the
        // place just set.
        Set(velocity, axis, 0.f);
    }
}

void ScrollView::setNormalizedPosition(Vector2 value) {
    // The second call reads the position again, so it keeps what the first one set.
    SetNormalized(0, value.x);
    SetNormalized(1, value.y);
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
    UiRect* c = content.get();
    UiRect* v = View();
    if (c == nullptr || v == nullptr) return;
    dragging_ = true;
    velocity = {};
    // Both starts are kept so that OnDrag can work from totals; adding up small steps would also
    // add up the rubber resistance.
    pointerStart_ = v->ScreenToLocal(e.position);
    contentStart_ = c->anchoredPosition();
}

void ScrollView::OnDrag(PointerEventData& e) {
    UiRect* c = content.get();
    UiRect* v = View();
    if (!dragging_ || c == nullptr || v == nullptr) return;
    Vector2 ratio = Ratio();
    Vector2 pointerDelta = v->ScreenToLocal(e.position) - pointerStart_;
    Vector2 position = contentStart_ + Vector2::Scale(pointerDelta, ratio);
    Vector2 now = c->anchoredPosition();
    // CalculateOffset measures from where the content is now, not from the drag's start, so the
    // wanted move is restated from now and in view units.
    Vector2 deltaInView{(position.x - now.x) / ratio.x, (position.y - now.y) / ratio.y};
    Vector2 offset = CalculateOffset(deltaInView);
    // This puts the content exactly at its end, which is all that Clamped needs; Elastic then
    // gives back part of the overpull.
    position = position + Vector2::Scale(offset, ratio);
    if (movementType == MovementType::Elastic) {
        // Past an end the content follows the finger less and less.
        Bounds vb = ViewBounds();
        if (offset.x != 0.f) position.x -= RubberDelta(offset.x, vb.size().x) * ratio.x;
        if (offset.y != 0.f) position.y -= RubberDelta(offset.y, vb.size().y) * ratio.y;
    }
    SetContentPosition(position);
}

// The velocity stays as OnFrame last left it, and that is what starts the glide.
void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::OnFirstFrame() {
    if (UiRect* c = content.get()) {
        // Records the starting place so that the first OnFrame does not report it as a movement.
        previous_ = c->anchoredPosition();
        hasPrevious_ = true;
    }
}

void ScrollView::OnFrame() {
    UiRect* c = content.get();
    if (c == nullptr) return;
    float dt = world().clock().unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity != Vector2{}) && dt > 0.f) {
        Vector2 ratio = Ratio();
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (!Moves(axis)) {
                Set(velocity, axis, 0.f);
                continue;
            }
            float off = Get(offset, axis);
            if (movementType == MovementType::Elastic && off != 0.f) {
                float speed = Get(velocity, axis);
                float p = Get(position, axis);
                // Past an end the spring takes over from inertia, starting with the current
                // velocity, so a fast glide runs into the end smoothly.
                Set(position, axis, SmoothDamp(p, p + off * Get(ratio, axis), speed, elasticity, dt));
                if (std::abs(speed) < 1.f) speed = 0.f;
                Set(velocity, axis, speed);
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // velocity of 1000 falls to 135 after one second.
                float v = Get(velocity, axis) * std::pow(decelerationRate, dt);
                if (std::abs(v) < 1.f) v = 0.f;
                Set(velocity, axis, v);
                Set(position, axis, Get(position, axis) + v * dt);
            } else {
                Set(velocity, axis, 0.f);
            }
        }
        SetContentPosition(position);
        if (movementType == MovementType::Clamped) {
            // Measured again because the step above may have carried the content past an end.
            Vector2 clampOffset = CalculateOffset({});
            SetContentPosition(c->anchoredPosition() + Vector2::Scale(clampOffset, ratio));
        }
    }
    Vector2 now = c->anchoredPosition();
    if (dragging_ && inertia && hasPrevious_ && dt > 0.f) {
        Vector2 fresh = (now - previous_) * (1.f / dt);
        // Blends towards the measured speed, by a fifth at dt 0.02, so one jerky frame does not
        // decide the glide and a finger held still lets the velocity fade. This must run before
        // previous_ is updated.
        velocity = Vector2::Lerp(velocity, fresh, std::min(1.f, dt * 10.f));
    }
    if (!hasPrevious_ || now != previous_) {
        bool report = hasPrevious_;
        // Stored before the event, so content moved by a listener is seen as a new change in the
        // next frame.
        previous_ = now;
        hasPrevious_ = true;
        if (report) onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
