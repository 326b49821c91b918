#pragma once
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace Quorvale {

// The bundles of one skill effect: BundleName is matched against skill names.
struct BundleData {
    std::string BundleName;
    std::vector<std::string> BundleSourceName;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("BundleName", &BundleData::BundleName),
                                  engine::Field("BundleSourceName", &BundleData::BundleSourceName));
    }
};

}  // namespace Quorvale
