#include "wire/codec/MessagePackWriter.h"

#include <limits>

namespace Tanglow::Net {
namespace {

void StoreBE64(uint8_t* p, uint64_t v) {
    for (int i = 7; i >= 0; --i) {
        p[i] = static_cast<uint8_t>(v);
        v >>= 8;
    }
}

constexpr int8_t kTimestampType = -1;

}  // namespace

void MessagePackWriter::Grow(std::size_t size) {
    // Grown geometrically: the zero fill of resize is then paid about once per byte.
    const auto pos = static_cast<std::size_t>(cur_ - out_.data());
    std::size_t target = out_.size() * 2;
    if (target < pos + size) target = pos + size;
    if (target < 256) target = 256;
    out_.resize(target);
    cur_ = out_.data() + pos;
    end_ = out_.data() + out_.size();
}

void MessagePackWriter::WriteString(std::string_view text) {
    if (text.size() > std::numeric_limits<uint32_t>::max()) {
        Fail("string longer than 4 GiB");
        return;
    }
    const auto size = static_cast<uint32_t>(text.size());
    packer_.pack_str(size);
    packer_.pack_str_body(text.data(), size);
}

void MessagePackWriter::WriteTimestamp(int64_t seconds, uint32_t nanoseconds) {
    uint8_t body[12];
    if (seconds >= 0 && seconds < (int64_t{1} << 34)) {
        const uint64_t packed = (static_cast<uint64_t>(nanoseconds) << 34) | static_cast<uint64_t>(seconds);
        if (packed <= std::numeric_limits<uint32_t>::max()) {
            StoreBE32(body, static_cast<uint32_t>(packed));
            packer_.pack_ext(4, kTimestampType);
            packer_.pack_ext_body(reinterpret_cast<const char*>(body), 4);
        } else {
            StoreBE64(body, packed);
            packer_.pack_ext(8, kTimestampType);
            packer_.pack_ext_body(reinterpret_cast<const char*>(body), 8);
        }
        return;
    }
    StoreBE32(body, nanoseconds);
    StoreBE64(body + 4, static_cast<uint64_t>(seconds));
    packer_.pack_ext(12, kTimestampType);
    packer_.pack_ext_body(reinterpret_cast<const char*>(body), 12);
}

void MessagePackWriter::Fail(std::string_view why) {
    if (failed_) return;
    failed_ = true;
    error_ = why;
}

}  // namespace Tanglow::Net
