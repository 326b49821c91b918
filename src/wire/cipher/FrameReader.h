#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "wire/cipher/PacketTool.h"

namespace Tanglow::Net {

// Cuts a received byte stream into frames and deciphers their bodies (all but code 1000). A body
// that does not decipher still gives its frame, without data. A length below the header size
// breaks the stream for good: nothing after it can be trusted to start a frame.
class FrameReader {
public:
    // Bytes held at most: one incomplete frame and one read's worth of bytes after it.
    static constexpr std::size_t MaxBufferedBytes = 2 * (PacketTool::MaxFrameLength + 1);

    struct Frame {
        uint16_t code = 0;
        bool hasData = false;         // false when the body did not decipher
        std::vector<uint8_t> data;    // deciphered body (zero tail to its full length) or plain body
        std::size_t plainLength = 0;  // bytes of data before the zero tail
        std::string error;            // why the body did not decipher
    };

    enum class Result { NeedMore, Frame, Broken };

    explicit FrameReader(PacketTool& cipher) : cipher_(cipher) {}

    // False, and nothing taken, when the bytes would exceed MaxBufferedBytes: take frames first.
    bool Append(std::span<const uint8_t> bytes);
    Result Next(Frame& frame);

    bool IsBroken() const { return broken_; }
    const std::string& Error() const { return error_; }
    std::size_t Buffered() const { return buffer_.size() - start_; }

private:
    PacketTool& cipher_;
    std::vector<uint8_t> buffer_;
    std::size_t start_ = 0;
    bool broken_ = false;
    std::string error_;
};

}  // namespace Tanglow::Net
