/*
 * Snaps a strip of pages to one page after a swipe. Initial sets childWidth, on which the
 * thresholds and rest positions depend, so it has to run before a flip. OnFrame gets the direction
 * from the pointer's x at press and release, and MovePage decides from the strip's own x whether
 * to flip; nothing here moves the strip during the drag. GoToRest then brings it to its page, and
 * an accepted flip also updates the dots and fires PageEvent.
 */
#include "shell/widgets/QZVPageControl.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiRect.h"

namespace QZV_Script {

int QZVPageControl::PageCount() const {
    engine::UiRect* strip = RectChild.get();
    return strip ? strip->object()->childCount() : 0;
}

void QZVPageControl::Initial() {
    engine::UiRect* strip = RectChild.get();
    engine::UiRect* main = MainPage.get();
    if (strip == nullptr || main == nullptr) {
        engine::Log::Warning("QZVPageControl.Initial: no strip or page area");
        return;
    }
    int pages = PageCount();
    // Stops before the division by the page count, leaving childWidth, Page and the dots as they
    // were.
    if (pages == 0) return;
    engine::Vector2 pageSize = main->size();
    // With a page area 800 wide and 3 pages, the strip becomes 2400 wide and childWidth 800.
    strip->setSize({pageSize.x * static_cast<float>(pages), pageSize.y});
    for (engine::Object* page : strip->object()->children()) {
        if (auto* r = page->GetComponent<engine::UiRect>()) r->setSize(pageSize);
    }
    childWidth = strip->size().x / static_cast<float>(pages);
    // A second call (pages added or removed) must not leave a page number past the last page.
    Page = std::clamp(Page, 0, pages - 1);
    if (!PointEffect) return;
    ClearDots();
    engine::Object* dotParent = PointGP.get();
    if (dotParent == nullptr || !PointPrefab.valid()) {
        engine::Log::Warning("QZVPageControl.Initial: no dot parent or dot template");
        return;
    }
    for (int i = 0; i < pages; ++i) {
        engine::Object* dot = PointPrefab.Instantiate(dotParent, false);
        auto* r = dot ? dot->GetComponent<engine::UiRect>() : nullptr;
        if (r == nullptr) {
            engine::Log::Warning("QZVPageControl.Initial: the dot template made no rectangle");
            if (dot != nullptr) world().Destroy(dot);
            continue;
        }
        Point_rect.push_back(r);
    }
    if (static_cast<size_t>(Page) < Point_rect.size()) {
        if (engine::UiRect* current = Point_rect[static_cast<size_t>(Page)].get()) {
            current->object()->localScale = engine::Vector3::one() * kCurrentDotScale;
        }
    }
}

void QZVPageControl::ClearDots() {
    // The sequence scales the dots' objects, so it is killed before they are destroyed.
    ptween.Kill();
    for (auto& dot : Point_rect) {
        if (engine::UiRect* r = dot.get()) world().Destroy(r->object());
    }
    Point_rect.clear();
}

void QZVPageControl::FadeLeft() {
    if (PageCount() >= 2) MovePage(false, true);
}

void QZVPageControl::FadeRight() {
    if (PageCount() >= 2) MovePage(true, true);
}

void QZVPageControl::OnFrame() {
    if (!RectChild) return;
    engine::Input& input = world().input();
    if (input.GetPointerDown()) {
        engine::Vector2 p = input.pointerPosition();
        currPos = {p.x, p.y, 0.f};
    }
    if (input.GetPointerUp()) {
        engine::Vector2 p = input.pointerPosition();
        lastPos = {p.x, p.y, 0.f};
        // A swipe to the left asks for the next page, one to the right for the previous. With no
        // sideways movement MovePage is not called, so a tap leaves the strip alone.
        float dx = lastPos.x - currPos.x;
        if (dx < 0.f) {
            MovePage(true, false);
        } else if (dx > 0.f) {
            MovePage(false, false);
        }
    }
}

void QZVPageControl::MovePage(bool next, bool forced) {
    engine::UiRect* strip = RectChild.get();
    if (strip == nullptr) return;
    // The old slide is stopped first, so that it cannot go on pulling the strip against the new
    // one.
    Smotween.Pause();
    Smotween.Kill();
    Smotween = engine::Tweens::Sequence();
    float x = strip->anchoredPosition().x;
    bool moves = false;
    if (next) {
        // With MaskSmoothValue 0, childWidth 800 and smoothDistance 0.2, page 1 rests at -800: it
        // gives way to page 2 at x <= -960 and to page 0 at x > -640.
        moves = forced || x <= -(MaskSmoothValue + childWidth * (smoothDistance + static_cast<float>(Page)));
        if (moves) Page = std::min(Page + 1, std::max(PageCount() - 1, 0));
    } else {
        float threshold =
            Page == 0 ? 0.f : -(MaskSmoothValue + childWidth * (static_cast<float>(Page) - smoothDistance));
        moves = forced || x > threshold;
        // Page is clamped at either end while the move still counts, so PageEvent can fire with
        // Page unchanged.
        if (moves) Page = std::max(Page - 1, 0);
    }
    // Runs for a refused flip too, which is what returns a strip dragged too little to its page.
    GoToRest();
    if (!moves) return;
    if (PointEffect) UpdateDots();
    PageEvent.Invoke();
}

void QZVPageControl::GoToRest() {
    engine::UiRect* strip = RectChild.get();
    engine::Vector2 rest{-MaskSmoothValue - childWidth * static_cast<float>(Page), 0.f};
    if (SmoothTurn) {
        Smotween.Append(engine::Tweens::AnchorMove(strip, rest, kSlideSeconds));
    } else {
        strip->setAnchoredPosition(rest);
    }
}

void QZVPageControl::UpdateDots() {
    ptween = engine::Tweens::Sequence();
    bool first = true;
    // The first tween is appended and the others are joined to it, so the dots change size
    // together.
    auto add = [&](engine::Tween t) {
        t.SetEase(engine::Ease::Linear);
        if (first) {
            ptween.Append(t);
            first = false;
        } else {
            ptween.Join(t);
        }
    };
    size_t current = static_cast<size_t>(Page);
    if (current < Point_rect.size()) {
        if (engine::UiRect* r = Point_rect[current].get())
            add(engine::Tweens::Scale(r->object(), kCurrentDotScale, kDotSeconds));
    }
    for (size_t i = 0; i < Point_rect.size(); ++i) {
        if (i == current) continue;
        if (engine::UiRect* r = Point_rect[i].get())
            add(engine::Tweens::Scale(r->object(), 1.f, kDotSeconds));
    }
}

}  // namespace QZV_Script
