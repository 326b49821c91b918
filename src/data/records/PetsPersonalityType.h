#pragma once
#include <cstdint>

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

}  // namespace Quorvale
