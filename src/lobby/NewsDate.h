#pragma once
#include <cstdint>
#include <tuple>
#include <utility>

// The day on which the news page last opened by itself, as yyyyMMdd (0: never), kept in the
// preference file "News".
struct NewsDate {
    int32_t data = 0;

    static constexpr auto Fields() { return std::make_tuple(std::pair{"data", &NewsDate::data}); }
};
