/*
 * Checks how a received byte stream is cut into frames. The tests build enciphered frames with a
 * PacketTool, append them to a FrameReader in chosen pieces and then call Next until it stops
 * returning Frame. A body that does not decipher costs that frame its data alone, while an
 * impossible length ends the whole stream. Frames start with two little-endian 16-bit numbers, the
 * total length including these 4 bytes and then the code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WireBytes.h"
#include "wire/cipher/FrameReader.h"
#include "wire/cipher/PacketTool.h"

using qvtest::Bytes;
using qvtest::Hex;
using qvtest::ToHex;
using Tanglow::Net::FrameReader;
using Tanglow::Net::PacketTool;
using qvtest::operator+;

namespace {

class FrameReaderTest : public ::testing::Test {
protected:
    // Before the fixture's own tool takes its key.
    static void SetUpTestSuite() { PacketTool::SetPassword("1357-24680"); }

    Bytes Frame(uint16_t code, const Bytes& body) {
        std::vector<uint8_t> frame;
        EXPECT_TRUE(tool_.BuildFrame(code, body, frame));
        return frame;
    }

    // Stops at the first result other than Frame, so a broken stream ends it just as a shortage of
    // bytes does; tests that care which one it was call Next themselves.
    std::vector<FrameReader::Frame> Drain(FrameReader& reader) {
        std::vector<FrameReader::Frame> frames;
        FrameReader::Frame f;
        while (reader.Next(f) == FrameReader::Result::Frame) frames.push_back(f);
        return frames;
    }

    PacketTool tool_;
};

}  // namespace

TEST_F(FrameReaderTest, FramesComeOutWholeHoweverTheBytesArrive) {
    const Bytes body1 = Hex("82 A5 4C 65 76 65 6C 05 A3 45 78 70 CD 01 2C");
    const Bytes stream = Frame(19, body1) + Frame(1001, {}) + Frame(34, Bytes(100, 0xAB));
    // The frames take 20, 20 and 116 bytes. Pieces of 1 and 3 split the 4-byte headers, 17 ends
    // inside a body, and the full size delivers all three frames in one Append.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{17}, stream.size()}) {
        PacketTool cipher;
        FrameReader reader(cipher);
        std::vector<FrameReader::Frame> frames;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            const std::size_t n = std::min(piece, stream.size() - at);
            ASSERT_TRUE(reader.Append(std::span(stream).subspan(at, n)));
            for (auto& f : Drain(reader)) frames.push_back(f);
        }
        ASSERT_EQ(frames.size(), 3u) << piece;
        EXPECT_EQ(frames[0].code, 19);
        ASSERT_EQ(frames[0].plainLength, body1.size());
        EXPECT_EQ(ToHex(std::span(frames[0].data).first(body1.size())), ToHex(body1));
        // The data keeps the enciphered length: 15 plain bytes fill one block of 16, so
        // plainLength is what tells the body from its tail.
        EXPECT_EQ(frames[0].data.size(), 16u);
        EXPECT_EQ(frames[1].code, 1001);
        EXPECT_EQ(frames[1].plainLength, 0u);
        EXPECT_EQ(frames[2].plainLength, 100u);
        EXPECT_EQ(reader.Buffered(), 0u);
    }
}

TEST_F(FrameReaderTest, CodeThousandArrivesPlain) {
    FrameReader reader(tool_);
    const Bytes body = Hex("00112233445566778899AABBCCDDEEFF");
    // 14 00 is length 20, the header plus 16 bytes, and E8 03 is code 1000.
    ASSERT_TRUE(reader.Append(Hex("14 00 E8 03") + body));
    FrameReader::Frame f;
    ASSERT_EQ(reader.Next(f), FrameReader::Result::Frame);
    EXPECT_EQ(f.code, 1000);
    EXPECT_TRUE(f.hasData);
    EXPECT_EQ(ToHex(f.data), ToHex(body));  // as read, not deciphered
    // Length 4 is a header with no body, which for this code still counts as data, only empty.
    ASSERT_TRUE(reader.Append(Hex("04 00 E8 03")));
    ASSERT_EQ(reader.Next(f), FrameReader::Result::Frame);
    EXPECT_TRUE(f.hasData);
    EXPECT_TRUE(f.data.empty());
}

TEST_F(FrameReaderTest, AnUndecipherableBodyKeepsItsFrameAndTheStreamGoesOn) {
    FrameReader reader(tool_);
    Bytes damaged = Frame(21, Bytes(20, 1));
    damaged.back() ^= 0x55;
    // The middle frame has length 9 and code 21, which leaves a body of 5 bytes.
    ASSERT_TRUE(reader.Append(damaged + Hex("09 00 15 00 01 02 03 04 05") + Frame(12, Bytes(3, 2))));
    const auto frames = Drain(reader);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_FALSE(frames[0].hasData);
    EXPECT_FALSE(frames[0].error.empty());
    EXPECT_FALSE(frames[1].hasData);  // 5 bytes is no whole block
    EXPECT_NE(frames[1].error.find("multiple of 16"), std::string::npos);
    EXPECT_TRUE(frames[2].hasData);
    EXPECT_EQ(frames[2].code, 12);
}

TEST_F(FrameReaderTest, ALengthBelowTheHeaderBreaksTheStream) {
    FrameReader reader(tool_);
    // The middle header says length 2, less than the 4 bytes it occupies, so the start of the next
    // frame cannot be found. The good frame behind it is never returned, and the reader stays
    // broken and refuses more bytes.
    ASSERT_TRUE(reader.Append(Frame(2, {}) + Hex("02 00 01 00") + Frame(2, {})));
    FrameReader::Frame f;
    EXPECT_EQ(reader.Next(f), FrameReader::Result::Frame);
    EXPECT_EQ(reader.Next(f), FrameReader::Result::Broken);
    EXPECT_NE(reader.Error().find("below the header size"), std::string::npos);
    EXPECT_EQ(reader.Next(f), FrameReader::Result::Broken);
    EXPECT_FALSE(reader.Append(Frame(2, {})));
}

TEST_F(FrameReaderTest, AFloodingPeerCannotGrowTheBuffer) {
    FrameReader reader(tool_);
    // A header that announces the largest frame, then bytes that never complete it.
    ASSERT_TRUE(reader.Append(Hex("FF FF 01 00")));
    const Bytes chunk(60000, 0x11);
    // Starts at 4 for the header already appended. A refused chunk must leave nothing behind, or
    // Buffered would differ from this sum.
    std::size_t taken = 4;
    while (reader.Append(chunk)) taken += chunk.size();
    EXPECT_LE(reader.Buffered(), FrameReader::MaxBufferedBytes);
    EXPECT_EQ(reader.Buffered(), taken);
    FrameReader::Frame f;
    EXPECT_EQ(reader.Next(f), FrameReader::Result::Frame);  // the 65,535-byte frame is complete now
    EXPECT_FALSE(f.hasData);                                // 65,531 bytes: not whole blocks
    EXPECT_TRUE(reader.Append(chunk));                      // room again once frames are taken
}
