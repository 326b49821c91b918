#pragma once
#include <cstddef>
#include <cstdint>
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
        uint32_t maxDepth = 32;            // nested maps and arrays; the deepest message has 5
        uint32_t maxMapEntries = 4096;     // a record has at most 27 keys
        uint32_t maxArrayLength = 65536;   // a frame body holds at most 65,531 bytes
        uint32_t maxStringLength = 65536;
        uint32_t maxBinLength = 65536;
        uint32_t maxExtLength = 65536;
    };

    explicit MessagePackReader(std::span<const uint8_t> data) : MessagePackReader(data, Limits{}) {}
    MessagePackReader(std::span<const uint8_t> data, const Limits& limits) : data_(data), limits_(limits) {}

    // Consumes a nil and says so; anything else is left in place.
    bool TryReadNil();
    bool ReadMapHeader(uint32_t& count);
    bool ReadArrayHeader(uint32_t& count);
    // A map key as raw bytes: a string, or nil for the empty key.
    bool ReadKey(std::string_view& key);
    // A string or nil; the view points into the buffer.
    bool ReadString(std::string_view& text, bool& isNil);
    bool ReadBool(bool& value);
    bool ReadFloat32(float& value);
    bool ReadTimestamp(int64_t& seconds, uint32_t& nanoseconds);

    // Any integer form whose value fits I.
    template <class I>
    bool ReadInteger(I& value) {
        static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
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

    // Skips one whole value with everything nested in it.
    bool Skip();

    // Nesting of maps and arrays; Enter fails beyond the depth limit.
    bool Enter();
    void Leave() { --depth_; }

    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return data_.size() - pos_; }
    const Limits& GetLimits() const { return limits_; }

    bool Fail(std::string_view why);

private:
    bool ReadAnyInteger(bool& negative, uint64_t& magnitude, int64_t& signedValue);
    bool Need(std::size_t count);
    bool TakeByte(uint8_t& b);
    bool SkipBytes(std::size_t count);
    static bool IsIntegerMarker(uint8_t marker);
    static bool IsExtMarker(uint8_t marker);
    uint64_t TakeBE(std::size_t count);
    bool ReadStringLength(uint8_t marker, uint32_t& length, bool& isString);
    bool ReadExtHeader(int8_t& type, uint32_t& length);
    bool CheckEntries(uint32_t count, uint32_t limit, std::size_t bytesPerEntry, const char* what);

    std::span<const uint8_t> data_;
    Limits limits_;
    std::size_t pos_ = 0;
    uint32_t depth_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace Tanglow::Net
