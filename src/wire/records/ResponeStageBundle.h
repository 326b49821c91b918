#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "wire/records/Bundle.h"
#include "wire/records/Wave.h"
#include "wire/records/WireTypes.h"

namespace Tanglow::Common {

// A stage with its waves.
struct ResponeStageBundle : Bundle {
    int32_t Chapter{};
    int32_t Section{};
    NullableString Type = std::string();
    NullableString Remark = std::string();
    int16_t Level{};
    NullableString FID = std::string();
    NullableString MID = std::string();
    NullableString MsType = std::string();
    NullableString MfType = std::string();
    RecordArray<Common::Wave> Wave{};
    Array<NullableString> Achieve{};
};

}  // namespace Tanglow::Common
