#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerReceiver.h"

// Relay on a cell's button object: turns the pointer's down, up and click into the three actions
// that the cell binds to its own handlers.
class ButtonOrder : public engine::Component, public engine::PointerReceiver {
public:
    ButtonOrder() : PointerReceiver(kDown | kUp | kClick) {}

    std::function<void()> AcPointClick;
    std::function<void()> AcPointDown;
    std::function<void()> AcPointUp;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};
