/*
 * Encodes the values that need more than a single packer call. Multi-byte numbers are stored most
 * significant byte first, as MessagePack requires on any host. Float markers go straight to the
 * sink while strings and timestamps pass through the packer, and both append to the same buffer in
 * call order.
 */
#include "net/MessagePackWriter.h"

#include <limits>

namespace Tanglow::Net {
namespace {

void StoreBE32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

void StoreBE64(uint8_t* p, uint64_t v) {
    StoreBE32(p, static_cast<uint32_t>(v >> 32));
    StoreBE32(p + 4, static_cast<uint32_t>(v));
}

constexpr int8_t kTimestampType = -1;

}  // namespace

void MessagePackWriter::WriteString(std::string_view text) {
    if (text.size() > std::numeric_limits<uint32_t>::max()) {
        Fail("string longer than 4 GiB");
        return;
    }
    const auto size = static_cast<uint32_t>(text.size());
    packer_.pack_str(size);
    packer_.pack_str_body(text.data(), size);
}

void MessagePackWriter::WriteFloat32(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    uint8_t bytes[5] = {0xCA};
    StoreBE32(bytes + 1, bits);
    WriteRaw(bytes);
}

void MessagePackWriter::WriteTimestamp(int64_t seconds, uint32_t nanoseconds) {
    uint8_t body[12];
    if (seconds >= 0 && seconds < (int64_t{1} << 34)) {
        // Nanoseconds below 10^9 fit the 30 bits above the 34 bits of seconds. Seconds 5 with 0
        // nanoseconds packs to 5 and takes 4 bytes; a single nanosecond sets bit 34 and forces 8.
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
    // Negative or very large seconds: nanoseconds come first, and the cast keeps the two's
    // complement bits, so -1 is stored as eight 0xFF bytes.
    StoreBE32(body, nanoseconds);
    StoreBE64(body + 4, static_cast<uint64_t>(seconds));
    packer_.pack_ext(12, kTimestampType);
    packer_.pack_ext_body(reinterpret_cast<const char*>(body), 12);
}

void MessagePackWriter::Fail(std::string_view why) {
    // Keeps the first reason.
    if (failed_) return;
    failed_ = true;
    error_ = why;
}

}  // namespace Tanglow::Net
