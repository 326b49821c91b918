#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/scenario/ScenarioValue.h"

namespace engine {

// One line of a chapter's script, as the player runs it.
struct ScenarioCommand {
    enum class Kind { Text, Pause, Call, End };
    Kind kind = Kind::Text;
    std::string text;                // a text line's words
    std::vector<std::string> cells;  // a call's cells: object, method, then its values
    int line = 0;                    // in the chapter file, from 1

    // The cell at that position, or the empty text past the end.
    const std::string& cell(size_t index) const;
};

// A file that a chapter uses, fetched with the chapter's data. Only "asset" files are the
// player's own kind; any other kind keeps its word.
struct ScenarioFile {
    enum class Kind { Asset, Other };
    std::string name;  // relative to the scenario folder
    Kind kind = Kind::Asset;
    std::string kindText;
    bool operator==(const ScenarioFile& other) const { return name == other.name; }
};

struct ScenarioParamDef {
    std::string name;
    ScenarioValue initial;
};

// A parsed chapter file.
struct ChapterData {
    std::vector<ScenarioParamDef> params;
    std::vector<ScenarioFile> files;
    std::vector<std::pair<std::string, size_t>> labels;  // label, index of its first command
    std::vector<ScenarioCommand> commands;

    // The command index of a label; commands.size() + 1 (never valid) when there is none.
    size_t FindLabel(const std::string& label) const;
    bool HasLabel(const std::string& label) const { return FindLabel(label) <= commands.size(); }
};

}  // namespace engine
