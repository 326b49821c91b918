#pragma once
#include <string>
#include <vector>

namespace engine {

// The script player's setting data: the imported scenario set (none until the engine load or the
// scene sets one) and the layers the graphics manager builds.
struct ScenarioSettingData {
    std::string importedScenarioSet;
    std::vector<std::string> layerSetting;

    bool hasImportedSet() const { return !importedScenarioSet.empty(); }
};

}  // namespace engine
