#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Pointer, touch and key input. Tests and the app's driver inject events between frames; the
// input phase latches them, so "down" and "up" read true for exactly the frame they were latched in.
class Input {
public:
    enum class PointerEventType { Down, Move, Up };
    struct PointerEvent {
        PointerEventType type;
        Vector2 position;
    };
    enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
    struct Touch {
        int fingerId = 0;
        Vector2 position;
        TouchPhase phase = TouchPhase::Began;
    };

    // Injection (takes effect at the next latch).
    void InjectPointerDown(Vector2 position);
    void InjectPointerMove(Vector2 position);
    void InjectPointerUp(Vector2 position);
    void InjectTap(Vector2 position);  // down and up in one frame
    void InjectKeyDown(const std::string& key);
    void InjectKeyUp(const std::string& key);
    void InjectTouches(std::vector<Touch> touches);

    // The input phase.
    void Latch();

    // This frame's view (primary pointer = mouse button 0 = first touch).
    bool GetPointerDown() const { return pointerDown_; }
    bool GetPointer() const { return pointerHeld_; }
    bool GetPointerUp() const { return pointerUp_; }
    Vector2 pointerPosition() const { return pointerPosition_; }
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    bool GetKeyDown(const std::string& key) const { return keysDown_.count(key) != 0; }
    bool GetKey(const std::string& key) const { return keysHeld_.count(key) != 0; }
    bool GetKeyUp(const std::string& key) const { return keysUp_.count(key) != 0; }
    bool anyKeyDown() const { return !keysDown_.empty() || pointerDown_; }

private:
    void LatchPrimaryTouch();

    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<std::pair<std::string, bool>> queuedKeys_;
    bool touchesQueued_ = false;
    std::vector<Touch> queuedTouches_;
    std::vector<Touch> touches_;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    bool touchHolds_ = false;  // the primary pointer is held by a finger
    Vector2 pointerPosition_;
    std::set<std::string> keysDown_, keysHeld_, keysUp_;
};

}  // namespace engine
