#include "engine/scenario/ScenarioTapReceiver.h"

#include "engine/scenario/ScenarioEngine.h"

namespace engine {

void ScenarioTapReceiver::OnPointerClick(PointerEventData&) {
    if (ScenarioEngine* e = engine.get()) e->OnBackgroundTap();
}

}  // namespace engine
