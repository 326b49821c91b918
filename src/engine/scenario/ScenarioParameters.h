#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scenario/ChapterData.h"
#include "engine/scenario/ScenarioValue.h"

namespace engine {

// The script player's named parameters. Only a chapter's parameter table defines them; a set never
// creates one, and a value of another type than the definition's is refused.
class ScenarioParameters {
public:
    // Ready once the first chapter's table has been taken in.
    bool isInitialized() const { return initialized_; }
    // Adds the definitions it does not hold yet, with their initial values; held values stay.
    void Define(const std::vector<ScenarioParamDef>& defs);
    std::optional<ScenarioValue> Get(const std::string& name) const;
    // The value as text; empty for a name the table lacks.
    std::string GetText(const std::string& name) const;
    // False (logged) for an undefined name or a value of another type.
    bool TrySet(const std::string& name, const ScenarioValue& value);
    // Replaces each "{name}" of a defined parameter by its value.
    std::string Expand(const std::string& text) const;
    void Clear();

private:
    bool initialized_ = false;
    std::map<std::string, ScenarioValue, std::less<>> values_;
};

}  // namespace engine
