/*
 * Switches the component and its graphic's raycasts together, so an off receiver does not block
 * presses, and forwards clicks to the engine.
 */
#include "engine/scenario/ScenarioTapReceiver.h"

#include "engine/scenario/ScenarioEngine.h"
#include "engine/ui/Graphic.h"

namespace engine {

void ScenarioTapReceiver::SetOn(bool on) {
    SetEnabled(on);
    if (Graphic* graphic = GetComponent<Graphic>()) graphic->raycastTarget = on;
}

void ScenarioTapReceiver::OnPointerClick(PointerEventData&) {
    if (ScenarioEngine* e = engine.get()) e->OnBackgroundTap();
}

}  // namespace engine
