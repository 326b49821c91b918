#pragma once
#include <cstdint>

namespace Quorvale {

// Kind of a pet skill (the battle's skill effects are another enumeration).
enum class SkillType : int32_t { Default = 0, Passive = 1, Initiative = 2 };

}  // namespace Quorvale
