/*
 * Builds the states that the runner steps, each from a capture function that reads the start value
 * and an apply function that writes the value for an eased progress. Most of the functions go
 * through Value, which supplies both from a getter and a setter; the shakes call Make themselves
 * and follow a path of random points laid out when the tween is made. Make links a tween to its
 * target, and the functions also hold the target through a Ref, so neither relies on a raw pointer
 * staying valid. The start value sits in shared memory, because capture writes it and apply reads
 * it later.
 */
#include "engine/tweens/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/tweens/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {
// Not clamped, so a progress beyond 0..1 from a Back curve carries the value past its ends.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The target of a turn from one angle, the short way round.
float ShortTurn(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes 20, so the target is 370. The result
    // may lie outside 0..360, and that is what keeps the interpolation on the short side.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return from + d;
}

// Adds up the angles axis by axis from the parent to the root, without the object's own; Rotate
// adds this sum on reading and takes it off on writing.
Vector3 ParentsEuler(const Object* o) {
    Vector3 sum;
    for (const Object* p = o->parent(); p != nullptr; p = p->parent()) sum = sum + p->localAngles;
    return sum;
}

Vector3 ParentsPosition(const Object* o) { return o->parent() ? o->parent()->position() : Vector3{}; }

Tween Make(const Entity* target, float seconds, std::function<void()> capture,
           std::function<void(float)> apply) {
    if (target == nullptr) {
        Log::Warning("Tween of a missing target");
        return {};
    }
    auto s = World::Current().Service<TweenRunner>().Make();
    // An infinite or NaN time would not convert to a usable count of nanoseconds, so it counts as
    // 0 and the tween completes in its first step.
    s->durationNs = Clock::SecondsToNs(std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f);
    // This link is what ends the tween when its target is destroyed, as Tween::Alive looks the id
    // up before each step.
    s->links.push_back(target->id());
    s->capture = std::move(capture);
    s->apply = std::move(apply);
    return Tween(s);
}

// Common builder for tweens of one property: get reads a V from the target, and set receives the
// target, the start value, the end value and the eased progress.
template <class T, class V, class Get, class SetFn>
Tween Value(T* target, V to, float seconds, Get get, SetFn set) {
    // Make logs the missing target and returns the inactive handle, so the Ref below is built only
    // from a real object.
    if (target == nullptr) return Make(nullptr, 0.f, {}, {});
    Ref<T> ref(target);
    // Shared by both lambdas; a copy in each would leave the apply function with a start value
    // that was never read.
    auto from = std::make_shared<V>();
    return Make(
        target, seconds,
        [ref, from, get] {
            if (T* t = ref.get()) *from = get(*t);
        },
        [ref, from, to, set](float k) {
            if (T* t = ref.get()) set(*t, *from, to, k);
        });
}

// Points evenly spaced over progress 0..1, joined by straight lines. At needs two or more of them,
// since n - 1 would wrap around with one.
struct ShakePath {
    std::vector<Vector3> points;
    Vector3 At(float t) const {
        size_t n = points.size() - 1;
        float seg = std::clamp(t, 0.f, 1.f) * static_cast<float>(n);
        // With 5 points and t 0.6, seg is 2.4, which is 0.4 of the way from point 2 to point 3.
        // The min makes t = 1 use the last segment in full and not read past the end.
        size_t i = std::min(n - 1, static_cast<size_t>(seg));
        return Vector3::Lerp(points[i], points[i + 1], seg - static_cast<float>(i));
    }
};

// Points 0 and n stay at zero, so a shake begins and ends on its start value. The offsets come
// from the runner's shared noise, so they depend on how much noise was drawn before.
std::shared_ptr<ShakePath> MakeShake(float seconds, Vector3 strength, int vibrato) {
    auto& runner = World::Current().Service<TweenRunner>();
    // A vibrato of 10 over 0.5 s gives 5 segments and 6 points. The lower limit of 1 leaves only
    // the two zero ends, so there is no movement; the upper limit bounds the memory.
    int n = std::clamp(static_cast<int>(std::lround(std::max(1, vibrato) * std::max(0.f, seconds))), 1, 1000);
    auto path = std::make_shared<ShakePath>();
    path->points.resize(static_cast<size_t>(n) + 1);
    for (int i = 1; i < n; ++i) {
        // With n = 5 the strength falls from 0.8 at point 1 to 0.2 at point 4.
        float fade = 1.f - static_cast<float>(i) / static_cast<float>(n);
        path->points[static_cast<size_t>(i)] = {runner.Noise() * strength.x * fade,
                                                runner.Noise() * strength.y * fade,
                                                runner.Noise() * strength.z * fade};
    }
    return path;
}
}  // namespace

TweenSequence Tweens::Sequence() {
    // No target and no link: the sequence lasts as long as its children say, and each child checks
    // its own links.
    auto s = World::Current().Service<TweenRunner>().Make();
    s->kind = Tween::State::Kind::Sequence;
    return TweenSequence(s);
}

Tween Tweens::Fade(CanvasGroup* group, float to, float seconds) {
    return Value(
        group, to, seconds, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float a, float b, float k) { g.setAlpha(Lerp(a, b, k)); });
}

Tween Tweens::Fade(Graphic* graphic, float to, float seconds) {
    return Value(
        graphic, to, seconds, [](Graphic& g) { return g.color.a; },
        [](Graphic& g, float a, float b, float k) { g.color.a = std::clamp(Lerp(a, b, k), 0.f, 1.f); });
}

Tween Tweens::Tint(Graphic* graphic, Color to, float seconds) {
    return Value(
        graphic, to, seconds, [](Graphic& g) { return g.color; },
        [](Graphic& g, Color a, Color b, float k) { g.color = Color::Lerp(a, b, k); });
}

Tween Tweens::Fill(Image* image, float to, float seconds) {
    return Value(
        image, to, seconds, [](Image& i) { return i.fillAmount(); },
        [](Image& i, float a, float b, float k) { i.setFillAmount(Lerp(a, b, k)); });
}

Tween Tweens::AnchorMove(UiRect* rect, Vector2 to, float seconds) {
    return Value(
        rect, to, seconds, [](UiRect& r) { return r.anchoredPosition(); },
        [](UiRect& r, Vector2 a, Vector2 b, float k) { r.setAnchoredPosition(Vector2::Lerp(a, b, k)); });
}

Tween Tweens::AnchorMoveX(UiRect* rect, float to, float seconds) {
    return Value(
        rect, to, seconds, [](UiRect& r) { return r.anchoredPosition().x; },
        [](UiRect& r, float a, float b, float k) {
            // The other axis is read anew at each step and written back unchanged, so an
            // AnchorMoveY can run on the same rect at the same time.
            Vector2 p = r.anchoredPosition();
            r.setAnchoredPosition({Lerp(a, b, k), p.y});
        });
}

Tween Tweens::AnchorMoveY(UiRect* rect, float to, float seconds) {
    return Value(
        rect, to, seconds, [](UiRect& r) { return r.anchoredPosition().y; },
        [](UiRect& r, float a, float b, float k) {
            Vector2 p = r.anchoredPosition();
            r.setAnchoredPosition({p.x, Lerp(a, b, k)});
        });
}

Tween Tweens::LocalMove(Object* object, Vector3 to, float seconds) {
    return Value(
        object, to, seconds, [](Object& o) { return o.localPosition; },
        [](Object& o, Vector3 a, Vector3 b, float k) { o.localPosition = Vector3::Lerp(a, b, k); });
}

Tween Tweens::LocalMoveX(Object* object, float to, float seconds) {
    return Value(
        object, to, seconds, [](Object& o) { return o.localPosition.x; },
        [](Object& o, float a, float b, float k) { o.localPosition.x = Lerp(a, b, k); });
}

Tween Tweens::LocalMoveY(Object* object, float to, float seconds) {
    return Value(
        object, to, seconds, [](Object& o) { return o.localPosition.y; },
        [](Object& o, float a, float b, float k) { o.localPosition.y = Lerp(a, b, k); });
}

Tween Tweens::Move(Object* object, Vector3 worldTo, float seconds) {
    return Value(
        object, worldTo, seconds, [](Object& o) { return o.position(); },
        [](Object& o, Vector3 a, Vector3 b, float k) {
            // The parents' position is taken off at each step, so the object keeps to its world
            // path even while a parent moves.
            o.localPosition = Vector3::Lerp(a, b, k) - ParentsPosition(&o);
        });
}

Tween Tweens::Scale(Object* object, Vector3 to, float seconds) {
    return Value(
        object, to, seconds, [](Object& o) { return o.localScale; },
        [](Object& o, Vector3 a, Vector3 b, float k) { o.localScale = Vector3::Lerp(a, b, k); });
}

Tween Tweens::Scale(Object* object, float to, float seconds) {
    return Scale(object, Vector3{to, to, to}, seconds);
}

Tween Tweens::LocalRotate(Object* object, Vector3 eulerTo, float seconds) {
    return Value(
        object, eulerTo, seconds, [](Object& o) { return o.localAngles; },
        [](Object& o, Vector3 a, Vector3 b, float k) {
            // Worked out from the captured start and not from the current angle, so the direction
            // cannot flip on the way. A turn from 350 to 10 ends with 370 stored.
            Vector3 to{ShortTurn(a.x, b.x), ShortTurn(a.y, b.y), ShortTurn(a.z, b.z)};
            o.localAngles = Vector3::Lerp(a, to, k);
        });
}

Tween Tweens::Rotate(Object* object, Vector3 worldEulerTo, float seconds) {
    // The start includes the parents' angles, so both ends are world angles when ShortTurn
    // compares them.
    return Value(
        object, worldEulerTo, seconds, [](Object& o) { return o.localAngles + ParentsEuler(&o); },
        [](Object& o, Vector3 a, Vector3 b, float k) {
            Vector3 to{ShortTurn(a.x, b.x), ShortTurn(a.y, b.y), ShortTurn(a.z, b.z)};
            o.localAngles = Vector3::Lerp(a, to, k) - ParentsEuler(&o);
        });
}

Tween Tweens::ShakePosition(Object* object, float seconds, Vector3 strength, int vibrato) {
    // Checked before MakeShake, so a null target draws no noise.
    if (object == nullptr) return Make(nullptr, 0.f, {}, {});
    auto path = MakeShake(seconds, strength, vibrato);
    Ref<Object> ref(object);
    auto origin = std::make_shared<Vector3>();
    Tween t = Make(
        object, seconds,
        [ref, origin] {
            if (Object* o = ref.get()) *origin = o->localPosition;
        },
        [ref, origin, path](float k) {
            // The offset is added to the stored origin and not to the current position, so steps
            // do not pile up. Whatever else moves the object during the shake is overwritten.
            if (Object* o = ref.get()) o->localPosition = *origin + path->At(k);
        });
    // Linear keeps the points evenly spaced in time in place of the default ease; a later SetEase
    // by the caller still replaces it.
    return t.SetEase(Ease::Linear);
}

Tween Tweens::ShakeAnchor(UiRect* rect, float seconds, Vector2 strength, int vibrato) {
    if (rect == nullptr) return Make(nullptr, 0.f, {}, {});
    // The z strength of 0 keeps the path flat, though noise is still drawn for that axis.
    auto path = MakeShake(seconds, {strength.x, strength.y, 0.f}, vibrato);
    Ref<UiRect> ref(rect);
    auto origin = std::make_shared<Vector2>();
    Tween t = Make(
        rect, seconds,
        [ref, origin] {
            if (UiRect* r = ref.get()) *origin = r->anchoredPosition();
        },
        [ref, origin, path](float k) {
            if (UiRect* r = ref.get()) {
                Vector3 d = path->At(k);
                r->setAnchoredPosition(*origin + Vector2{d.x, d.y});
            }
        });
    return t.SetEase(Ease::Linear);
}

Tween Tweens::ShakeRotation(Object* object, float seconds, Vector3 strength, int vibrato) {
    if (object == nullptr) return Make(nullptr, 0.f, {}, {});
    auto path = MakeShake(seconds, strength, vibrato);
    Ref<Object> ref(object);
    auto origin = std::make_shared<Vector3>();
    Tween t = Make(
        object, seconds,
        [ref, origin] {
            if (Object* o = ref.get()) *origin = o->localAngles;
        },
        [ref, origin, path](float k) {
            // Plain sums of angles, without ShortTurn, since the path gives offsets and not target
            // angles.
            if (Object* o = ref.get()) o->localAngles = *origin + path->At(k);
        });
    return t.SetEase(Ease::Linear);
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
    if (!get || !set) {
        Log::Warning("Tween without a getter or setter");
        return {};
    }
    // Without a target there is nothing to link, so the tween goes on until it ends or is killed
    // unless the caller sets a link.
    auto s = World::Current().Service<TweenRunner>().Make();
    s->durationNs = Clock::SecondsToNs(std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f);
    auto from = std::make_shared<float>();
    s->capture = [from, get] { *from = get(); };
    // Both functions are copied into the state, so what they capture has to stay valid for as long
    // as the tween may step.
    s->apply = [from, to, set](float k) { set(Lerp(*from, to, k)); };
    return Tween(s);
}

}  // namespace engine
