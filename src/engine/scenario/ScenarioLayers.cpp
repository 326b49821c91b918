/*
 * Swaps the child objects for ones built from a name list and reads back the names of those still
 * held.
 */
#include "engine/scenario/ScenarioLayers.h"

#include "engine/core/World.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"

namespace engine {

void ScenarioLayers::Rebuild(const std::vector<std::string>& layerSetting) {
    for (auto& layer : layers_) {
        if (layer) world().Destroy(layer.get());
    }
    layers_.clear();
    for (const auto& name : layerSetting)
        layers_.emplace_back(UiBuilder::CreateStretched(object(), name)->object());
    ++rebuilds_;
}

std::vector<std::string> ScenarioLayers::layerNames() const {
    std::vector<std::string> out;
    for (auto& layer : layers_) {
        // An entry whose Ref tests false is skipped, so the result can be shorter than the
        // setting.
        if (layer) out.push_back(layer->name());
    }
    return out;
}

}  // namespace engine
