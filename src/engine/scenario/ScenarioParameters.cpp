/*
 * Keeps typed values by name: Define creates entries, TrySet overwrites one within its type, and
 * GetText and Expand turn them into text.
 */
#include "engine/scenario/ScenarioParameters.h"

#include "engine/platform/Log.h"

namespace engine {

void ScenarioParameters::Define(const std::vector<ScenarioParamDef>& defs) {
    // try_emplace leaves an existing key alone, so a later table with the same name resets neither
    // its value nor its type.
    for (const auto& def : defs) values_.try_emplace(def.name, def.initial);
    initialized_ = true;
}

std::optional<ScenarioValue> ScenarioParameters::Get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string ScenarioParameters::GetText(const std::string& name) const {
    auto value = Get(name);
    return value ? ToText(*value) : std::string();
}

bool ScenarioParameters::TrySet(const std::string& name, const ScenarioValue& value) {
    auto it = values_.find(name);
    if (it == values_.end()) {
        Log::Warning("Scenario parameter " + name + " is not defined; not set");
        return false;
    }
    // index() tells which variant alternative is held, so an int32_t 1 is refused for a bool
    // parameter.
    if (it->second.index() != value.index()) {
        Log::Warning("Scenario parameter " + name + " has another type; not set");
        return false;
    }
    it->second = value;
    return true;
}

std::string ScenarioParameters::Expand(const std::string& text) const {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('{', i);
        if (open == std::string::npos) break;
        size_t close = text.find('}', open + 1);
        if (close == std::string::npos) break;
        out.append(text, i, open - i);
        auto it = values_.find(std::string_view(text).substr(open + 1, close - open - 1));
        if (it != values_.end()) {
            out += ToText(it->second);
        } else {
            // An unknown name keeps its braces: with hp at 5, "{hp}/{x}" becomes "5/{x}".
            out.append(text, open, close - open + 1);
        }
        // Goes on behind the brace in the source text, so braces inside an inserted value are not
        // expanded again.
        i = close + 1;
    }
    out.append(text, i, std::string::npos);
    return out;
}

void ScenarioParameters::Clear() {
    values_.clear();
    initialized_ = false;
}

}  // namespace engine
