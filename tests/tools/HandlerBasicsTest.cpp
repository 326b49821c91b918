// The checked reads the world handlers apply to outside JSON.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "gameserver/HandlerBasics.h"

namespace HB = qvtools::HandlerBasics;
using Json = nlohmann::json;

// Both ends of the range 0 to 10 are accepted, and 11 and -1 are not. The JSON type counts as well
// as the value: 5.0 is refused although it is whole.
TEST(HandlerBasics, IntegerTakesOnlyWholeNumbersInRange) {
    struct Case {
        Json obj;
        std::optional<int64_t> want;
    };
    const Case cases[] = {
        {{{"n", 5}}, 5},
        {{{"n", 0}}, 0},
        {{{"n", 10}}, 10},
        {{{"n", 11}}, std::nullopt},
        {{{"n", -1}}, std::nullopt},
        {{{"n", 5.0}}, std::nullopt},
        {{{"n", "5"}}, std::nullopt},
        {{{"n", true}}, std::nullopt},
        {{{"m", 5}}, std::nullopt},
        {Json::array({5}), std::nullopt},
        {Json(5), std::nullopt},
        // Above the int64 range: it must not wrap into a small negative.
        {{{"n", UINT64_MAX}}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(HB::Integer(c.obj, "n", 0, 10), c.want) << c.obj.dump();
    // With the full range no bound can catch a wrapped value: UINT64_MAX turned into int64 is -1,
    // which lies inside. The size has to be checked before the conversion.
    EXPECT_EQ(HB::Integer({{"n", UINT64_MAX}}, "n", INT64_MIN, INT64_MAX), std::nullopt);
    EXPECT_EQ(HB::Integer({{"n", INT64_MAX}}, "n", INT64_MIN, INT64_MAX), INT64_MAX);
}

// The limit is inclusive: four letters pass at 4 and are refused at 3, not cut short.
TEST(HandlerBasics, TextKeepsToItsLength) {
    const Json obj = {{"t", "four"}, {"n", 4}};
    EXPECT_EQ(HB::Text(obj, "t", 4), "four");
    EXPECT_EQ(HB::Text(obj, "t", 3), std::nullopt);
    EXPECT_EQ(HB::Text(obj, "n", 4), std::nullopt);
    EXPECT_EQ(HB::Text(obj, "x", 4), std::nullopt);
    EXPECT_EQ(HB::Text(Json::array({"four"}), "t", 4), std::nullopt);
}
