#pragma once
#include <string>
#include <vector>

#include "data/records/BundleData.h"

namespace Quorvale {

// One category of battle-effect bundles; the asset's own name is the category's folder.
class DataBaseBundle {
public:
    std::string name;
    std::vector<BundleData> _bundleData;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("name", &DataBaseBundle::name),
                                  engine::Field("_bundleData", &DataBaseBundle::_bundleData));
    }
};

}  // namespace Quorvale
