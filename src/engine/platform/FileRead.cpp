/*
 * Reads regular files up to a limit and reports each outcome as a status with a reason. Whole and
 * Head share ReadBounded and differ only in what a file over the limit means: an error for one, a
 * cut for the other. The output string is replaced only on success.
 */
#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace engine {
namespace {

FileReadResult Result(FileReadStatus status, std::string reason = {}) { return {status, std::move(reason)}; }

FileReadResult FromErrno(const std::string& path, int error) {
    // ENOTDIR means that a part of the path is a file, so the target cannot exist either and
    // counts as missing.
    if (error == ENOENT || error == ENOTDIR)
        return Result(FileReadStatus::Missing, path + ": " + std::strerror(error));
    return Result(FileReadStatus::Failed, path + ": " + std::strerror(error));
}

// Closes the descriptor on every return path. A copy would close it twice, so it should stay a
// single local.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

FileReadResult ReadBounded(const std::string& path, std::string& out, size_t maxBytes, bool wholeOnly) {
    // Keeps the limit + 1 and the doubling below far from overflow.
    maxBytes = std::min(maxBytes, FileRead::kLargestLimit);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FromErrno(path, errno);
    // Checked before opening, because merely opening a device or FIFO can have effects.
    if (!S_ISREG(st.st_mode)) return Result(FileReadStatus::NotRegularFile, path + ": not a regular file");
    // Non-blocking: should the path be swapped for a FIFO after the check, opening it cannot hang.
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) return FromErrno(path, errno);
    // Looks again at what was actually opened, as the path may name another file by now.
    if (::fstat(file.fd, &st) != 0) return FromErrno(path, errno);
    if (!S_ISREG(st.st_mode)) return Result(FileReadStatus::NotRegularFile, path + ": not a regular file");
    // The size is only a first guess: some files, such as those in /proc, report 0 and still have
    // content.
    size_t size = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    if (wholeOnly && size > maxBytes)
        return Result(FileReadStatus::TooLarge,
                      path + ": " + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes));
    // One byte past the limit tells a file that grew since the size check from one that fits.
    std::string text(std::min(size, maxBytes) + 1, '\0');
    size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            // A full buffer of limit + 1 bytes already proves the file is too long. With size 0
            // and a limit of 10 the buffer grows 1, 2, 4, 8, 11 and then stops.
            if (text.size() > maxBytes) break;
            text.resize(std::min(maxBytes + 1, text.size() * 2));
        }
        ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FromErrno(path, errno);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > maxBytes) {
        if (wholeOnly)
            return Result(FileReadStatus::TooLarge,
                          path + ": more than " + std::to_string(maxBytes) + " bytes");
        // Head drops the extra probe byte.
        got = maxBytes;
    }
    text.resize(got);
    out = std::move(text);
    return Result(FileReadStatus::Read);
}

}  // namespace

FileReadResult FileRead::Whole(const std::string& path, std::string& out, size_t maxBytes) {
    return ReadBounded(path, out, maxBytes, true);
}

FileReadResult FileRead::Head(const std::string& path, std::string& out, size_t maxBytes) {
    return ReadBounded(path, out, maxBytes, false);
}

const char* FileRead::StatusName(FileReadStatus status) {
    switch (status) {
        case FileReadStatus::Read:
            return "read";
        case FileReadStatus::Missing:
            return "missing";
        case FileReadStatus::NotRegularFile:
            return "not a regular file";
        case FileReadStatus::TooLarge:
            return "too large";
        case FileReadStatus::Failed:
            return "failed";
    }
    // Reached only by a value outside the enum.
    return "failed";
}

}  // namespace engine
