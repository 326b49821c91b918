/*
 * Runs a picker wheel in a fixed frame order: OnFrame moves the column (Move), shifts it by one
 * whole loop near the ends of an endless wheel (Wrap), restyles the items in view (Looks) and
 * eases the centred one into place (Snap). These steps share the column offset, which lives in
 * contentTarget's anchored position and not in a field. Looks stores currentCenter, which Snap and
 * GetCurrentValue read. Initialize builds the items and needs the sizes that Measure takes.
 */
#include "shell/widgets/ScrollMechanic.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/standins/Camera.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiRect.h"
#include "shell/widgets/AutoSizeLayout.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// How much of a movement is left at this over-scroll; none at maxElastic and beyond.
float ElasticFactor(float over, float maxElastic) {
    // The sign does not matter: 10 past either end with a maxElastic of 50 leaves 0.8.
    return maxElastic > 0.f ? Clamp01(1.f - std::abs(over) / maxElastic) : 0.f;
}
}  // namespace

void ScrollMechanic::Measure() {
    measured_ = true;
    heightText = heightTemplate / 2.f;
    auto* self = GetComponent<engine::UiRect>();
    middle = self ? self->size().y / 2.f : 0.f;
    if (AutoSizeLayout* layout = contentSize.get()) {
        // The pads let the first and last items reach the centre line. A wheel 135 high with items
        // of 27 has a middle of 67.5 and a heightText of 13.5, so each pad is 54.
        layout->topPad = middle - heightText;
        layout->bottomPad = middle - heightText;
    }
    if (heightTemplate <= 0.f) {
        engine::Log::Warning("ScrollMechanic: item height is not positive");
        countCheck = 0;
        return;
    }
    // Rows that fill the wheel's height, rounded up: 135 / 27 gives 5, 140 / 27 gives 6.
    countCheck = static_cast<int>(std::ceil(2.f * middle / heightTemplate));
}

void ScrollMechanic::OnFirstFrame() { Measure(); }

// Scales screen pixels to canvas units: a pointer at 960 on a camera 1920 pixels high, with a
// canvas 1280 high, gives 640. Without a camera or canvas the raw pixels are used.
float ScrollMechanic::PointerHeight() const {
    float y = world().input().pointerPosition().y;
    engine::Camera* cam = camera.get();
    engine::UiRect* canvas = targetCanvas.get();
    if (cam == nullptr || canvas == nullptr || cam->pixelHeight() <= 0) return y;
    return y / static_cast<float>(cam->pixelHeight()) * canvas->size().y;
}

float ScrollMechanic::Offset() const {
    engine::UiRect* content = contentTarget.get();
    return content ? content->anchoredPosition().y : 0.f;
}

void ScrollMechanic::SetOffset(float y) {
    if (engine::UiRect* content = contentTarget.get())
        content->setAnchoredPosition({content->anchoredPosition().x, y});
}

// A drag is measured from this pair, so both values must be taken at the same moment.
void ScrollMechanic::TakeDragBase() {
    startPosMouse = PointerHeight();
    startPosContent = Offset();
}

void ScrollMechanic::OnBeginDrag(engine::PointerEventData&) {
    isDragging = true;
    TakeDragBase();
}

void ScrollMechanic::OnDrop(engine::PointerEventData&) { isDragging = false; }

void ScrollMechanic::AddItem(const std::string& text, int dataIndex) {
    engine::UiRect* content = contentTarget.get();
    engine::Object* item = templateValues.Instantiate(content->object(), false);
    if (item == nullptr) return;
    // Repeated copies of a data item get the same name, so GetCurrentValue can ignore the padding.
    item->setName(std::to_string(dataIndex));
    if (engine::Object* first = item->GetChild(0)) {
        if (auto* label = first->GetComponent<engine::RichLabel>()) label->text = text;
    }
    auto* self = GetComponent<engine::UiRect>();
    if (auto* r = item->GetComponent<engine::UiRect>())
        r->setSize({self ? self->size().x : 0.f, heightTemplate});
}

void ScrollMechanic::AddCopies(const std::vector<std::string>& data, int copies) {
    for (int c = 0; c < copies; ++c) {
        for (size_t i = 0; i < data.size(); ++i) AddItem(data[i], static_cast<int>(i));
    }
}

void ScrollMechanic::Initialize(const std::vector<std::string>& dataToInit, bool infinite, int firstTarget) {
    if (!contentTarget || !templateValues.valid()) {
        engine::Log::Error("ScrollMechanic.Initialize: no item column or item template");
        return;
    }
    // Filled from code before the first frame, the wheel would pad by a count of 0.
    if (!measured_) Measure();
    std::vector<std::string> data(
        dataToInit.begin(),
        dataToInit.begin() + static_cast<std::ptrdiff_t>(std::min(dataToInit.size(), kMaxItems)));
    if (data.size() < dataToInit.size()) {
        engine::Log::Warning("ScrollMechanic.Initialize: " + std::to_string(dataToInit.size()) +
                             " items, only the first " + std::to_string(kMaxItems) + " are shown");
    }
    int total = static_cast<int>(data.size());
    countTotal = total;
    isInfinite = infinite;
    engine::ObjectTemplate::DestroyChildren(contentTarget->object());
    int half = countCheck / 2 + 1;
    if (isInfinite) {
        if (half < total) {
            // The tail of the data goes in front: with 10 items and a half of 3 the children start
            // 7, 8, 9, 0, so data item 0 is child 3.
            for (int i = total - half; i < total; ++i) AddItem(data[static_cast<size_t>(i)], i);
            padCount = half;
        } else {
            // Too few items for a tail, so whole copies go in front, rounded up: a half of 3 with
            // 2 items gives 2 copies. Child padCount + firstTarget still holds firstTarget,
            // because each copy starts at a multiple of total.
            if (total > 0) AddCopies(data, (half + total - 1) / total);
            padCount = total;
        }
        isElastic = false;
        SetOffset(heightTemplate * static_cast<float>(padCount + firstTarget));
    } else {
        padCount = half;
        isElastic = true;
        SetOffset(heightTemplate * static_cast<float>(firstTarget));
    }
    for (int i = 0; i < total; ++i) AddItem(data[static_cast<size_t>(i)], i);
    if (isInfinite) {
        int c = countCheck / 2;
        if (c + 1 < total) {
            for (int i = 0; i <= c; ++i) AddItem(data[static_cast<size_t>(i)], i);
        } else if (total > 0) {
            AddCopies(data, (c + 1 + total - 1) / total);
        }
    }
    // Move and Wrap work from the column's height, so the layout is updated after the last item is
    // added.
    if (AutoSizeLayout* layout = contentSize.get()) layout->UpdateLayout(true, false);
    isInitialized = true;
}

int ScrollMechanic::GetCurrentValue() const {
    engine::UiRect* content = contentTarget.get();
    engine::Object* centred = content ? content->object()->GetChild(currentCenter) : nullptr;
    if (centred == nullptr) return -1;
    const std::string& name = centred->name();
    int value = -1;
    // The whole name must be a number: "12" gives 12, while "12a" stops early and gives -1.
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (ec != std::errc() || end != name.data() + name.size()) {
        engine::Log::Warning("ScrollMechanic.GetCurrentValue: item name \"" + name +
                             "\" is not a data index");
        return -1;
    }
    return value;
}

engine::RichLabel* ScrollMechanic::LabelOf(int child) const {
    engine::Object* item = contentTarget->object()->GetChild(child);
    engine::Object* first = item ? item->GetChild(0) : nullptr;
    return first ? first->GetComponent<engine::RichLabel>() : nullptr;
}

void ScrollMechanic::OnFrame() {
    // Ends the drag on a release even if OnDrop does not reach this object.
    if (world().input().GetPointerUp()) isDragging = false;
    if (initTest) {
        initTest = false;
        Initialize(testData, isInfinite, 0);
    }
    if (!isInitialized || !contentTarget) return;
    float dt = world().clock().deltaTime();
    Move(dt);
    if (isInfinite) Wrap();
    Looks();
    Snap(dt);
}

void ScrollMechanic::Move(float dt) {
    float y = Offset();
    // The offset that centres the last item; beyond it, or below 0, the column is over-scrolled.
    float bottom = contentTarget->size().y - 2.f * middle;
    if (!isDragging) {
        // Inertia is a distance per frame, hence no dt here. Past an end it is only damped; Snap
        // brings the column back once inertia falls below minVelocity.
        y += inertia;
        if (y < 0.f) {
            inertia *= ElasticFactor(y, maxElastic);
        } else if (y > bottom) {
            inertia *= ElasticFactor(bottom - y, maxElastic);
        } else {
            inertia = Lerp(inertia, 0.f, inertiaSense * dt);
        }
        SetOffset(y);
        return;
    }
    float d = PointerHeight() - startPosMouse;
    // Here the base stays fixed between wraps, so the offset is the base plus the whole drag;
    // inertia keeps the last frame's step for the release.
    if (!isElastic) {
        inertia = (startPosContent + d) - y;
        SetOffset(startPosContent + d);
        return;
    }
    // With y at -10, a maxElastic of 50 and a movement of -5, the factor 0.8 lets -4 through and
    // the column ends at -14.
    if (y < 0.f) {
        inertia = 0.f;
        y = startPosContent + d * ElasticFactor(y, maxElastic);
    } else if (y > bottom) {
        inertia = 0.f;
        y = startPosContent + d * ElasticFactor(bottom - y, maxElastic);
    } else {
        inertia = (startPosContent + d) - y;
        y = startPosContent + d;
    }
    SetOffset(y);
    // Each frame adds only that frame's movement, so the elastic factor bites as it grows.
    TakeDragBase();
}

void ScrollMechanic::Wrap() {
    float y = Offset();
    float height = contentTarget->size().y;
    int children = contentTarget->object()->childCount();
    float loop = heightTemplate * static_cast<float>(countTotal);
    int from = 0, to = 0;
    // Shifting by countTotal items lands on the same data, so the jump does not show. With 10
    // items of 27 and 3 in front, an offset of 60 becomes 330: children 2 and 12 both hold data
    // item 9.
    if (y < middle) {
        y += loop;
        from = 0;
        to = std::min(countTotal, children);
    } else if (y > height - 3.f * middle) {
        y -= loop;
        from = std::max(children - countTotal, 0);
        to = children;
    } else {
        return;
    }
    // Looks restyles only the rows in view, so the labels left behind at the old end are shrunk to
    // nothing here.
    for (int k = from; k < to; ++k) {
        if (engine::RichLabel* label = LabelOf(k)) label->fontSize = 0.f;
    }
    SetOffset(y);
    // Without a new base, a running drag would undo the jump on the next frame.
    TakeDragBase();
}

void ScrollMechanic::Looks() {
    engine::Object* column = contentTarget->object();
    int children = column->childCount();
    if (children == 0 || heightTemplate <= 0.f) return;
    float y = Offset();
    int unclamped = static_cast<int>(std::ceil((y - (middle + heightText)) / heightTemplate));
    int first = std::max(0, unclamped);
    // Counted from the unclamped start, so the window shrinks at the top: at offset 0, with the
    // sizes 135 and 27, the start is -3 and the end is 3, giving items 0 to 2.
    int end = std::min(children, unclamped + countCheck + 1);
    // The clamp keeps an over-scrolled wheel centred on an end item, which is where Snap then
    // pulls it.
    currentCenter = std::clamp(static_cast<int>(std::nearbyint(y / heightTemplate)), 0, children - 1);
    float reach = middle - padding;
    for (int k = first; k < end; ++k) {
        auto* itemRect = column->GetChild(k)->GetComponent<engine::UiRect>();
        engine::RichLabel* label = LabelOf(k);
        if (itemRect == nullptr || label == nullptr) continue;
        // Signed distance from the centre line, positive above it.
        float s = middle + y + itemRect->anchoredPosition().y;
        // Closeness to the centre, 1 on the line and 0 at reach: 27 away with a reach of 67.5
        // gives 0.6.
        float t = reach > 0.f ? Clamp01(1.f - std::abs(s) / reach) : 0.f;
        float shift = curveShift.Evaluate(1.f - t);
        float labelY = s > 0.f ? -shift * shiftUp : shift * shiftDown;
        if (auto* labelRect = label->GetComponent<engine::UiRect>()) {
            labelRect->setAnchoredPosition({labelRect->anchoredPosition().x, labelY});
        } else {
            label->object()->localPosition.y = labelY;
        }
        label->fontSize = maxFontSize * curve.Evaluate(t);
        // Labels with a closeness of colorPad or less are fully transparent; the rest ramp up to 1
        // at the centre.
        label->color.a = colorPad < 1.f ? Clamp01((t - colorPad) / (1.f - colorPad)) : 0.f;
    }
}

void ScrollMechanic::Snap(float dt) {
    if (std::abs(inertia) >= minVelocity || world().input().GetPointer()) return;
    engine::Object* centred = contentTarget->object()->GetChild(currentCenter);
    auto* rect = centred ? centred->GetComponent<engine::UiRect>() : nullptr;
    if (rect == nullptr) return;
    inertia = 0.f;
    // Covers a share of the remaining distance per frame, so it slows as it nears the item. Lerp
    // clamps the share, so a long frame cannot overshoot.
    SetOffset(Lerp(Offset(), -rect->anchoredPosition().y - middle, speedLerp * dt));
}
