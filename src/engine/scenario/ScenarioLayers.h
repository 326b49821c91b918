#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The script player's graphics manager: one child object per layer of the setting, in order.
class ScenarioLayers : public Component {
public:
    // Replaces the layer objects by those of the setting.
    void Rebuild(const std::vector<std::string>& layerSetting);
    std::vector<std::string> layerNames() const;
    int rebuildCount() const { return rebuilds_; }

private:
    std::vector<Ref<Object>> layers_;
    int rebuilds_ = 0;
};

}  // namespace engine
