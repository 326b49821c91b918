#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/platform/FileRead.h"

namespace engine {

// Whole-file writes that never leave a truncated file: write a temp file of a unique name in the
// same folder, sync it, rename it over the target, then sync the folder so the rename lasts.
class AtomicFile {
public:
    enum class Access {
        Shared,     // rw-r--r--
        OwnerOnly,  // rw-------: personal data (preferences, a remembered e-mail)
    };

    // False (logged with the system's reason) when any step fails; the temp file is removed then
    // and the old file, if any, is left as it was. A crash leaves the temp file, for the next run
    // to remove (RemoveStaleTemps).
    static bool Write(const std::string& path, std::string_view content, Access access = Access::Shared);
    // Test seam: when set, Write stops after the temp file and before the rename, as a crash would
    // (the temp file stays behind, as after a crash).
    static void SimulateCrashBeforeRename(bool crash);
    // The bounded read of FileRead::Whole.
    static FileReadResult Read(const std::string& path, std::string& out,
                               size_t maxBytes = FileRead::kMaxFileBytes);
    // A copy of the file as path + suffix, written as above and for the user alone. False when
    // the file cannot be read or the copy written.
    static bool KeepBeside(const std::string& path, std::string_view suffix);
    // Once a run (world) per folder: removes the temp files of this naming ("<name>.tmp.XXXXXX")
    // last written before the run began, which only a crash between the temp write and the
    // rename leaves. Only for folders this program alone writes (the preference folders): in a
    // shared one, such as the system's temp folder, another process's write may be in flight.
    static void RemoveStaleTemps(const std::string& folder);
};

}  // namespace engine
