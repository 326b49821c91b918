#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

// The pie menu ring's animation graph, as the editor would have made it: from "Close_Idle" the
// bool "Open" plays "Opening" into "Open_Idle", and clearing it plays "Closing" back. The stand-in
// animator has timed states but no bool conditions, so this component takes those two edges. The
// ring's clips would show it: it is seen and takes presses whenever it is not resting closed.
class PieMenuRingGraph : public engine::Component {
public:
    static constexpr const char* kOpenParameter = "Open";
    static constexpr const char* kCloseIdle = "Close_Idle";
    static constexpr const char* kOpenIdle = "Open_Idle";
    static constexpr const char* kOpening = "Opening";
    static constexpr const char* kClosing = "Closing";
    static constexpr float kMoveSeconds = 0.3f;

    // Wires the timed states on the animator and watches its "Open"; ring is the ring's group.
    void Wire(engine::Animator* animator, engine::CanvasGroup* ring);

protected:
    void OnFrame() override;

private:
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::CanvasGroup> ring_;
};
