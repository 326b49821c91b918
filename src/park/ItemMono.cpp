/*
 * Passes a picture's trigger contacts to the handler installed at that moment, and drops the
 * picture's running move on request.
 */
#include "park/ItemMono.h"

void ItemMono::KillAnimator() {
    animatorDT.Kill(false);
    animatorDT = engine::Tween();
}

void ItemMono::OnTriggerEnter2D(engine::Trigger2D&, engine::Trigger2D&) {
    // A copy: the handler may replace itself.
    if (auto handler = onTriggerEvent) handler(this, true);
}

void ItemMono::OnTriggerExit2D(engine::Trigger2D&, engine::Trigger2D&) {
    if (auto handler = onTriggerEvent) handler(this, false);
}
