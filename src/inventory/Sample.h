#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
struct DateTime;
}

// One listed entry of a sort by key text: its UUID and the value the key takes for it.
struct Sample {
    // The key texts of the older backpack scenes; "--" stands for an unsorted list.
    static constexpr std::string_view kRare = "稀有度";
    static constexpr std::string_view kLevel = "等級";
    static constexpr std::string_view kDurability = "耐久度";
    static constexpr std::string_view kRecentlyUsed = "最近使用";
    static constexpr std::string_view kOrderGained = "入手順序";
    static constexpr std::string_view kUnsorted = "--";

    int32_t UUID = 0;
    float value = 0;

    // By value, ascending when raising, else descending; ties in no particular order.
    static void Sort(std::vector<Sample>& samples, bool raising);
    // The date's 100 ns ticks since 0001-01-01, as a float.
    static float Ticks(const engine::DateTime& date);
};
