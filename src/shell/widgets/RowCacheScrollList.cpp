/*
 * Lays out rows of varying size along one axis and keeps a small set of views moving under the
 * viewport. InitData waits for the end of the frame, then measures the rows, builds the pool once
 * and fills the first views; from then on OnFrame shifts the window by one row at a time.
 * ComputeLayout must run before anything that places rows, because ShowRow reads the sizes and
 * positions it stores. _previousPosition, the leading row, ties these paths together: stepping,
 * jumping after new data and removing a row all start from it. Separately, scroll events set the
 * pull flags that OnDrop turns into OnPull.
 */
#include "shell/widgets/RowCacheScrollList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/ScrollView.h"

using engine::Vector2;

namespace {
// Collects the parts in the order the search returns them, so a fill callback can address a given
// label or image by a fixed index in every view made from the same template.
template <class T>
std::vector<engine::Ref<T>> Parts(engine::Object* view) {
    std::vector<engine::Ref<T>> out;
    for (T* part : view->GetComponentsInChildren<T>()) out.emplace_back(part);
    return out;
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
}  // namespace

// Ids start at 1 and go up by one with each call; a removed id is not handed out again, so a stale
// id can't remove a newer handler.
int RowCacheScrollList::SizeEvent::Add(HeightItem handler) {
    int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void RowCacheScrollList::SizeEvent::Remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

// Calls every handler that holds a function, even though one result is kept. With no such handler
// the result is empty, which ComputeLayout takes as size 0.
std::optional<int> RowCacheScrollList::SizeEvent::Invoke(int index) const {
    std::optional<int> result;
    for (const auto& h : handlers_) {
        if (h.second) result = h.second(index);
    }
    return result;
}

RowCacheScrollList::RowCacheScrollList() : PointerReceiver(kDrop) {}

void RowCacheScrollList::InitData(int count) {
    // A rejected count leaves the rows on show as they are, since nothing has been touched yet.
    if (count < 0 || count > kMaxRows) {
        engine::Log::Error("RowCacheScrollList.InitData: row count " + std::to_string(count) +
                           " outside 0.." + std::to_string(kMaxRows) + "; ignored");
        return;
    }
    StartTask(InitDataTask(count));
}

engine::Task RowCacheScrollList::InitDataTask(int count) {
    // The set-up and measuring below run only after this wait, so a caller sees no new rows or
    // pool right after InitData returns.
    co_await _eof;
    SetUp();
    if (!_scroll || !_content) co_return;
    float size = ComputeLayout(count);
    // The pool is built on the first call that has rows with a size and is kept by later calls, so
    // its size goes on reflecting the average row of that first call until RefreshViews rebuilds
    // it.
    if (_views.empty() && !CreatePool()) {
        // Nothing to average yet: the pool waits for a call with rows that have a size.
        _count = 0;
        SetContentSize(size);
        SetContentOffset(0.f);
        co_return;
    }
    _previousPosition = 0;
    _count = count;
    SetContentSize(size);
    SetContentOffset(0.f);
    // With the content back at its start, row i belongs in slot i. Views beyond the last row are
    // hidden: 16 views and 5 rows leave slots 5 to 15 inactive.
    for (int i = 0; i < poolSize(); ++i) {
        engine::Object* view = _views[static_cast<size_t>(i)].get();
        if (view == nullptr) continue;
        view->SetActive(i < count);
        if (i < count) ShowRow(i, i);
    }
}

void RowCacheScrollList::SetUp() {
    if (_IsAutoLayoutInit) return;
    // Set before the lookups, so the listener and the pull labels are added once at most. A failed
    // lookup is not tried again; later InitData calls then stop at their check of _scroll and
    // _content.
    _IsAutoLayoutInit = true;
    // The list's own rectangle is read this one time; pool size and the bottom jump in ApplyDataTo
    // both use the stored extent.
    if (auto* own = GetComponent<engine::UiRect>()) _container = own->rect();
    _scroll = GetComponent<engine::ScrollView>();
    engine::ScrollView* scroll = _scroll.get();
    if (scroll == nullptr) {
        engine::Log::Error("RowCacheScrollList: no scroll view on " + object()->name());
        return;
    }
    scroll->onValueChanged.AddListener([this](Vector2) { OnScrollChanged(); });
    engine::UiRect* viewport = scroll->viewport.get();
    if (viewport != nullptr && viewport->object()->childCount() > 0) {
        // The content must be the viewport's first child. It is looked up before the pull labels
        // are added under the same parent.
        _content = viewport->object()->GetChild(0)->GetComponent<engine::UiRect>();
    }
    if (!_content) {
        engine::Log::Error("RowCacheScrollList: the viewport of " + object()->name() +
                           " has no content rectangle");
        return;
    }
    CreatePullLabels();
}

engine::Label* RowCacheScrollList::CreatePullLabel(const std::string& name, const std::string& text,
                                                   Vector2 pivot, Vector2 anchorMin, Vector2 anchorMax,
                                                   Vector2 offsetMin, Vector2 offsetMax) {
    // Under the viewport rather than the content, the label stays at the edge while the rows
    // scroll.
    engine::Object* parent = _scroll->viewport ? _scroll->viewport->object() : object();
    engine::Object* o = world().CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::UiRect>();
    rect->pivot = pivot;
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    // Offsets are measured from the anchors, so the anchors have to be set first.
    rect->setOffsetMin(offsetMin);
    rect->setOffsetMax(offsetMax);
    o->localScale = engine::Vector3::one();
    auto* label = o->AddComponent<engine::Label>();
    label->fontSize = 24;
    label->alignment = engine::TextAlignment::MiddleCenter;
    label->text = text;
    // Keeps the label from catching pointer events meant for the list under it.
    label->raycastTarget = false;
    o->SetActive(false);
    return label;
}

// Only the two labels of the list's axis are made; the other two references stay empty. With
// LabelOffset 85, the vertical labels are bands 85 high just inside the top and bottom edges,
// while the horizontal ones are 170 wide and lie just outside the left and right edges.
void RowCacheScrollList::CreatePullLabels() {
    if (isVertical()) {
        TopLabel = CreatePullLabel("TopLabel", TopPullLabel, {0.5f, 1.f}, {0.f, 1.f}, {1.f, 1.f},
                                   {0.f, -LabelOffset}, {0.f, 0.f});
        BottomLabel = CreatePullLabel("BottomLabel", BottomPullLabel, {0.5f, 0.f}, {0.f, 0.f}, {1.f, 0.f},
                                      {0.f, 0.f}, {0.f, LabelOffset});
    } else {
        LeftLabel = CreatePullLabel("LeftLabel", LeftPullLabel, {0.f, 0.5f}, {0.f, 0.f}, {0.f, 1.f},
                                    {-2.f * LabelOffset, 0.f}, {0.f, 0.f});
        RightLabel = CreatePullLabel("RightLabel", RightPullLabel, {1.f, 0.5f}, {1.f, 0.f}, {1.f, 1.f},
                                     {0.f, 0.f}, {2.f * LabelOffset, 0.f});
    }
}

// Vertical positions are negative because y grows upwards from the content's top edge; horizontal
// ones are positive. With padding 10, spacing 2 and heights 50, 60 and 40, the positions are -10,
// -62 and -124, and the total is 150 + 20 + 2 * 2 = 174. Readers that need a distance take the
// absolute value.
float RowCacheScrollList::ComputeLayout(int count) {
    std::vector<int>& sizes = isVertical() ? _heights : _widths;
    SizeEvent& event = isVertical() ? OnHeight : OnWidth;
    int lead = isVertical() ? TopPadding : LeftPadding;
    int trail = isVertical() ? BottomPadding : RightPadding;
    float sign = isVertical() ? -1.f : 1.f;
    sizes.assign(static_cast<size_t>(count), 0);
    _positions.assign(static_cast<size_t>(count), 0.f);
    // A double, because a million rows of the largest size add up to 1e11, beyond an int and too
    // coarse in a float.
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        int size = std::clamp(event.Invoke(i).value_or(0), 0, kMaxRowSize);
        sizes[static_cast<size_t>(i)] = size;
        _positions[static_cast<size_t>(i)] =
            sign * static_cast<float>(sum + lead + static_cast<double>(ItemSpacing) * i);
        sum += size;
    }
    double total = sum + lead + trail;
    if (count > 0) total += static_cast<double>(ItemSpacing) * (count - 1);
    return static_cast<float>(total);
}

bool RowCacheScrollList::CreatePool() {
    const std::vector<int>& sizes = isVertical() ? _heights : _widths;
    int64_t sum = 0;
    for (int s : sizes) sum += s;
    // No rows, or rows of no size: there is no average to fit the viewport with.
    if (sizes.empty() || sum <= 0) return false;
    int64_t average = sum / static_cast<int64_t>(sizes.size());
    // Whole-number division can give 0, as with 10 rows adding up to 3, and the average is a
    // divisor below.
    if (average <= 0) average = 1;
    float extent = isVertical() ? _container.height : _container.width;
    double fit = std::nearbyint(static_cast<double>(std::max(0.f, extent)) / static_cast<double>(average));
    // An extent of 600 and an average of 50 give 12 + 4 = 16 views. The limit is applied before
    // the cast so that a huge quotient can't overflow the int.
    int pool = static_cast<int>(std::min<double>(fit, kMaxViews)) + 4;
    if (pool > kMaxViews) {
        engine::Log::Warning("RowCacheScrollList: " + std::to_string(pool) +
                             " views would fit; the pool keeps " + std::to_string(kMaxViews));
        pool = kMaxViews;
    }
    if (!Prefab.valid()) {
        engine::Log::Error("RowCacheScrollList: no row template on " + object()->name());
        return false;
    }
    for (int i = 0; i < pool; ++i) {
        engine::Object* view = Prefab.Instantiate(world(), _content->object(), true);
        // A pool cut short here still works, as the slot arithmetic uses the number of views
        // actually made. Only an empty one counts as failure.
        if (view == nullptr) return !_views.empty();
        view->localScale = engine::Vector3::one();
        view->localPosition = engine::Vector3{};
        auto* rect = view->GetComponent<engine::UiRect>();
        if (rect == nullptr) rect = view->AddComponent<engine::UiRect>();
        // Anchored to the content's leading edge and stretched across the other axis, a view can
        // be placed with the stored position alone and sized along the list's axis alone.
        if (isVertical()) {
            rect->pivot = {0.5f, 1.f};
            rect->anchorMin = {0.f, 1.f};
            rect->anchorMax = {1.f, 1.f};
        } else {
            rect->pivot = {0.f, 0.5f};
            rect->anchorMin = {0.f, 0.f};
            rect->anchorMax = {0.f, 1.f};
        }
        rect->setOffsetMin({0.f, 0.f});
        rect->setOffsetMax({0.f, 0.f});
        // These lists are parallel and indexed by slot, so each view must add exactly one entry to
        // every one of them.
        _views.emplace_back(view);
        _viewsImage.push_back(Parts<engine::Image>(view));
        _viewsText.push_back(Parts<engine::Label>(view));
        // Horizontal lists never fill rich-text labels, so they do not look them up.
        _viewsTmp.push_back(isVertical() ? Parts<engine::RichLabel>(view) : RichLabels{});
        _viewsButton.push_back(Parts<engine::Button>(view));
        _viewsCanvasGroup.push_back(Parts<engine::CanvasGroup>(view));
        _viewsAnimator.push_back(Parts<engine::Animator>(view));
        _rects.emplace_back(rect);
    }
    return true;
}

void RowCacheScrollList::DestroyPool() {
    // A view destroyed elsewhere gives a null reference and is skipped; the lists are then cleared
    // together to stay parallel.
    for (auto& view : _views) {
        if (engine::Object* o = view.get()) world().Destroy(o);
    }
    _views.clear();
    _rects.clear();
    _viewsImage.clear();
    _viewsText.clear();
    _viewsTmp.clear();
    _viewsButton.clear();
    _viewsCanvasGroup.clear();
    _viewsAnimator.clear();
}

void RowCacheScrollList::ShowRow(int slot, int row) {
    engine::UiRect* rect = _rects[static_cast<size_t>(slot)].get();
    engine::Object* view = _views[static_cast<size_t>(slot)].get();
    if (rect == nullptr || view == nullptr || row < 0 || row >= static_cast<int>(_positions.size())) return;
    Vector2 at = rect->anchoredPosition();
    float position = _positions[static_cast<size_t>(row)];
    if (isVertical()) {
        rect->setAnchoredPosition({at.x, position});
        rect->setHeight(static_cast<float>(_heights[static_cast<size_t>(row)]));
    } else {
        rect->setAnchoredPosition({position, at.y});
        rect->setWidth(static_cast<float>(_widths[static_cast<size_t>(row)]));
    }
    // The name is more than a label: UpdateVisible reads the row number back from it. It is set,
    // like the place and size, before the fill callback runs.
    view->setName(std::to_string(row));
    Fill(slot, row);
}

void RowCacheScrollList::Fill(int slot, int row) {
    size_t s = static_cast<size_t>(slot);
    engine::Object* view = _views[s].get();
    if (view == nullptr) return;
    OnFill.Invoke(row, view, _viewsImage[s], _viewsText[s], _viewsButton[s], _viewsCanvasGroup[s],
                  _viewsAnimator[s]);
    if (!_viewsTmp[s].empty()) OnFillTmp.Invoke(row, view, _viewsTmp[s]);
}

void RowCacheScrollList::SetContentSize(float size) {
    engine::UiRect* content = _content.get();
    if (content == nullptr) return;
    if (isVertical()) {
        content->setHeight(size);
    } else {
        content->setWidth(size);
    }
}

float RowCacheScrollList::ContentOffset() const {
    engine::UiRect* content = _content.get();
    if (content == nullptr) return 0.f;
    Vector2 at = content->anchoredPosition();
    // Scrolling on moves vertical content up (y grows) and horizontal content left (x falls),
    // hence the minus sign. SetContentOffset applies the same rule the other way round.
    return isVertical() ? at.y : -at.x;
}

void RowCacheScrollList::SetContentOffset(float offset) {
    engine::UiRect* content = _content.get();
    if (content == nullptr) return;
    Vector2 at = content->anchoredPosition();
    if (isVertical()) {
        content->setAnchoredPosition({at.x, offset});
    } else {
        content->setAnchoredPosition({-offset, at.y});
    }
}

// Shows the rows of the window that starts at the leading row, each in its own slot.
void RowCacheScrollList::LayOutWindow() {
    int pool = poolSize();
    if (pool == 0) return;
    int first = std::max(0, _previousPosition);
    for (int row = first; row < first + pool; ++row) {
        // A run of pool consecutive rows hits every slot once. With 16 views and first row 5, rows
        // 5 to 15 take slots 5 to 15, and rows 16 to 20 take slots 0 to 4.
        int slot = row % pool;
        engine::Object* view = _views[static_cast<size_t>(slot)].get();
        if (view == nullptr) continue;
        view->SetActive(row < _count);
        if (row < _count) ShowRow(slot, row);
    }
}

void RowCacheScrollList::UpdateVisible() {
    for (int i = 0; i < poolSize(); ++i) {
        engine::Object* view = _views[static_cast<size_t>(i)].get();
        if (view == nullptr) continue;
        view->SetActive(i < _count);
        if (i >= _count) continue;
        char* end = nullptr;
        long row = std::strtol(view->name().c_str(), &end, 10);
        // Skips a view whose name is not a plain number, such as one that has not shown a row yet,
        // and one whose row no longer exists.
        if (end == view->name().c_str() || *end != '\0' || row < 0 || row >= _count) continue;
        Fill(i, static_cast<int>(row));
    }
}

void RowCacheScrollList::OnFrame() {
    if (_count == 0 || _views.empty() || !_scroll || !_content) return;
    RecycleStep();
}

void RowCacheScrollList::RecycleStep() {
    const std::vector<int>& sizes = isVertical() ? _heights : _widths;
    int lead = isVertical() ? TopPadding : LeftPadding;
    // The scroll distance less one gap, comparable with the absolute row positions.
    float top = ContentOffset() - static_cast<float>(ItemSpacing);
    engine::UiRect* first = _rects.empty() ? nullptr : _rects.front().get();
    // The first slot holds row 0 at the start; anywhere else the pool has lost its order.
    bool disordered = false;
    if (first != nullptr) {
        Vector2 at = first->anchoredPosition();
        disordered =
            isVertical() ? at.y < static_cast<float>(-lead - 10) : at.x > static_cast<float>(lead + 10);
    }
    // Tested before the early return for a negative top, since that is the state at the very start
    // of the list. The repair is a full InitDataTask, which also puts the offset back to 0.
    if (top <= 0.f && disordered) {
        StartTask(InitDataTask(_count));
        return;
    }
    if (top < 0.f) return;
    int prev = _previousPosition;
    if (prev < 0 || prev >= static_cast<int>(sizes.size()) || prev >= static_cast<int>(_positions.size()))
        return;
    // The far edge of the leading row. For a first row at 10 with size 50 it is 60: a top of 63
    // asks for the next row, and anything up to 60 asks for the one before, which the negative
    // check below turns away at row 0.
    float edge = std::abs(_positions[static_cast<size_t>(prev)]) +
                 static_cast<float>(sizes[static_cast<size_t>(prev)]);
    int position = top > edge ? prev + 1 : prev - 1;
    int border = static_cast<int>(std::abs(_positions[0]) + static_cast<float>(sizes[0]));
    border = std::max(1, border);  // a first row of no size and no padding
    // Cuts the scroll distance into steps so that the window is not shifted every frame. The
    // quotient is 1.8 * top / border, so a border of 60 gives a new step about every 33 units.
    int step = static_cast<int>((top + top / 1.25f) / static_cast<float>(border));
    if (step == _saveStepPosition) return;
    _saveStepPosition = step;
    Vector2 velocity = _scroll->velocity;
    // No movement along the axis means no shift. MoveToSideTask sets a velocity as well as a
    // position, which lets its animated scroll get past this test.
    if (position < 0 || position == prev || (isVertical() ? velocity.y : velocity.x) == 0.f) return;
    int pool = poolSize();
    int slot;
    int row;
    // Forwards, the slot of the row that leaves takes the row one pool length later. With 16 views
    // and prev 15, position is 16, the slot wraps from -1 to 15 and the row is 31; 31 mod 16 is
    // again 15.
    if (position > prev) {
        position = prev + 1;
        slot = position % pool - 1;
        if (slot < 0) slot = pool - 1;
        row = position + pool - 1;
    } else {
        // Backwards is the exact reverse: with 16 views and prev 16, slot 15 goes from row 31 back
        // to row 15.
        position = prev - 1;
        slot = position % pool;
        row = position;
    }
    // Near the end there is no row to bring in, so the view keeps its old one, but the leading row
    // still advances to keep later slot arithmetic in step.
    if (row < _count) ShowRow(slot, row);
    _previousPosition = position;
}

void RowCacheScrollList::OnScrollChanged() {
    engine::ScrollView* scroll = _scroll.get();
    engine::UiRect* content = _content.get();
    if (scroll == nullptr || content == nullptr) return;
    Vector2 at = content->anchoredPosition();
    auto show = [](engine::Label* label, bool shown, const std::string& text) {
        if (label == nullptr) return;
        label->object()->SetActive(shown);
        if (shown) label->text = text;
    };
    if (isVertical()) {
        _isCanLoadUp = false;
        _isCanLoadDown = false;
        float y = at.y;
        float norm = scroll->verticalNormalizedPosition();
        float d = 0.f;
        if (norm == 0.f || norm == 1.f) {
            d = y;
        } else if (norm < 0.f) {
            // Past the bottom edge, the pull is measured from the last offset seen inside the
            // range. If that was 1000 and y is now 1100, the pull is 100.
            d = y - _previousScrollPosition;
        } else {
            _previousScrollPosition = y;
        }
        if (y < -LabelOffset && IsPullTop) {
            // With the defaults the label appears beyond a pull of 85 and switches to the release
            // text beyond 127.5, the point from which a drop counts.
            _isCanLoadUp = y < -(LabelOffset * PullValue);
            show(TopLabel.get(), true, _isCanLoadUp ? TopReleaseLabel : TopPullLabel);
        } else {
            show(TopLabel.get(), false, {});
        }
        if (d > LabelOffset && IsPullBottom) {
            _isCanLoadDown = d > LabelOffset * PullValue;
            show(BottomLabel.get(), true, _isCanLoadDown ? BottomReleaseLabel : BottomPullLabel);
        } else {
            show(BottomLabel.get(), false, {});
        }
    } else {
        _isCanLoadLeft = false;
        _isCanLoadRight = false;
        float x = at.x;
        float norm = scroll->horizontalNormalizedPosition();
        float d = 0.f;
        if (norm == 0.f || norm == 1.f) {
            d = x;
        } else if (norm > 1.f) {
            // The right edge lies beyond 1 and x falls as the list scrolls on, so a pull there
            // gives a negative distance.
            d = x - _previousScrollPosition;
        } else {
            _previousScrollPosition = x;
        }
        if (x > LabelOffset && IsPullLeft) {
            _isCanLoadLeft = x > LabelOffset * PullValue;
            show(LeftLabel.get(), true, _isCanLoadLeft ? LeftReleaseLabel : LeftPullLabel);
        } else {
            show(LeftLabel.get(), false, {});
        }
        if (d < -LabelOffset && IsPullRight) {
            _isCanLoadRight = d < -(LabelOffset * PullValue);
            show(RightLabel.get(), true, _isCanLoadRight ? RightReleaseLabel : RightPullLabel);
        } else {
            show(RightLabel.get(), false, {});
        }
    }
}

void RowCacheScrollList::OnDrop(engine::PointerEventData&) {
    if (_isCanLoadUp || _isCanLoadLeft) {
        OnPull.Invoke(_isCanLoadUp ? Direction::Top : Direction::Left);
    } else if (_isCanLoadDown || _isCanLoadRight) {
        OnPull.Invoke(_isCanLoadDown ? Direction::Bottom : Direction::Right);
    }
    // Cleared so that one pull is reported once; the next scroll event works the flags out afresh.
    _isCanLoadUp = _isCanLoadDown = _isCanLoadLeft = _isCanLoadRight = false;
}

// count is the total after the change and newCount how many of those rows are new. The caller's
// data must already be updated, because sizes are asked for and rows filled by their new indices.
void RowCacheScrollList::ApplyDataTo(int count, int newCount, Direction direction) {
    if (count < 0 || count > kMaxRows || newCount < 0 || newCount > count) {
        engine::Log::Error("RowCacheScrollList.ApplyDataTo: " + std::to_string(newCount) + " new of " +
                           std::to_string(count) + " rows is outside the list's limits; ignored");
        return;
    }
    _count = count;
    // When every row has its own view there is no window to move, so the list simply starts over
    // from its beginning.
    if (poolSize() >= count) {
        InitData(count);
        return;
    }
    float size = ComputeLayout(count);
    SetContentSize(size);
    const std::vector<int>& sizes = isVertical() ? _heights : _widths;
    auto added = [&](int from, int to) {
        double sum = 0.0;
        // Each row counts with one gap: five new rows of 50 with spacing 2 take 260.
        for (int i = from; i < to; ++i) sum += sizes[static_cast<size_t>(i)] + ItemSpacing;
        return static_cast<float>(sum);
    };
    if (direction == Direction::Top) {
        // Moving on by the size of the rows put in front keeps the rows the user was looking at in
        // place.
        SetContentOffset(ContentOffset() + added(0, newCount));
        _previousPosition = newCount;
    } else {
        float extent = isVertical() ? _container.height : _container.width;
        // Lines the viewport's far edge up with the point where the new rows begin. A size of
        // 2000, 260 of it new, and an extent of 600 give an offset of 1140.
        SetContentOffset(size - added(count - newCount, count) - extent);
    }
    // The leading row is the last one that starts at or above the top edge.
    float top = ContentOffset() - static_cast<float>(ItemSpacing);
    int lead = 0;
    // A binary search works because the absolute positions do not decrease from row to row. With
    // 10, 62 and 124 and a top of 98 it ends on row 1; if no row qualifies, lead stays 0.
    for (int lo = 0, hi = count - 1; lo <= hi;) {
        int mid = lo + (hi - lo) / 2;
        if (std::abs(_positions[static_cast<size_t>(mid)]) <= top) {
            lead = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    _previousPosition = lead;
    // Steps are never negative, so -1 matches none and the next scroll is not taken for one
    // already handled.
    _saveStepPosition = -1;
    LayOutWindow();
}

void RowCacheScrollList::MoveToSide(Direction direction) {
    // Unscaled time keeps the 500 ms limit independent of the engine's time scale. The empty
    // optional lets the first call through.
    int64_t now = world().clock().unscaledTimeNs();
    if (_lastMoveTime && now - *_lastMoveTime < static_cast<int64_t>(UPDATE_TIME_DIFF) * 1'000'000) return;
    _lastMoveTime = now;
    if (!_scroll) return;
    StartTask(MoveToSideTask(direction));
}

engine::Task RowCacheScrollList::MoveToSideTask(Direction direction) {
    int axis = isVertical() ? 1 : 0;
    float speed = SCROLL_SPEED;
    float timer = 0.f;
    float start = 0.f;
    if (engine::ScrollView* scroll = _scroll.get()) {
        start = axis == 1 ? scroll->verticalNormalizedPosition() : scroll->horizontalNormalizedPosition();
    }
    // The normalized position is 0 at the bottom and left and 1 at the top and right.
    float end = direction == Direction::Bottom || direction == Direction::Left ? 0.f : 1.f;
    float sign = direction == Direction::Top || direction == Direction::Right ? -1.f : 1.f;
    while (timer <= 1.f) {
        // Fetched again every frame, as the scroll view may be destroyed while the task waits.
        engine::ScrollView* scroll = _scroll.get();
        if (scroll == nullptr) co_return;
        speed = Lerp(speed, 0.f, timer);
        float at = Lerp(start, end, timer);
        if (axis == 1) {
            scroll->setVerticalNormalizedPosition(at);
            scroll->velocity.y = sign * speed;
        } else {
            scroll->setHorizontalNormalizedPosition(at);
            scroll->velocity.x = sign * speed;
        }
        // The timer runs from 0 to 1 in SCROLL_DURATION: a frame of 0.05 s adds 0.2.
        timer += world().clock().deltaTime() / SCROLL_DURATION;
        co_await engine::NextFrame{};
    }
    // The last position set can fall short of the end, as the loop stops once the timer passes 1.
    // This velocity leaves the list moving towards the chosen side.
    if (engine::ScrollView* scroll = _scroll.get()) {
        (axis == 1 ? scroll->velocity.y : scroll->velocity.x) = sign * SCROLL_SPEED;
    }
}

void RowCacheScrollList::RecycleAll() {
    // A count of 0 also stops the work in OnFrame. The hidden views stay in the pool for the next
    // InitData.
    _count = 0;
    for (auto& view : _views) {
        if (engine::Object* o = view.get()) o->SetActive(false);
    }
}

void RowCacheScrollList::Recycle(int index) {
    if (index < 0 || index >= _count) {
        engine::Log::Warning("RowCacheScrollList.Recycle: no row " + std::to_string(index) + " among " +
                             std::to_string(_count));
        return;
    }
    // The index is only checked, not used to drop anything here: sizes and fills are asked for
    // again by the new numbering, so the caller has to remove the row from its own data first.
    --_count;
    SetContentSize(ComputeLayout(_count));
    // The rows after the removed one move up a place: lay the window out again from its leading row.
    if (_previousPosition >= _count) _previousPosition = std::max(0, _count - 1);
    LayOutWindow();
}

void RowCacheScrollList::RefreshViews() {
    DestroyPool();
    if (!_content) return;
    // Sized from the row sizes of the last ComputeLayout. The new views show no rows until a later
    // call places them through ShowRow.
    CreatePool();
}
