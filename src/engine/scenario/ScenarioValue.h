#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// A scenario parameter's value: a boolean, an integer or a text.
enum class ScenarioValueType { Bool, Int, Text };
using ScenarioValue = std::variant<bool, int32_t, std::string>;

inline ScenarioValueType TypeOf(const ScenarioValue& value) {
    return static_cast<ScenarioValueType>(value.index());
}

// "true"/"false", the number, or the text itself.
std::string ToText(const ScenarioValue& value);

}  // namespace engine
