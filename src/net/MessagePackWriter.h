#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <msgpack.hpp>

namespace Tanglow::Net {

// Appends MessagePack values to a caller's buffer, always in the smallest form, through
// msgpack-cxx's packer. A failure is sticky: the caller checks Failed() once at the end.
class MessagePackWriter {
public:
    explicit MessagePackWriter(std::vector<uint8_t>& out) : sink_{&out}, packer_(sink_) {}
    MessagePackWriter(const MessagePackWriter&) = delete;
    MessagePackWriter& operator=(const MessagePackWriter&) = delete;

    void WriteNil() { packer_.pack_nil(); }
    void WriteBool(bool v) { v ? packer_.pack_true() : packer_.pack_false(); }
    void WriteInt32(int32_t v) { packer_.pack_int32(v); }
    void WriteInt16(int16_t v) { packer_.pack_int16(v); }
    void WriteUInt16(uint16_t v) { packer_.pack_uint16(v); }
    void WriteUInt8(uint8_t v) { packer_.pack_uint8(v); }
    // Always float 32: msgpack-cxx's pack_float would write an integral value as an integer.
    void WriteFloat32(float v);
    void WriteMapHeader(uint32_t count) { packer_.pack_map(count); }
    void WriteArrayHeader(uint32_t count) { packer_.pack_array(count); }
    void WriteString(std::string_view text);
    // The timestamp extension (type -1) in its 4, 8 or 12-byte form; nanoseconds below 10^9.
    void WriteTimestamp(int64_t seconds, uint32_t nanoseconds);
    // Bytes that already are a complete MessagePack value (pre-encoded keys).
    void WriteRaw(std::span<const uint8_t> bytes) { sink_.write(reinterpret_cast<const char*>(bytes.data()), bytes.size()); }

    void Fail(std::string_view why);
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }

private:
    struct Sink {
        std::vector<uint8_t>* out;
        void write(const char* data, std::size_t size) {
            const std::size_t old = out->size();
            out->resize(old + size);
            std::memcpy(out->data() + old, data, size);
        }
    };

    Sink sink_;
    msgpack::packer<Sink> packer_;
    bool failed_ = false;
    std::string error_;
};

}  // namespace Tanglow::Net
