#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerReceiver.h"

namespace engine {

class ScenarioEngine;

// The script player's background tap receiver: a tap on the story's background goes on to the next
// line while the receiver is on (the component enabled). Off, its graphic takes no raycasts either,
// so what lies below the story (the battle's buttons) takes the press.
class ScenarioTapReceiver : public Component, public PointerReceiver {
public:
    ScenarioTapReceiver() : PointerReceiver(kClick) {}
    Ref<ScenarioEngine> engine;

    bool isOn() const { return enabled(); }
    void SetOn(bool on);
    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace engine
