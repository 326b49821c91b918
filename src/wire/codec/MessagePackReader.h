#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tanglow::Net {

// Reads MessagePack values from the front of a byte buffer without allocating. Every count and
// length is checked against the named limits and the bytes left before anyone acts on it. Errors
// are sticky: a failed read leaves Failed() set with the reason and the offset.
class MessagePackReader {
public:
    struct Limits {
        uint32_t maxDepth = 32;           // nested maps and arrays; the deepest message has 5
        uint32_t maxMapEntries = 4096;    // a record has at most 27 keys
        uint32_t maxArrayLength = 65536;  // a frame body holds at most 65,531 bytes
        uint32_t maxStringLength = 65536;
        uint32_t maxBinLength = 65536;
        uint32_t maxExtLength = 65536;
        // Bytes that the decoded records may take in memory: element storage of every array and
        // text beyond the in-place capacity of a string. A full frame of real pets needs about
        // 50 KB; without a budget one frame of nil pets would take 13 MB.
        std::size_t maxDecodedBytes = std::size_t{1} << 20;
    };

    explicit MessagePackReader(std::span<const uint8_t> data) : MessagePackReader(data, Limits{}) {}
    MessagePackReader(std::span<const uint8_t> data, const Limits& limits) : data_(data), limits_(limits) {}

    // Consumes a nil and says so; anything else is left in place.
    bool TryReadNil() {
        if (failed_ || pos_ >= data_.size() || data_[pos_] != 0xC0) return false;
        ++pos_;
        return true;
    }
    // Consumes these exact bytes if they come next (a pre-encoded key).
    template <std::size_t N>
    bool TryConsume(const std::array<uint8_t, N>& bytes) {
        if (failed_ || Remaining() < N || std::memcmp(data_.data() + pos_, bytes.data(), N) != 0)
            return false;
        pos_ += N;
        return true;
    }
    bool ReadMapHeader(uint32_t& count) {
        // A fixmap's count (at most 15) is checked here; bigger headers take the long way.
        if (!failed_ && pos_ < data_.size() && (data_[pos_] & 0xF0) == 0x80) {
            const uint32_t n = data_[pos_] & 0x0F;
            if (n <= limits_.maxMapEntries && 2 * std::size_t{n} < Remaining()) {
                ++pos_;
                count = n;
                return true;
            }
        }
        return ReadMapHeaderSlow(count);
    }
    bool ReadArrayHeader(uint32_t& count) {
        if (!failed_ && pos_ < data_.size() && (data_[pos_] & 0xF0) == 0x90) {
            const uint32_t n = data_[pos_] & 0x0F;
            if (n <= limits_.maxArrayLength && std::size_t{n} < Remaining()) {
                ++pos_;
                count = n;
                return true;
            }
        }
        return ReadArrayHeaderSlow(count);
    }
    // A map key as raw bytes: a string, or nil for the empty key.
    bool ReadKey(std::string_view& key);
    // A string or nil; the view points into the buffer.
    bool ReadString(std::string_view& text, bool& isNil) {
        if (!failed_ && pos_ < data_.size()) {
            const uint8_t m = data_[pos_];
            std::size_t header = 0;
            std::size_t length = 0;
            if ((m & 0xE0) == 0xA0) {
                header = 1;
                length = m & 0x1F;
            } else if (m == 0xD9 && Remaining() >= 2) {
                header = 2;
                length = data_[pos_ + 1];
            }
            if (header != 0 && length <= limits_.maxStringLength && Remaining() >= header + length) {
                text = std::string_view(reinterpret_cast<const char*>(data_.data() + pos_ + header), length);
                pos_ += header + length;
                isNil = false;
                return true;
            }
        }
        return ReadStringSlow(text, isNil);
    }
    bool ReadBool(bool& value);
    bool ReadFloat32(float& value) {
        if (!failed_ && Remaining() >= 5 && data_[pos_] == 0xCA) {
            const auto bits = static_cast<uint32_t>(data_[pos_ + 1]) << 24 |
                              static_cast<uint32_t>(data_[pos_ + 2]) << 16 |
                              static_cast<uint32_t>(data_[pos_ + 3]) << 8 | data_[pos_ + 4];
            std::memcpy(&value, &bits, sizeof value);
            pos_ += 5;
            return true;
        }
        return ReadFloat32Slow(value);
    }
    bool ReadTimestamp(int64_t& seconds, uint32_t& nanoseconds) {
        // The 8-byte form is what a date with a fraction of a second takes.
        if (!failed_ && Remaining() >= 10 && data_[pos_] == 0xD7 && data_[pos_ + 1] == 0xFF) {
            pos_ += 2;
            const uint64_t packed = TakeBE(8);
            nanoseconds = static_cast<uint32_t>(packed >> 34);
            seconds = static_cast<int64_t>(packed & ((uint64_t{1} << 34) - 1));
            if (nanoseconds >= 1'000'000'000u) return Fail("timestamp nanoseconds out of range");
            return true;
        }
        return ReadTimestampSlow(seconds, nanoseconds);
    }

    // Any integer form whose value fits I.
    template <class I>
    [[gnu::always_inline]] bool ReadInteger(I& value) {
        static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
        if (!failed_ && pos_ < data_.size()) {
            const uint8_t m = data_[pos_];
            if (m <= 0x7F) {  // positive fixint fits every member type
                ++pos_;
                value = static_cast<I>(m);
                return true;
            }
            if constexpr (std::is_signed_v<I>) {
                if (m >= 0xE0) {  // negative fixint, -1 above all
                    ++pos_;
                    value = static_cast<I>(static_cast<int8_t>(m));
                    return true;
                }
            }
        }
        bool negative = false;
        uint64_t magnitude = 0;
        int64_t signedValue = 0;
        if (!ReadAnyInteger(negative, magnitude, signedValue)) return false;
        if (negative) {
            if constexpr (std::is_signed_v<I>) {
                if (signedValue >= static_cast<int64_t>(std::numeric_limits<I>::min())) {
                    value = static_cast<I>(signedValue);
                    return true;
                }
            }
        } else if (magnitude <= static_cast<uint64_t>(std::numeric_limits<I>::max())) {
            value = static_cast<I>(magnitude);
            return true;
        }
        return Fail("integer does not fit its member");
    }

    // Counts memory that the decoded records will take, before it is taken.
    [[gnu::always_inline]] bool Charge(std::size_t bytes) {
        if (failed_) return false;
        if (bytes > limits_.maxDecodedBytes - charged_)
            return Fail("decoded message exceeds its memory budget");
        charged_ += bytes;
        return true;
    }
    std::size_t Charged() const { return charged_; }

    // Skips one whole value with everything nested in it.
    bool Skip();

    // Nesting of maps and arrays; Enter fails beyond the depth limit.
    bool Enter() {
        if (failed_) return false;
        if (depth_ >= limits_.maxDepth) return Fail("nesting limit reached");
        ++depth_;
        return true;
    }
    void Leave() { --depth_; }

    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return data_.size() - pos_; }
    const Limits& GetLimits() const { return limits_; }

    bool Fail(std::string_view why);

private:
    bool ReadStringSlow(std::string_view& text, bool& isNil);
    bool ReadMapHeaderSlow(uint32_t& count);
    bool ReadArrayHeaderSlow(uint32_t& count);
    bool ReadTimestampSlow(int64_t& seconds, uint32_t& nanoseconds);
    bool ReadFloat32Slow(float& value);
    [[gnu::always_inline]] bool ReadAnyInteger(bool& negative, uint64_t& magnitude, int64_t& signedValue);
    bool Need(std::size_t count) {
        if (failed_) return false;
        if (Remaining() < count) return Fail("data end before the value does");
        return true;
    }
    bool TakeByte(uint8_t& b) {
        if (!Need(1)) return false;
        b = data_[pos_++];
        return true;
    }
    bool SkipBytes(std::size_t count);
    static bool IsIntegerMarker(uint8_t marker);
    static bool IsExtMarker(uint8_t marker);
    uint64_t TakeBE(std::size_t count) {
        uint64_t v = 0;
        for (std::size_t i = 0; i < count; ++i) v = (v << 8) | data_[pos_ + i];
        pos_ += count;
        return v;
    }
    bool ReadStringLength(uint8_t marker, uint32_t& length, bool& isString);
    bool ReadExtHeader(int8_t& type, uint32_t& length);
    bool CheckEntries(uint32_t count, uint32_t limit, std::size_t bytesPerEntry, const char* what);

    std::span<const uint8_t> data_;
    Limits limits_;
    std::size_t pos_ = 0;
    uint32_t depth_ = 0;
    std::size_t charged_ = 0;
    bool failed_ = false;
    std::string error_;
};

[[gnu::always_inline]] inline bool MessagePackReader::ReadAnyInteger(bool& negative, uint64_t& magnitude,
                                                                     int64_t& signedValue) {
    uint8_t m = 0;
    if (!TakeByte(m)) return false;
    negative = false;
    if (m <= 0x7F) {
        magnitude = m;
        return true;
    }
    if (m >= 0xE0) {
        negative = true;
        signedValue = static_cast<int8_t>(m);
        return true;
    }
    std::size_t size = 0;
    bool isSigned = false;
    switch (m) {
        case 0xCC:
            size = 1;
            break;
        case 0xCD:
            size = 2;
            break;
        case 0xCE:
            size = 4;
            break;
        case 0xCF:
            size = 8;
            break;
        case 0xD0:
            size = 1;
            isSigned = true;
            break;
        case 0xD1:
            size = 2;
            isSigned = true;
            break;
        case 0xD2:
            size = 4;
            isSigned = true;
            break;
        case 0xD3:
            size = 8;
            isSigned = true;
            break;
        default:
            --pos_;
            return Fail("expected an integer");
    }
    if (!Need(size)) return false;
    const uint64_t raw = TakeBE(size);
    if (!isSigned) {
        magnitude = raw;
        return true;
    }
    int64_t v = 0;
    switch (size) {
        case 1:
            v = static_cast<int8_t>(raw);
            break;
        case 2:
            v = static_cast<int16_t>(raw);
            break;
        case 4:
            v = static_cast<int32_t>(raw);
            break;
        default:
            v = static_cast<int64_t>(raw);
            break;
    }
    if (v < 0) {
        negative = true;
        signedValue = v;
    } else {
        magnitude = static_cast<uint64_t>(v);
    }
    return true;
}

}  // namespace Tanglow::Net
