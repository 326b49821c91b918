/*
 * Turns the animator's bool into state changes once a frame, then copies the resulting state onto
 * the ring's group. Wire comes first; without an enabled animator a frame changes nothing.
 */
#include "lobby/PieMenuRingGraph.h"

#include "engine/standins/Animator.h"
#include "engine/ui/CanvasGroup.h"

void PieMenuRingGraph::Wire(engine::Animator* animator, engine::CanvasGroup* ring) {
    animator_ = engine::Ref<engine::Animator>(animator);
    ring_ = engine::Ref<engine::CanvasGroup>(ring);
    if (animator == nullptr) return;
    animator->SetDefaultState(kCloseIdle);
    animator->SetBool(kOpenParameter, false);
    animator->SetStateLength(kOpening, kMoveSeconds, kOpenIdle);
    animator->SetStateLength(kClosing, kMoveSeconds, kCloseIdle);
}

void PieMenuRingGraph::OnFrame() {
    engine::Animator* animator = animator_.get();
    if (animator == nullptr || !animator->enabled()) return;
    bool open = animator->GetBool(kOpenParameter);
    // Only the idle states are tested, so a bool cleared 0.1 s into the opening waits for the 0.3
    // s move to end before closing starts.
    if (open && animator->IsInState(kCloseIdle)) animator->Play(kOpening);
    if (!open && animator->IsInState(kOpenIdle)) animator->Play(kClosing);
    if (engine::CanvasGroup* ring = ring_.get()) {
        bool shown = !animator->IsInState(kCloseIdle);
        ring->setAlpha(shown ? 1.f : 0.f);
        ring->blocksRaycasts = shown;
    }
}
