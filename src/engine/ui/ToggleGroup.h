#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// At most one toggle of the group is on: switching one on switches the others off, each notifying
// its listeners. Without allowSwitchOff a click on the toggle that is on leaves it on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
