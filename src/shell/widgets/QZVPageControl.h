#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tweens/TweenSequence.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Object;
class UiRect;
}  // namespace engine

namespace QZV_Script {

// A horizontal strip of equally sized pages (the children of RectChild) that shows one page at a
// time. A swipe anywhere on the screen flips a page once the strip has been dragged past
// smoothDistance of a page; FadeLeft and FadeRight flip unconditionally. Optional page dots under
// PointGP show the current page at 1.5 times its size. Page p rests at
// x = -MaskSmoothValue - childWidth * p, y = 0.
class QZVPageControl : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kDotSeconds = 0.25f;
    static constexpr float kCurrentDotScale = 1.5f;

    engine::Ref<engine::UiRect> MainPage;
    float smoothDistance = 0.2f;
    engine::Ref<engine::UiRect> RectChild;
    float MaskSmoothValue = 0.f;
    float childWidth = 0.f;
    std::vector<engine::Ref<engine::UiRect>> Point_rect;
    engine::Ref<engine::Object> PointGP;
    engine::ObjectTemplate PointPrefab;
    bool PointEffect = false;
    bool SmoothTurn = false;
    engine::UiEvent<> PageEvent;
    engine::Vector3 lastPos;
    engine::Vector3 currPos;
    engine::TweenSequence Smotween;
    int Page = 0;
    engine::TweenSequence ptween;

    // Lays the strip out for its current pages and builds one dot per page afresh. Page is kept
    // within the pages that exist; the strip is not moved.
    void Initial();
    void FadeLeft();
    void FadeRight();
    int GetPage() const { return Page; }

protected:
    void OnFrame() override;

private:
    int PageCount() const;
    void MovePage(bool next, bool forced);
    void GoToRest();
    void UpdateDots();
    void ClearDots();
};

}  // namespace QZV_Script
