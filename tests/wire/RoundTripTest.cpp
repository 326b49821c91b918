/*
 * Sends random records of the listed types through the codec, first alone and then inside an
 * enciphered frame, and compares what returns with what was sent. The randomizer supplies the
 * records from fixed seeds and the comparer judges the result, so a failure can be repeated. The
 * password is set on PacketTool as a whole before a suite's tests run, and the frame test relies
 * on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/NetRecords.h"
#include "support/WireBytes.h"
#include "wire/cipher/FrameReader.h"
#include "wire/cipher/PacketTool.h"
#include "wire/codec/MessagePackSerializer.h"

using Tanglow::Net::FrameReader;
using Tanglow::Net::MessagePackSerializer;
using Tanglow::Net::PacketTool;

namespace {

template <class List>
struct AsTypes;
template <class... F>
struct AsTypes<std::tuple<F...>> {
    using type = ::testing::Types<F...>;
};

template <class F>
class RoundTrip : public ::testing::Test {
protected:
    // GoogleTest calls this once for each record type, ahead of that type's tests, so the password
    // is in place before the frame test makes its PacketTool.
    static void SetUpTestSuite() { PacketTool::SetPassword("1357-24680"); }
};
TYPED_TEST_SUITE(RoundTrip, AsTypes<qvtest::AllRecordFormatters>::type);

}  // namespace

// Random records of every type come back member for member, and a decoded record encodes to the
// very same bytes again.
TYPED_TEST(RoundTrip, RandomRecordsSurviveEncodeAndDecode) {
    using R = typename TypeParam::RecordType;
    // Both buffers serve all the seeds, so Serialize has to replace what the previous record left
    // in them.
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> again;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Mixes in the member count so that records of different sizes draw from different seeds:
        // seed 1 gives 7921 for a record of 2 members and 7946 for one of 27. Failure messages
        // print the loop's seed, not this number.
        qvtest::RecordRandomizer random(seed * 7919 + TypeParam::Count());
        const R record = random.template Make<R>();
        std::string error;
        ASSERT_TRUE(MessagePackSerializer::Serialize(record, bytes, &error)) << error;
        std::optional<R> back;
        ASSERT_TRUE(MessagePackSerializer::Deserialize(bytes, back, &error))
            << "seed " << seed << ": " << error;
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(qvtest::RecordComparer::Equal(record, *back)) << "seed " << seed;
        ASSERT_TRUE(MessagePackSerializer::Serialize(*back, again, &error)) << error;
        EXPECT_EQ(qvtest::ToHex(bytes), qvtest::ToHex(again)) << "seed " << seed;
    }
}

// The same through the frame: encode, encipher, frame; read the frame, decipher, decode.
TYPED_TEST(RoundTrip, RandomRecordsSurviveTheFrame) {
    using R = typename TypeParam::RecordType;
    PacketTool cipher;
    // One reader lives through the loop, so each frame must be consumed whole or the next seed
    // would start on its remains.
    FrameReader reader(cipher);
    std::vector<uint8_t> plain;
    std::vector<uint8_t> frame;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        qvtest::RecordRandomizer random(seed);
        const R record = random.template Make<R>();
        ASSERT_TRUE(MessagePackSerializer::Serialize(record, plain));
        // Skipped before Append, so the reader holds nothing of it.
        if (plain.size() > 60000) continue;  // random strings can outgrow a frame
        ASSERT_TRUE(cipher.BuildFrame(77, plain, frame));
        ASSERT_TRUE(reader.Append(frame));
        FrameReader::Frame got;
        ASSERT_EQ(reader.Next(got), FrameReader::Result::Frame);
        ASSERT_TRUE(got.hasData) << got.error;
        EXPECT_EQ(got.code, 77);
        // Compares the length before padding; got.data itself may be longer.
        EXPECT_EQ(got.plainLength, plain.size());
        std::optional<R> back;
        std::string error;
        ASSERT_TRUE(MessagePackSerializer::Deserialize(got.data, back, &error))
            << error;  // zero tail and all
        EXPECT_TRUE(qvtest::RecordComparer::Equal(record, *back));
    }
}
