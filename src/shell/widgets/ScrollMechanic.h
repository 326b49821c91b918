#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/ui/PointerReceiver.h"

namespace engine {
class Camera;
class RichLabel;
class UiRect;
}  // namespace engine

class AutoSizeLayout;

// A vertical picker wheel: a column of text items (contentTarget, laid out by contentSize) that
// the player drags, with inertia, elastic ends or endless wrapping, and a snap to the item at the
// centre line. Each item's label grows, fades and shifts by its distance from the centre through
// the two curves. The column offset y counts upwards; item k is centred at y = heightTemplate * k.
// Item objects are named with their data index, which GetCurrentValue reads back.
class ScrollMechanic : public engine::Component, public engine::PointerReceiver {
public:
    // More items than a wheel could ever scroll through; a larger fill is cut (logged).
    static constexpr size_t kMaxItems = 10000;

    ScrollMechanic() : engine::PointerReceiver(kBeginDrag | kDrop) {}

    bool initTest = false;
    bool isInfinite = false;
    std::vector<std::string> testData;
    engine::ObjectTemplate templateValues;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::UiRect> targetCanvas;
    engine::Ref<engine::UiRect> contentTarget;
    engine::Ref<AutoSizeLayout> contentSize;
    float heightTemplate = 27.f;
    engine::Curve curve;
    engine::Curve curveShift;
    float speedLerp = 5.f;
    float minVelocity = 0.2f;
    float shiftUp = 32.f;
    float shiftDown = 32.f;
    float padding = 0.f;
    float colorPad = 0.115f;
    float maxFontSize = 48.2f;
    bool isElastic = true;
    float maxElastic = 50.f;
    float inertiaSense = 4.f;

    // Working state.
    bool isDragging = false;
    float inertia = 0.f;
    float startPosContent = 0.f;
    float startPosMouse = 0.f;
    float middle = 0.f;
    float heightText = 0.f;
    int countCheck = 0;
    int currentCenter = 0;
    bool isInitialized = false;
    int countTotal = 0;
    int padCount = 0;

    // Fills the wheel and centres data item firstTarget.
    void Initialize(const std::vector<std::string>& dataToInit, bool isInfinite, int firstTarget);
    // The data index of the centred item; -1 when the wheel is empty.
    int GetCurrentValue() const;

    void OnBeginDrag(engine::PointerEventData&) override;
    void OnDrop(engine::PointerEventData&) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Measure();
    float PointerHeight() const;
    float Offset() const;
    void SetOffset(float y);
    void TakeDragBase();
    void AddItem(const std::string& text, int dataIndex);
    void AddCopies(const std::vector<std::string>& data, int copies);
    engine::RichLabel* LabelOf(int child) const;
    void Move(float dt);
    void Wrap();
    void Looks();
    void Snap(float dt);

    bool measured_ = false;
};
