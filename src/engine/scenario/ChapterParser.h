#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scenario/ChapterData.h"

namespace engine {

// Reads a chapter file. One statement a line; blank lines and lines starting with "#" are skipped,
// spaces around a line and a trailing CR are dropped:
//   @param NAME bool|int|text VALUE   a parameter and its initial value (a text may be empty)
//   @file KIND NAME                   a file the chapter uses ("asset" is the player's own kind)
//   *LABEL                            a label: where a jump starts
//   @pause / @end                     pause (a resume goes on after it) / end the scenario
//   @call OBJECT METHOD [VALUE...]    call a registered method of a named scene object
//   anything else                     a text line; "\" first keeps a leading "@", "*" or "#"
// Anything outside the limits below refuses the whole file, with the line that broke it.
class ChapterParser {
public:
    static constexpr size_t kMaxChapterBytes = 1u << 20;
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxCommands = 50000;
    static constexpr size_t kMaxLabels = 4096;
    static constexpr size_t kMaxParams = 256;
    static constexpr size_t kMaxFiles = 1024;
    static constexpr size_t kMaxCells = 16;
    static constexpr size_t kMaxNameBytes = 128;  // parameter, label, object and method names
    static constexpr size_t kMaxFileNameBytes = 256;

    struct Result {
        std::optional<ChapterData> chapter;
        std::string error;  // when refused: "line N: why"
    };

    static Result Parse(std::string_view text);

    // A file name that may become a URL or a cache path: relative, "/"-separated, no empty, "." or
    // ".." segment, no scheme, no backslash, no control character, within kMaxFileNameBytes.
    static bool IsSafeFileName(std::string_view name);
};

}  // namespace engine
