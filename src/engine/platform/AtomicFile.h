#pragma once
#include <string>
#include <string_view>

namespace engine {

// Whole-file writes that never leave a truncated file: write a temp file in the same folder,
// flush it, then rename it over the target.
class AtomicFile {
public:
    static bool Write(const std::string& path, std::string_view content);
    // Test seam: when set, Write stops after the temp file and before the rename, as a crash would.
    static void SimulateCrashBeforeRename(bool crash);
    static bool Read(const std::string& path, std::string& out);
};

}  // namespace engine
