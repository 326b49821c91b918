#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <msgpack.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tanglow::Net {

// Writes MessagePack values into a caller's buffer from a start offset, always in the smallest
// form, through msgpack-cxx's packer. The buffer is grown as needed and cut to what was written
// when the writer goes (or at Finish), so a reused buffer is overwritten without being cleared.
// A failure is sticky: the caller checks Failed() once at the end.
class MessagePackWriter {
public:
    explicit MessagePackWriter(std::vector<uint8_t>& out) : MessagePackWriter(out, out.size()) {}
    MessagePackWriter(std::vector<uint8_t>& out, std::size_t start) : out_(out), sink_{this}, packer_(sink_) {
        if (out_.size() < start) out_.resize(start);
        cur_ = out_.data() + start;
        end_ = out_.data() + out_.size();
    }
    ~MessagePackWriter() { Finish(); }
    MessagePackWriter(const MessagePackWriter&) = delete;
    MessagePackWriter& operator=(const MessagePackWriter&) = delete;

    void WriteNil() { packer_.pack_nil(); }
    void WriteBool(bool v) { v ? packer_.pack_true() : packer_.pack_false(); }
    // Integers and floats are the bulk of every record, so their forms are written here inline
    // (the same smallest forms as the packer's pack_int32).
    void WriteInt32(int32_t v) { Commit(PutInt32(Reserve(MaxScalarSize), v)); }
    void WriteInt16(int16_t v) { WriteInt32(v); }
    void WriteUInt16(uint16_t v) { Commit(PutUnsigned(Reserve(MaxScalarSize), v)); }
    void WriteUInt8(uint8_t v) { Commit(PutUnsigned(Reserve(MaxScalarSize), v)); }
    // Always float 32: msgpack-cxx's pack_float would write an integral value as an integer.
    void WriteFloat32(float v) { Commit(PutFloat32(Reserve(MaxScalarSize), v)); }
    void WriteMapHeader(uint32_t count) { Commit(PutMapHeader(Reserve(MaxHeaderSize), count)); }
    void WriteArrayHeader(uint32_t count) { Commit(PutArrayHeader(Reserve(MaxHeaderSize), count)); }
    void WriteString(std::string_view text);
    // The timestamp extension (type -1) in its 4, 8 or 12-byte form; nanoseconds below 10^9.
    void WriteTimestamp(int64_t seconds, uint32_t nanoseconds);
    // Bytes that already are a complete MessagePack value (pre-encoded keys).
    void WriteRaw(std::span<const uint8_t> bytes) { Append(bytes.data(), bytes.size()); }
    template <std::size_t N>
    void WriteRaw(const std::array<uint8_t, N>& bytes) {
        Commit(PutRaw(Reserve(N), bytes));
    }

    // Room for `size` bytes at the cursor, for a caller that writes fixed-size forms through a
    // local pointer (kept in a register) and then hands the pointer back with Commit.
    uint8_t* Reserve(std::size_t size) {
        if (size > static_cast<std::size_t>(end_ - cur_)) Grow(size);
        return cur_;
    }
    void Commit(uint8_t* cursor) { cur_ = cursor; }

    // Fixed-size forms written at p; each returns the pointer past what it wrote.
    static constexpr std::size_t MaxScalarSize = 5;
    static uint8_t* PutInt32(uint8_t* p, int32_t v) {
        if (v >= 0) return PutUnsigned(p, static_cast<uint32_t>(v));
        if (v >= -32) {
            p[0] = static_cast<uint8_t>(v);
            return p + 1;
        }
        if (v >= -128) {
            p[0] = 0xD0;
            p[1] = static_cast<uint8_t>(v);
            return p + 2;
        }
        if (v >= -32768) {
            p[0] = 0xD1;
            StoreBE16(p + 1, static_cast<uint16_t>(v));
            return p + 3;
        }
        p[0] = 0xD2;
        StoreBE32(p + 1, static_cast<uint32_t>(v));
        return p + 5;
    }
    static uint8_t* PutUnsigned(uint8_t* p, uint32_t v) {
        if (v < 0x80) {
            p[0] = static_cast<uint8_t>(v);
            return p + 1;
        }
        if (v < 0x100) {
            p[0] = 0xCC;
            p[1] = static_cast<uint8_t>(v);
            return p + 2;
        }
        if (v < 0x10000) {
            p[0] = 0xCD;
            StoreBE16(p + 1, static_cast<uint16_t>(v));
            return p + 3;
        }
        p[0] = 0xCE;
        StoreBE32(p + 1, v);
        return p + 5;
    }
    static uint8_t* PutFloat32(uint8_t* p, float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        p[0] = 0xCA;
        StoreBE32(p + 1, bits);
        return p + 5;
    }
    static uint8_t* PutBool(uint8_t* p, bool v) {
        p[0] = v ? 0xC3 : 0xC2;
        return p + 1;
    }
    // fixmap/fixarray up to 15 entries, else the 16 or 32-bit count form.
    static constexpr std::size_t MaxHeaderSize = 5;
    static uint8_t* PutMapHeader(uint8_t* p, uint32_t count) { return PutHeader(p, count, 0x80, 0xDE); }
    static uint8_t* PutArrayHeader(uint8_t* p, uint32_t count) { return PutHeader(p, count, 0x90, 0xDC); }
    template <std::size_t N>
    static uint8_t* PutRaw(uint8_t* p, const std::array<uint8_t, N>& bytes) {
        std::memcpy(p, bytes.data(), N);
        return p + N;
    }

    // Cuts the buffer to the bytes written; returns that size.
    std::size_t Finish() {
        const auto size = static_cast<std::size_t>(cur_ - out_.data());
        out_.resize(size);
        cur_ = out_.data() + size;
        end_ = cur_;
        return size;
    }

    void Fail(std::string_view why);
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }

private:
    struct Sink {
        MessagePackWriter* writer;
        void write(const char* data, std::size_t size) { writer->Append(data, size); }
    };

    // The cursor lives in members of its own: a store through a byte pointer may alias anything,
    // and reloading the vector's pointers after every byte would cost more than the writing.
    void Append(const void* data, std::size_t size) {
        if (size > static_cast<std::size_t>(end_ - cur_)) Grow(size);
        std::memcpy(cur_, data, size);
        cur_ += size;
    }
    void Grow(std::size_t size);

    static uint8_t* PutHeader(uint8_t* p, uint32_t count, uint8_t fixBase, uint8_t marker16) {
        if (count < 16) {
            p[0] = static_cast<uint8_t>(fixBase | count);
            return p + 1;
        }
        if (count < 0x10000) {
            p[0] = marker16;
            StoreBE16(p + 1, static_cast<uint16_t>(count));
            return p + 3;
        }
        p[0] = static_cast<uint8_t>(marker16 + 1);
        StoreBE32(p + 1, count);
        return p + 5;
    }

    static void StoreBE16(uint8_t* p, uint16_t v) {
        p[0] = static_cast<uint8_t>(v >> 8);
        p[1] = static_cast<uint8_t>(v);
    }
    static void StoreBE32(uint8_t* p, uint32_t v) {
        StoreBE16(p, static_cast<uint16_t>(v >> 16));
        StoreBE16(p + 2, static_cast<uint16_t>(v));
    }
    std::vector<uint8_t>& out_;
    uint8_t* cur_ = nullptr;
    uint8_t* end_ = nullptr;
    Sink sink_;
    msgpack::packer<Sink> packer_;
    bool failed_ = false;
    std::string error_;
};

}  // namespace Tanglow::Net
