/*
 * Passes each pointer event on to the matching action through Run, ignoring the event data.
 */
#include "shell/widgets/ButtonOrder.h"

#include "engine/platform/Log.h"

namespace {
void Run(const std::function<void()>& action, const char* which) {
    // An empty std::function would throw when called, so an unbound action is logged instead.
    if (action) {
        action();
    } else {
        engine::Log::Error(std::string("ButtonOrder: ") + which + " is not bound");
    }
}
}  // namespace

void ButtonOrder::OnPointerDown(engine::PointerEventData&) { Run(AcPointDown, "AcPointDown"); }

void ButtonOrder::OnPointerUp(engine::PointerEventData&) { Run(AcPointUp, "AcPointUp"); }

void ButtonOrder::OnPointerClick(engine::PointerEventData&) { Run(AcPointClick, "AcPointClick"); }
