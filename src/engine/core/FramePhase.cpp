/*
 * Turns a frame phase into a string literal, so the returned pointer stays valid for the whole run
 * and is never null.
 */
#include "engine/core/FramePhase.h"

namespace engine {

const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Clock:
            return "Clock";
        case FramePhase::ImmediateLoads:
            return "ImmediateLoads";
        case FramePhase::FirstFrame:
            return "FirstFrame";
        case FramePhase::Input:
            return "Input";
        case FramePhase::Frame:
            return "Frame";
        case FramePhase::Tasks:
            return "Tasks";
        case FramePhase::SceneLoad:
            return "SceneLoad";
        case FramePhase::Tweens:
            return "Tweens";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
        case FramePhase::Destroy:
            return "Destroy";
    }
    // Reached only by a value outside the cases above; with no default label, compilers can warn
    // when a new phase lacks a case.
    return "?";
}

}  // namespace engine
