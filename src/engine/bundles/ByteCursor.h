/*
 * Walks a byte view from front to back: Read assembles integers from what Take hands out, and
 * Write appends integers in the same byte order. Views from Take point into the caller's bytes,
 * which must outlive them.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

// Little-endian reads and writes for the bundle formats; a read past the end fails, never throws.
class ByteCursor {
public:
    explicit ByteCursor(std::string_view bytes) : bytes_(bytes) {}

    bool Take(size_t n, std::string_view& out) {
        // pos_ never passes the size, so the subtraction cannot wrap, whereas pos_ + n could. A
        // failed Take leaves pos_ and out as they were.
        if (n > bytes_.size() - pos_) return false;
        out = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    template <class T>
    bool Read(T& value) {
        std::string_view raw;
        if (!Take(sizeof(T), raw)) return false;
        value = 0;
        // Bytes 02 01 read as uint16_t give 2 + (1 << 8) = 258, whatever the host's byte order.
        for (size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(static_cast<uint8_t>(raw[i])) << (8 * i);
        return true;
    }
    size_t remaining() const { return bytes_.size() - pos_; }
    size_t position() const { return pos_; }

    template <class T>
    static void Write(std::string& out, T value) {
        for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

}  // namespace engine
