// The frame reader over a hostile byte stream. The first byte sets the size of the pieces in which
// the rest arrives; frames are taken after every piece.
#include "wire/cipher/FrameReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "wire/cipher/PacketTool.h"

using Tanglow::Net::FrameReader;
using Tanglow::Net::PacketTool;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool keyed = (PacketTool::SetPassword("4321-98765"), true);
    (void)keyed;
    if (size == 0) return 0;
    static PacketTool cipher;
    FrameReader reader(cipher);
    const std::size_t piece = 1 + data[0] * 7;
    const std::span<const uint8_t> stream(data + 1, size - 1);
    FrameReader::Frame frame;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        const auto chunk = stream.subspan(at, std::min(piece, stream.size() - at));
        if (!reader.Append(chunk) && !reader.IsBroken()) std::abort();  // frames are taken after every piece
        FrameReader::Result r;
        while ((r = reader.Next(frame)) == FrameReader::Result::Frame) {
            if (frame.hasData && frame.plainLength > frame.data.size()) std::abort();
        }
        if (r == FrameReader::Result::Broken) break;
        if (reader.Buffered() >= PacketTool::MaxFrameLength + piece) std::abort();
    }
    return 0;
}
