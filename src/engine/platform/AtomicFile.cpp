#include "engine/platform/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/platform/Log.h"

namespace engine {
namespace {
bool g_crashBeforeRename = false;
}

void AtomicFile::SimulateCrashBeforeRename(bool crash) { g_crashBeforeRename = crash; }

bool AtomicFile::Write(const std::string& path, std::string_view content) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write " + temp);
        return false;
    }
    size_t written = 0;
    while (written < content.size()) {
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n <= 0) {
            ::close(fd);
            Log::Error("Write failed: " + temp);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    if (g_crashBeforeRename) return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("Cannot replace " + path);
        return false;
    }
    return true;
}

bool AtomicFile::Read(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace engine
