#include "wire/codec/MessagePackReader.h"

#include <cmath>
#include <cstring>

namespace Tanglow::Net {

bool MessagePackReader::Fail(std::string_view why) {
    if (!failed_) {
        failed_ = true;
        error_ = "offset " + std::to_string(pos_) + ": " + std::string(why);
    }
    return false;
}

bool MessagePackReader::SkipBytes(std::size_t count) {
    if (!Need(count)) return false;
    pos_ += count;
    return true;
}

bool MessagePackReader::IsIntegerMarker(uint8_t m) {
    return m <= 0x7F || m >= 0xE0 || (m >= 0xCC && m <= 0xD3);
}

bool MessagePackReader::IsExtMarker(uint8_t m) {
    return (m >= 0xD4 && m <= 0xD8) || (m >= 0xC7 && m <= 0xC9);
}

bool MessagePackReader::CheckEntries(uint32_t count, uint32_t limit, std::size_t bytesPerEntry,
                                     const char* what) {
    if (count > limit) return Fail(std::string(what) + " exceeds its limit");
    if (static_cast<uint64_t>(count) * bytesPerEntry > Remaining()) {
        return Fail(std::string(what) + " announces more entries than bytes are left");
    }
    return true;
}

bool MessagePackReader::ReadMapHeaderSlow(uint32_t& count) {
    uint8_t m = 0;
    if (!TakeByte(m)) return false;
    if ((m & 0xF0) == 0x80) {
        count = m & 0x0F;
    } else if (m == 0xDE) {
        if (!Need(2)) return false;
        count = static_cast<uint32_t>(TakeBE(2));
    } else if (m == 0xDF) {
        if (!Need(4)) return false;
        count = static_cast<uint32_t>(TakeBE(4));
    } else {
        --pos_;
        return Fail("expected a map");
    }
    return CheckEntries(count, limits_.maxMapEntries, 2, "map");
}

bool MessagePackReader::ReadArrayHeaderSlow(uint32_t& count) {
    uint8_t m = 0;
    if (!TakeByte(m)) return false;
    if ((m & 0xF0) == 0x90) {
        count = m & 0x0F;
    } else if (m == 0xDC) {
        if (!Need(2)) return false;
        count = static_cast<uint32_t>(TakeBE(2));
    } else if (m == 0xDD) {
        if (!Need(4)) return false;
        count = static_cast<uint32_t>(TakeBE(4));
    } else {
        --pos_;
        return Fail("expected an array");
    }
    return CheckEntries(count, limits_.maxArrayLength, 1, "array");
}

bool MessagePackReader::ReadStringLength(uint8_t marker, uint32_t& length, bool& isString) {
    isString = true;
    if ((marker & 0xE0) == 0xA0) {
        length = marker & 0x1F;
    } else if (marker == 0xD9) {
        if (!Need(1)) return false;
        length = static_cast<uint32_t>(TakeBE(1));
    } else if (marker == 0xDA) {
        if (!Need(2)) return false;
        length = static_cast<uint32_t>(TakeBE(2));
    } else if (marker == 0xDB) {
        if (!Need(4)) return false;
        length = static_cast<uint32_t>(TakeBE(4));
    } else {
        isString = false;
        return true;
    }
    if (length > limits_.maxStringLength) return Fail("string exceeds its limit");
    return Need(length);
}

bool MessagePackReader::ReadStringSlow(std::string_view& text, bool& isNil) {
    uint8_t m = 0;
    if (!TakeByte(m)) return false;
    isNil = false;
    if (m == 0xC0) {
        isNil = true;
        text = {};
        return true;
    }
    uint32_t length = 0;
    bool isString = false;
    if (!ReadStringLength(m, length, isString)) return false;
    if (!isString) {
        --pos_;
        return Fail("expected a string");
    }
    text = std::string_view(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    return true;
}

bool MessagePackReader::ReadKey(std::string_view& key) {
    bool isNil = false;  // a nil key reads as the empty key
    return ReadString(key, isNil);
}

bool MessagePackReader::ReadBool(bool& value) {
    uint8_t m = 0;
    if (!TakeByte(m)) return false;
    if (m == 0xC3) {
        value = true;
    } else if (m == 0xC2) {
        value = false;
    } else {
        --pos_;
        return Fail("expected a bool");
    }
    return true;
}

bool MessagePackReader::ReadFloat32Slow(float& value) {
    if (!Need(1)) return false;
    const uint8_t m = data_[pos_];
    if (m == 0xCA) {
        if (!Need(5)) return false;
        ++pos_;
        const auto bits = static_cast<uint32_t>(TakeBE(4));
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    if (m == 0xCB) {
        if (!Need(9)) return false;
        ++pos_;
        const uint64_t bits = TakeBE(8);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        // Narrowing a finite double beyond the float range is undefined in C++; IEEE gives infinity.
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            value = d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        } else {
            value = static_cast<float>(d);
        }
        return true;
    }
    if (!IsIntegerMarker(m)) return Fail("expected a float");
    bool negative = false;
    uint64_t magnitude = 0;
    int64_t signedValue = 0;
    if (!ReadAnyInteger(negative, magnitude, signedValue)) return false;
    value = negative ? static_cast<float>(signedValue) : static_cast<float>(magnitude);
    return true;
}

bool MessagePackReader::ReadExtHeader(int8_t& type, uint32_t& length) {
    uint8_t m = 0;
    if (!TakeByte(m)) return false;
    switch (m) {
        case 0xD4:
            length = 1;
            break;
        case 0xD5:
            length = 2;
            break;
        case 0xD6:
            length = 4;
            break;
        case 0xD7:
            length = 8;
            break;
        case 0xD8:
            length = 16;
            break;
        case 0xC7:
            if (!Need(1)) return false;
            length = static_cast<uint32_t>(TakeBE(1));
            break;
        case 0xC8:
            if (!Need(2)) return false;
            length = static_cast<uint32_t>(TakeBE(2));
            break;
        case 0xC9:
            if (!Need(4)) return false;
            length = static_cast<uint32_t>(TakeBE(4));
            break;
        default:
            --pos_;
            return Fail("expected an extension");
    }
    if (length > limits_.maxExtLength) return Fail("extension exceeds its limit");
    if (!Need(1 + static_cast<std::size_t>(length))) return false;
    type = static_cast<int8_t>(data_[pos_++]);
    return true;
}

bool MessagePackReader::ReadTimestampSlow(int64_t& seconds, uint32_t& nanoseconds) {
    int8_t type = 0;
    uint32_t length = 0;
    if (!Need(1)) return false;
    if (!IsExtMarker(data_[pos_])) return Fail("expected a timestamp");
    if (!ReadExtHeader(type, length)) return false;
    if (type != -1) return Fail("extension is not a timestamp");
    if (length == 4) {
        seconds = static_cast<int64_t>(TakeBE(4));
        nanoseconds = 0;
    } else if (length == 8) {
        const uint64_t packed = TakeBE(8);
        nanoseconds = static_cast<uint32_t>(packed >> 34);
        seconds = static_cast<int64_t>(packed & ((uint64_t{1} << 34) - 1));
    } else if (length == 12) {
        nanoseconds = static_cast<uint32_t>(TakeBE(4));
        seconds = static_cast<int64_t>(TakeBE(8));
    } else {
        return Fail("timestamp is not 4, 8 or 12 bytes long");
    }
    if (nanoseconds >= 1'000'000'000u) return Fail("timestamp nanoseconds out of range");
    return true;
}

bool MessagePackReader::Skip() {
    uint8_t m = 0;
    if (!TakeByte(m)) return false;
    if (m <= 0x7F || m >= 0xE0 || m == 0xC0 || m == 0xC2 || m == 0xC3) return true;
    uint32_t length = 0;
    bool isString = false;
    if (!ReadStringLength(m, length, isString)) return false;
    if (isString) {
        pos_ += length;
        return true;
    }
    const bool isMap = (m & 0xF0) == 0x80 || m == 0xDE || m == 0xDF;
    const bool isArray = (m & 0xF0) == 0x90 || m == 0xDC || m == 0xDD;
    if (isMap || isArray) {
        --pos_;
        uint32_t count = 0;
        if (!Enter()) return false;
        if (!(isMap ? ReadMapHeader(count) : ReadArrayHeader(count))) return false;
        const uint64_t values = isMap ? uint64_t{count} * 2 : count;
        for (uint64_t i = 0; i < values; ++i) {
            if (!Skip()) return false;
        }
        Leave();
        return true;
    }
    switch (m) {
        case 0xCC:
        case 0xD0:
            return SkipBytes(1);
        case 0xCD:
        case 0xD1:
            return SkipBytes(2);
        case 0xCE:
        case 0xD2:
        case 0xCA:
            return SkipBytes(4);
        case 0xCF:
        case 0xD3:
        case 0xCB:
            return SkipBytes(8);
        case 0xC4:
        case 0xC5:
        case 0xC6: {
            const std::size_t size = m == 0xC4 ? 1 : (m == 0xC5 ? 2 : 4);
            if (!Need(size)) return false;
            const uint64_t len = TakeBE(size);
            if (len > limits_.maxBinLength) return Fail("binary exceeds its limit");
            return SkipBytes(static_cast<std::size_t>(len));
        }
        case 0xD4:
        case 0xD5:
        case 0xD6:
        case 0xD7:
        case 0xD8:
        case 0xC7:
        case 0xC8:
        case 0xC9: {
            --pos_;
            int8_t type = 0;
            if (!ReadExtHeader(type, length)) return false;
            pos_ += length;
            return true;
        }
        default:
            --pos_;
            return Fail("invalid MessagePack byte");
    }
}

}  // namespace Tanglow::Net
