// Chapter files from the bundle server: whatever the bytes, the parser ends, and a chapter it
// accepts stays inside every limit, with labels that point into its lines.
#include "engine/scenario/ChapterParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using engine::ChapterParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = ChapterParser::Parse(text);
    if (!result.chapter) {
        if (result.error.empty()) __builtin_trap();
        return 0;
    }
    const auto& c = *result.chapter;
    if (size > ChapterParser::kMaxChapterBytes || c.commands.size() > ChapterParser::kMaxCommands ||
        c.labels.size() > ChapterParser::kMaxLabels || c.params.size() > ChapterParser::kMaxParams ||
        c.files.size() > ChapterParser::kMaxFiles)
        __builtin_trap();
    for (const auto& [label, index] : c.labels) {
        if (index > c.commands.size() || label.empty() || label.size() > ChapterParser::kMaxNameBytes)
            __builtin_trap();
    }
    for (const auto& command : c.commands) {
        if (command.cells.size() > ChapterParser::kMaxCells) __builtin_trap();
        if (command.kind == engine::ScenarioCommand::Kind::Call && command.cells.size() < 2) __builtin_trap();
        if (command.text.size() > ChapterParser::kMaxLineBytes) __builtin_trap();
    }
    for (const auto& file : c.files) {
        if (file.name.empty() || file.name.size() > ChapterParser::kMaxFileNameBytes) __builtin_trap();
        // Safe or not, a name is only a name here; the check is what stands before a path.
        (void)ChapterParser::IsSafeFileName(file.name);
    }
    return 0;
}
