#pragma once

namespace engine {

// The phases of one frame, in the order World::Step runs them.
enum class FramePhase {
    Clock,           // the clock advances; the scheduler sees the new time
    ImmediateLoads,  // scene loads asked for by build index or name without waiting
    FirstFrame,      // first-frame steps of components that became active since
    Input,           // the input latch, then UI event routing (hooks)
    Frame,           // per-frame steps in registration order
    Tasks,           // tasks whose frame wait is over, in suspension order
    SceneLoad,       // async loads advance; an activation replaces the scene, then its waiters resume
    Tweens,          // tween hooks
    EndOfFrame,      // end-of-frame waits
    Destroy,         // objects and components marked for destruction are freed
};

const char* FramePhaseName(FramePhase phase);

}  // namespace engine
