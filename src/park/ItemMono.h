#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/standins/TriggerReceiver2D.h"
#include "engine/tweens/Tween.h"

// Sits on each picture of a slot reel: reports the picture's trigger contacts to the reel and keeps
// the picture's running move.
class ItemMono : public engine::Component, public engine::TriggerReceiver2D {
public:
    int indexX = 0;      // the symbol index the picture shows
    float pointY = 0.f;  // not read
    bool isOpenEnd = false;
    // Called with the picture and true on entering a trigger, false on leaving it.
    std::function<void(ItemMono*, bool)> onTriggerEvent;
    engine::Tween animatorDT;

    // Stops the running move without completing it, and forgets it.
    void KillAnimator();

    void OnTriggerEnter2D(engine::Trigger2D& mine, engine::Trigger2D& other) override;
    void OnTriggerExit2D(engine::Trigger2D& mine, engine::Trigger2D& other) override;
};
