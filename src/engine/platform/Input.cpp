/*
 * Collects injected input in queues and turns it into one stable view per frame. Latch empties the
 * queues, rebuilds the down and up flags that last a single frame, and carries held state over.
 * Pointer events are applied first and a new touch list after them, so the first touch has the
 * last word on the primary pointer.
 */
#include "engine/platform/Input.h"

#include <utility>

namespace engine {

void Input::InjectPointerDown(Vector2 position) { queued_.push_back({PointerEventType::Down, position}); }
void Input::InjectPointerMove(Vector2 position) { queued_.push_back({PointerEventType::Move, position}); }
void Input::InjectPointerUp(Vector2 position) { queued_.push_back({PointerEventType::Up, position}); }
void Input::InjectTap(Vector2 position) {
    InjectPointerDown(position);
    InjectPointerUp(position);
}
void Input::InjectKeyDown(const std::string& key) { queuedKeys_.emplace_back(key, true); }
void Input::InjectKeyUp(const std::string& key) { queuedKeys_.emplace_back(key, false); }
void Input::InjectTouches(std::vector<Touch> touches) {
    // Replaces a list still waiting, unlike pointer and key events, which add up. The flag lets an
    // empty list count as news: all fingers are gone.
    queuedTouches_ = std::move(touches);
    touchesQueued_ = true;
}

void Input::Latch() {
    pointerDown_ = pointerUp_ = false;
    frameEvents_.clear();
    // Leaves the queue empty, so events injected from here on wait for the next latch.
    frameEvents_.swap(queued_);
    for (const auto& e : frameEvents_) {
        pointerPosition_ = e.position;
        if (e.type == PointerEventType::Down) {
            pointerDown_ = true;
            pointerHeld_ = true;
        } else if (e.type == PointerEventType::Up) {
            // The down flag is left alone, so a tap within one frame reads as both down and up,
            // and not held.
            pointerUp_ = true;
            pointerHeld_ = false;
        }
    }
    keysDown_.clear();
    keysUp_.clear();
    // Replayed in order, so the last event decides whether the key is held. A down for a key
    // already held reports down again.
    for (auto& [key, down] : queuedKeys_) {
        if (down) {
            keysDown_.insert(key);
            keysHeld_.insert(key);
        } else {
            keysUp_.insert(key);
            keysHeld_.erase(key);
        }
    }
    queuedKeys_.clear();
    if (touchesQueued_) {
        touches_ = std::move(queuedTouches_);
        queuedTouches_.clear();
        touchesQueued_ = false;
        LatchPrimaryTouch();
    } else {
        // Touches that ended last frame are gone; the others stand still.
        std::erase_if(touches_, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    }
}

void Input::LatchPrimaryTouch() {
    // A touch also reports the primary pointer (mouse button 0): the first finger drives it.
    if (touches_.empty()) {
        // Fingers vanished without an Ended phase: report the release once. A pointer held by
        // injected pointer events is not touched.
        if (touchHolds_) {
            pointerUp_ = true;
            pointerHeld_ = false;
            touchHolds_ = false;
        }
        return;
    }
    // First in the list, whatever its fingerId, so the order given by the caller picks the primary
    // finger.
    const Touch& t = touches_.front();
    pointerPosition_ = t.position;
    switch (t.phase) {
        case TouchPhase::Began:
            pointerDown_ = true;
            pointerHeld_ = touchHolds_ = true;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Held without a down flag, even when no Began was seen for this finger.
            pointerHeld_ = touchHolds_ = true;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // A canceled touch also reads as a pointer release.
            pointerUp_ = true;
            pointerHeld_ = touchHolds_ = false;
            break;
    }
}

}  // namespace engine
