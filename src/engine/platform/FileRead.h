#pragma once
#include <cstddef>
#include <string>

namespace engine {

enum class FileReadStatus { Read, Missing, NotRegularFile, TooLarge, Failed };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Failed;
    std::string reason;  // for the log; empty when read

    explicit operator bool() const { return status == FileReadStatus::Read; }
    bool missing() const { return status == FileReadStatus::Missing; }
};

// Bounded reads of regular files. Devices, FIFOs and folders are refused before anything is read
// (a FIFO would block, /dev/zero would never end), the size is checked before the read, and no
// more than the limit plus one byte is ever read, so a file that grows meanwhile is caught too.
class FileRead {
public:
    // What a caller without a limit of its own may read.
    static constexpr size_t kMaxFileBytes = 8u * 1024u * 1024u;
    // Larger limits are lowered to this one.
    static constexpr size_t kLargestLimit = size_t{1} << 40;

    // The whole file; TooLarge when it holds more than maxBytes.
    static FileReadResult Whole(const std::string& path, std::string& out, size_t maxBytes = kMaxFileBytes);
    // At most the first maxBytes of the file; a longer file is not an error.
    static FileReadResult Head(const std::string& path, std::string& out, size_t maxBytes);

    static const char* StatusName(FileReadStatus status);
};

}  // namespace engine
