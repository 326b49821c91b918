// The bounded file read at and around its limit: the first four bytes choose the limit, the rest
// is the file. Whole gives the file exactly when it fits; Head gives its first bytes always.
#include "engine/platform/FileRead.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const std::string& FilePath() {
    static std::string path = [] {
        char folder[] = "/tmp/qv-fuzz-fileread-XXXXXX";
        if (::mkdtemp(folder) == nullptr) std::abort();
        return std::string(folder) + "/input";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t pick;
    std::memcpy(&pick, data, 4);
    std::string content(reinterpret_cast<const char*>(data) + 4, size - 4);
    size_t limit = pick % (2 * content.size() + 2);
    std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << content;

    std::string whole = "x";
    auto read = engine::FileRead::Whole(FilePath(), whole, limit);
    bool fits = content.size() <= limit;
    if (static_cast<bool>(read) != fits) std::abort();
    if (fits ? whole != content : (whole != "x" || read.status != engine::FileReadStatus::TooLarge))
        std::abort();

    std::string head;
    if (!engine::FileRead::Head(FilePath(), head, limit)) std::abort();
    if (head != content.substr(0, limit)) std::abort();
    return 0;
}
