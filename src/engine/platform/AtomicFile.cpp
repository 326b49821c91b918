/*
 * Replaces files by way of a synced temp file and a rename, and clears away temp files that
 * earlier runs left behind. Write does the work and KeepBeside builds on it, while reads go to
 * FileRead. The naming pattern in Write and the test in IsTempName must agree, or the sweep would
 * miss leftovers. The start time of the run and the set of folders already swept are shared state
 * that a static reset renews.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
bool g_crashBeforeRename = false;

namespace fs = std::filesystem;

// A run is a world: a temp file older than its start belongs to no write of this run.
struct Run {
    fs::file_time_type start = fs::file_time_type::clock::now();
    std::set<std::string> swept;
};
Run g_run;
// A reset takes a new start time and forgets the swept folders, so each folder can be swept again.
StaticReset g_runReset([] { g_run = Run{}; });

constexpr std::string_view kTempInfix = ".tmp.";
constexpr size_t kTempSuffixChars = 6;  // mkostemp's XXXXXX

// Matches from the last infix on: in "prefs.tmp.Ab12Z9" it sits at 5, and 5 + 5 + 6 is the full
// length of 16. A name with nothing before the infix is refused.
bool IsTempName(std::string_view name) {
    size_t at = name.rfind(kTempInfix);
    if (at == std::string_view::npos || at == 0 || name.size() != at + kTempInfix.size() + kTempSuffixChars)
        return false;
    for (char c : name.substr(at + kTempInfix.size())) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    fs::path target(path);
    // A bare file name has no parent, so the current folder is the one to sync.
    return target.has_parent_path() ? target.parent_path().string() : std::string(".");
}

bool Fail(const std::string& what, const std::string& path, int error) {
    Log::Error("AtomicFile: " + what + " " + path + ": " + std::strerror(error));
    return false;
}

// The folder entry of a rename lasts only once the folder itself is synced.
bool SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail("cannot open the folder", folder, errno);
    bool ok = ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno.
    int error = errno;
    ::close(fd);
    return ok || Fail("cannot sync the folder", folder, error);
}

}  // namespace

void AtomicFile::SimulateCrashBeforeRename(bool crash) { g_crashBeforeRename = crash; }

bool AtomicFile::Write(const std::string& path, std::string_view content, Access access) {
    std::error_code ec;
    fs::path target(path);
    std::string folder = FolderOf(path);
    // The error code is not looked at: if the folder is still absent, mkostemp fails next and
    // reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    // mkstemp: a name no other writer has, created anew (never through a link), mode 0600.
    std::string pattern = path + ".tmp.XXXXXX";
    // mkostemp writes the chosen name into its argument, so it needs a mutable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Fail("cannot create a temp file for", path, errno);
    std::string temp(name.data());
    // Shared exit for failures before the rename. The error arrives by value, so close and unlink
    // cannot change what is logged.
    auto abandon = [&](const char* what, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Fail(what, temp, error);
    };

    mode_t mode = access == Access::OwnerOnly ? 0600 : 0644;
    // Sets the exact mode whatever the umask, and before any content is written.
    if (::fchmod(fd, mode) != 0) return abandon("cannot set the mode of", errno);
    size_t written = 0;
    while (written < content.size()) {
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        // A signal may interrupt the call before it writes anything; the same range is tried
        // again. Short writes move the offset on and loop.
        if (n < 0 && errno == EINTR) continue;
        // A result of zero sets no errno and could repeat forever, so it counts as an I/O error.
        if (n <= 0) return abandon("write failed:", n < 0 ? errno : EIO);
        written += static_cast<size_t>(n);
    }
    // Must come before the rename, or a crash could leave the new name pointing at data that never
    // reached the disk.
    if (::fsync(fd) != 0) return abandon("cannot sync", errno);
    int closed = ::close(fd);
    // Cleared even if close failed, so abandon does not close the descriptor a second time.
    fd = -1;
    if (closed != 0) return abandon("cannot close", errno);
    if (g_crashBeforeRename) return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return Fail("cannot replace", path, error);
    }
    return SyncFolder(folder);
}

FileReadResult AtomicFile::Read(const std::string& path, std::string& out, size_t maxBytes) {
    return FileRead::Whole(path, out, maxBytes);
}

bool AtomicFile::KeepBeside(const std::string& path, std::string_view suffix) {
    std::string content;
    if (!FileRead::Whole(path, content)) return false;
    return Write(path + std::string(suffix), content, Access::OwnerOnly);
}

void AtomicFile::RemoveStaleTemps(const std::string& folder) {
    // Gives spellings of one folder a common key: "a/b/" and "a/./b" both become "a/b". Relative
    // and absolute forms remain distinct.
    std::string key = fs::path(folder).lexically_normal().string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    // The folder is marked before the scan, so a scan that fails is not repeated in this run.
    if (!g_run.swept.insert(key).second) return;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTempName(it->path().filename().string())) continue;
        std::error_code entryError;
        // Never through a link: only a file this naming made.
        if (!fs::is_regular_file(it->symlink_status(entryError))) continue;
        auto written = fs::last_write_time(it->path(), entryError);
        // A file whose time cannot be read, or equals the start, is kept.
        if (entryError || written >= g_run.start) continue;
        if (fs::remove(it->path(), entryError)) {
            Log::Info("AtomicFile: removed " + it->path().string() + ", left by an interrupted write");
        }
    }
}

}  // namespace engine
