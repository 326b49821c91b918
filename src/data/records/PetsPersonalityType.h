#pragma once
#include <cstdint>
#include <string>

namespace Quorvale {

// Pet personalities, named as the game names them.
enum class PetsPersonalityType : int32_t {
    無 = 0,     // none
    熱血 = 1,   // hot-blooded
    穩健 = 2,   // steady
    中庸 = 3,   // moderate
    快速 = 4,   // fast
    集中 = 5,   // focused
    鐵壁 = 6,   // iron wall
    生存 = 7,   // survival
    大盾 = 8,   // great shield
    重裝 = 9,   // heavy armour
    護衛 = 10,  // guard
    飆速 = 11,  // racing
    保護 = 12,  // protection
    快手 = 13,  // quick hand
    刺殺 = 14,  // assassin
    氣功 = 15,  // inner force
    安全 = 16,  // safety
    暴躁 = 17,  // irritable
    和平 = 18,  // peaceful
    閃躲 = 19,  // dodge
    安心 = 20,  // at ease
};

// The member's own name ("熱血"); a value outside the list reads as its number.
inline std::string PetsPersonalityTypeName(PetsPersonalityType type) {
    static constexpr const char* kNames[] = {"無",   "熱血", "穩健", "中庸", "快速", "集中", "鐵壁",
                                             "生存", "大盾", "重裝", "護衛", "飆速", "保護", "快手",
                                             "刺殺", "氣功", "安全", "暴躁", "和平", "閃躲", "安心"};
    auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= static_cast<int32_t>(std::size(kNames))) return std::to_string(index);
    return kNames[index];
}

}  // namespace Quorvale
