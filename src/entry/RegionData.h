#pragma once
#include <cstdint>
#include <tuple>
#include <utility>

// The remembered login region, kept in the preference file "Region": the region drop-down's
// value, 0 for none.
struct RegionData {
    int32_t Region = 0;

    static constexpr auto Fields() { return std::make_tuple(std::pair{"Region", &RegionData::Region}); }
};
