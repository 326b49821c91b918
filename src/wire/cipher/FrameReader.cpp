/*
 * Append adds received bytes to a buffer and Next cuts at most one frame off its front, with
 * start_ marking where the unread bytes begin. Callers repeat Next until it gives NeedMore, then
 * append again.
 */
#include "wire/cipher/FrameReader.h"

namespace Tanglow::Net {

bool FrameReader::Append(std::span<const uint8_t> bytes) {
    if (broken_) return false;
    // Buffered() never exceeds the maximum, so the subtraction cannot wrap, and no sum can
    // overflow.
    if (bytes.size() > MaxBufferedBytes - Buffered()) return false;
    // Clearing a fully read buffer moves no bytes. Otherwise the read part is erased only once it
    // is longer than a full frame, which keeps the copying rare.
    if (start_ > 0 && start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    } else if (start_ > PacketTool::MaxFrameLength) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return true;
}

FrameReader::Result FrameReader::Next(Frame& frame) {
    if (broken_) return Result::Broken;
    const std::span<const uint8_t> pending(buffer_.data() + start_, Buffered());
    if (pending.size() < PacketTool::HeaderSize) return Result::NeedMore;
    PacketTool::FrameHeader header;
    if (!PacketTool::ReadHeader(pending, header, &error_)) {
        broken_ = true;
        return Result::Broken;
    }
    if (pending.size() < header.length) return Result::NeedMore;
    const auto body = pending.subspan(PacketTool::HeaderSize, header.length - PacketTool::HeaderSize);
    frame.code = header.code;
    frame.error.clear();
    if (header.code == PacketTool::PlainCode) {
        frame.data.assign(body.begin(), body.end());
        frame.plainLength = body.size();
        frame.hasData = true;
    } else {
        frame.hasData = cipher_.Decode(body, frame.data, &frame.plainLength, &frame.error);
    }
    // The frame is passed even if its body failed, so the next call starts at the next header. A
    // length of 20 means 16 body bytes and a step of 20.
    start_ += header.length;
    return Result::Frame;
}

}  // namespace Tanglow::Net
