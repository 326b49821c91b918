/*
 * Checks the packet cipher against results computed with OpenSSL, the frame layout built on top of
 * it, and where the pass phrase comes from. The phrase is static state shared by all PacketTool
 * objects in the process, so both fixtures put the test phrase back after each test. The cipher
 * tests encode and decode fixed vectors and records, then damage bodies to see the errors. The
 * setting tests switch between environment variable, content file and no phrase, and recognise the
 * active phrase by the bytes it produces.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "support/WireBytes.h"
#include "wire/cipher/PacketTool.h"
#include "wire/codec/MessagePackSerializer.h"
#include "wire/records/Bundle.h"
#include "wire/records/Code.h"
#include "wire/records/ItemMove.h"
#include "wire/records/Level.h"
#include "wire/records/ResponeRejectBundle.h"
#include "wire/records/ResponeVersionBundle.h"

using namespace Tanglow::Common;
using qvtest::Bytes;
using qvtest::Hex;
using qvtest::ToHex;
using Tanglow::Net::MessagePackSerializer;
using Tanglow::Net::PacketTool;

namespace {

// Made up for these tests; the vectors below come from
//   printf %s 1357-24680 | openssl dgst -sha256        (the key)
//   xxd -r -p <<< PLAIN | openssl enc -aes-256-ecb -K KEY -nosalt
constexpr const char* kTestPhrase = "1357-24680";

// The phrase is set on both sides of a test because one of them switches to another phrase;
// without the reset its key would leak into whatever runs next in the same process.
class PacketToolTest : public ::testing::Test {
protected:
    void SetUp() override { PacketTool::SetPassword(kTestPhrase); }
    void TearDown() override { PacketTool::SetPassword(kTestPhrase); }
};

// Both texts are hex; `plain` is the body before padding.
struct Vector {
    const char* name;
    const char* plain;
    const char* cipher;
};

// Other tests pick entries by index (0 empty body, 1 Level, 2 ItemMove, 3 base record), so new
// vectors belong at the end. Padding is always added: no bytes become 16 and 32 become 48. The
// last block of the 32-byte case equals the whole empty-body cipher, as both are one block of pure
// padding under the same key.
const Vector kVectors[] = {
    {"empty body", "", "8B6B9D9A284DD62C32D59803B3A334EC"},
    {"Level 5/300", "82A54C6576656C05A3457870CD012C", "668CF799E97280D46CD934A4D5D2D244"},
    {"ItemMove -1/200", "82A455554944FFA5436F756E74CCC8", "E2D4357FD48D04718A1797B3BFF5D037"},
    {"base record", "82A5546F6B656EA0A454696D65C70CFF00000000FFFFFFF1886E0900",
     "8C2F1D250B2EE1CFAF0FD8AB838CBC14A762729B9343387967B39C22801886A2"},
    {"32 bytes gain a whole block", "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F",
     "C30EAE6F41DA5E65A553DBB5C4FF818EB025356F77ACBFEBD87CF9D5D6E338178B6B9D9A284DD62C32D59803B3A334EC"},
};

}  // namespace

TEST_F(PacketToolTest, MatchesOpenSslBothWays) {
    PacketTool tool;
    for (const auto& v : kVectors) {
        std::vector<uint8_t> out;
        ASSERT_TRUE(tool.Encode(Hex(v.plain), out)) << v.name;
        EXPECT_EQ(ToHex(out), ToHex(Hex(v.cipher))) << v.name;
        // Starts at a value that no vector has, so the check below passes only if Decode really
        // writes the length.
        std::size_t plainLength = 99;
        ASSERT_TRUE(tool.Decode(Hex(v.cipher), out, &plainLength)) << v.name;
        EXPECT_EQ(plainLength, Hex(v.plain).size()) << v.name;
        Bytes expected = Hex(v.plain);
        expected.resize(Hex(v.cipher).size(), 0);  // as long as the enciphered body, zero tail
        EXPECT_EQ(ToHex(out), ToHex(expected)) << v.name;
    }
}

TEST_F(PacketToolTest, RecordsThroughTheCipherMatchOpenSsl) {
    PacketTool tool;
    std::vector<uint8_t> plain;
    std::vector<uint8_t> cipher;

    Level level;
    // The same values as in the Level vector, so serializer and cipher together have to reproduce
    // the OpenSSL bytes.
    level.level = 5;
    level.needExp = 300;
    ASSERT_TRUE(MessagePackSerializer::Serialize(level, plain));
    ASSERT_TRUE(tool.Encode(plain, cipher));
    EXPECT_EQ(ToHex(cipher), ToHex(Hex(kVectors[1].cipher)));

    ASSERT_TRUE(MessagePackSerializer::Serialize(Bundle{}, plain));
    ASSERT_TRUE(tool.Encode(plain, cipher));
    EXPECT_EQ(ToHex(cipher), ToHex(Hex(kVectors[3].cipher)));

    // Inbound: a refusal enciphered by OpenSSL, deciphered and decoded.
    ASSERT_TRUE(
        tool.Decode(Hex("D350EAC7DAA59FF09ADEABB17790566AD37940B8D1668B8CD96ED037A5A3ACD90E265491D736DEC0"
                        "B1C18F0ED2F2BB571D7CC45B5E14B3F026D6AFB7CB406971A762729B9343387967B39C22801886A2"),
                    plain));
    std::optional<ResponeRejectBundle> reject;
    std::string error;
    ASSERT_TRUE(MessagePackSerializer::Deserialize(plain, reject, &error)) << error;
    EXPECT_EQ(reject->Code, 7);
    EXPECT_EQ(reject->Error, "E-001-01");
    EXPECT_EQ(reject->Title, "Tip");
    EXPECT_FALSE(reject->Memo.has_value());
    EXPECT_EQ(reject->Level, "1,2");
    EXPECT_EQ(reject->Token, "tok");
    EXPECT_EQ(reject->time, DateTime(0, DateTime::Kind::Utc));

    ASSERT_TRUE(
        tool.Decode(Hex("9377DF14DEF53A8F01275E50E00C4592BDBC5D149F6ECF464E39C3E39499BF41D729CF70EC7557B1"
                        "6F5C63A50122D5C0"),
                    plain));
    std::optional<ResponeVersionBundle> version;
    ASSERT_TRUE(MessagePackSerializer::Deserialize(plain, version, &error)) << error;
    EXPECT_EQ(version->Version, "1.0.2");
    EXPECT_EQ(version->Timeout, 10);
    EXPECT_EQ(version->Token, "abc");
    // Ticks do not count from 1970, so the epoch's own offset is added to the five seconds.
    EXPECT_EQ(version->time.Ticks(), DateTime::UnixEpochTicks + 5 * DateTime::TicksPerSecond);
}

TEST_F(PacketToolTest, DecipheredBodyKeepsItsLengthWithAZeroTail) {
    PacketTool tool;
    Bytes plain(40);
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i);
    const Bytes cipher = Hex(
        "C30EAE6F41DA5E65A553DBB5C4FF818EB025356F77ACBFEBD87CF9D5D6E33817152FBACFC31D4EF430EDB2FA5DA050D8");
    // 40 bytes need 8 bytes of padding to fill the third block. Decode hands back all 48 with the
    // padding overwritten by zeros, and that is the tail checked below.
    EXPECT_EQ(ToHex(tool.Encode(plain)), ToHex(cipher));
    std::vector<uint8_t> out;
    ASSERT_TRUE(tool.Decode(cipher, out));
    ASSERT_EQ(out.size(), 48u);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), out.begin()));
    EXPECT_EQ(ToHex(std::span(out).subspan(40)), "00 00 00 00 00 00 00 00");
}

// The output depends on phrase and body alone: an earlier Encode leaves no state that alters the
// next, and a second tool with the same phrase gives equal bytes. The fixed vectors in this suite
// rely on that.
TEST_F(PacketToolTest, SameBodySameBytesAcrossInstances) {
    PacketTool a;
    PacketTool b;
    const Bytes body = Hex(kVectors[2].plain);
    const auto first = a.Encode(body);
    EXPECT_EQ(first, a.Encode(body));
    EXPECT_EQ(first, b.Encode(body));
}

TEST_F(PacketToolTest, BodiesThatDoNotDecipher) {
    PacketTool tool;
    struct Case {
        const char* name;
        Bytes body;
        const char* reason;
    };
    Bytes badPadding = Hex(kVectors[1].cipher);
    // The Level cipher is a single block, so changing one bit garbles all of its plain text,
    // padding included. The length stays valid, which gives a different error from the three cases
    // before it.
    badPadding.back() ^= 0x01;
    const Case cases[] = {
        {"empty", {}, "positive multiple of 16"},
        {"15 bytes", Bytes(15, 1), "positive multiple of 16"},
        {"17 bytes", Bytes(17, 1), "positive multiple of 16"},
        {"damaged last block", badPadding, "does not decipher"},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so the check for an empty output proves that a failed Decode clears
        // it and leaves no stale bytes.
        std::vector<uint8_t> out{1, 2, 3};
        std::string error;
        EXPECT_FALSE(tool.Decode(c.body, out, nullptr, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(out.empty()) << c.name;
    }
    // The context is still good afterwards.
    std::vector<uint8_t> out;
    EXPECT_TRUE(tool.Decode(Hex(kVectors[1].cipher), out));

    // The new phrase is set before the tool is made. The body is intact and of valid length, so
    // the key is the only cause of this failure.
    PacketTool::SetPassword("9999-00000");
    PacketTool wrongKey;
    EXPECT_FALSE(wrongKey.Decode(Hex(kVectors[1].cipher), out));
}

TEST_F(PacketToolTest, Frames) {
    PacketTool tool;
    std::vector<uint8_t> frame;
    ASSERT_TRUE(tool.BuildFrame(static_cast<uint16_t>(Code::RequestReConnection), {}, frame));
    ASSERT_EQ(frame.size(), 20u);
    // Both numbers are little-endian: 14 00 is 20, the 4-byte header plus one cipher block, and EA
    // 03 is 1002.
    EXPECT_EQ(ToHex(std::span(frame).first(4)), "14 00 EA 03");
    EXPECT_EQ(ToHex(std::span(frame).subspan(4)), ToHex(Hex(kVectors[0].cipher)));

    PacketTool::FrameHeader header;
    ASSERT_TRUE(PacketTool::ReadHeader(frame, header));
    EXPECT_EQ(header.length, 20);
    EXPECT_EQ(header.code, 1002);
    std::string error;
    EXPECT_FALSE(PacketTool::ReadHeader(Hex("03 00 01 00"), header, &error));
    EXPECT_NE(error.find("below the header size"), std::string::npos);
    // A length of exactly 4 is valid, a header without a body. The next call has only three bytes,
    // too few to read a header at all.
    EXPECT_TRUE(PacketTool::ReadHeader(Hex("04 00 E8 03"), header));
    EXPECT_FALSE(PacketTool::ReadHeader(Hex("04 00 E8"), header));
}

TEST_F(PacketToolTest, ABodyTooLongForTheLengthFieldIsRefused) {
    PacketTool tool;
    std::vector<uint8_t> frame;
    // 65,519 plain bytes encipher to 65,520, a frame of 65,524: the largest that fits.
    ASSERT_TRUE(tool.BuildFrame(1, Bytes(65519, 7), frame));
    EXPECT_EQ(frame.size(), 65524u);
    EXPECT_EQ(ToHex(std::span(frame).first(2)), "F4 FF");
    std::string error;
    // One more plain byte fills the last block, so padding adds a whole new one: 65,520 becomes
    // 65,536, and with the header 65,540, more than the 16-bit length can say. The frame still
    // holds the previous result at this point and has to come back empty.
    EXPECT_FALSE(tool.BuildFrame(1, Bytes(65520, 7), frame, &error));
    EXPECT_NE(error.find("does not fit a frame"), std::string::npos);
    EXPECT_TRUE(frame.empty());
    EXPECT_FALSE(tool.BuildFrame(1, Bytes(70000, 7), frame));
}

// Gives each test its own content folder, no environment variable, the known phrase and a copy of
// the log. LoadPassword works on process-wide state (environment, application paths, phrase), so
// TearDown undoes each of these.
class PassPhraseSetting : public ::testing::Test {
protected:
    void SetUp() override {
        // CTest runs tests as parallel processes: one folder each.
        dir_ = std::filesystem::path(QV_BINARY_DIR) /
               ("packet_tool_content_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Opening a file for writing does not create its folder, so this has to exist before a
        // test writes a setting.
        std::filesystem::create_directories(dir_ / "net");
        engine::Application::Current().contentPath = dir_.string();
        // A variable inherited from the shell would override the content file and decide the
        // result of the tests.
        unsetenv(PacketTool::PassphraseVariable);
        PacketTool::SetPassword(kTestPhrase);
        // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
        // destroyed; TearDown does that first.
        sink_ = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view line) { log_ += std::string(line) + "\n"; });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        unsetenv(PacketTool::PassphraseVariable);
        engine::Application::Reset();
        std::filesystem::remove_all(dir_);
        PacketTool::SetPassword(kTestPhrase);
    }
    // The stream is a temporary: it replaces the old content and is closed at the end of the
    // statement, so LoadPassword sees the full text.
    void WriteConfig(const std::string& text) { std::ofstream(dir_ / PacketTool::ConfigFile) << text; }
    // Shows which phrase is active without reading it: a new tool enciphers the Level body, and
    // the result equals the vector only under the test phrase.
    static std::string LevelCipher() {
        PacketTool tool;
        return ToHex(tool.Encode(Hex(kVectors[1].plain)));
    }

    std::filesystem::path dir_;
    int sink_ = 0;
    std::string log_;
};

TEST_F(PassPhraseSetting, EnvironmentOverridesTheContentFileAndNeitherIsLogged) {
    WriteConfig(R"({"Password": "1357-24680"})");
    ASSERT_TRUE(PacketTool::LoadPassword());
    EXPECT_EQ(LevelCipher(), ToHex(Hex(kVectors[1].cipher)));

    setenv(PacketTool::PassphraseVariable, "8642-97531", 1);
    ASSERT_TRUE(PacketTool::LoadPassword());
    EXPECT_NE(LevelCipher(), ToHex(Hex(kVectors[1].cipher)));
    PacketTool tool;
    std::vector<uint8_t> out;
    // This failure comes before the log is searched, so anything logged while deciphering is
    // checked for the phrases as well.
    EXPECT_FALSE(tool.Decode(Hex("00112233445566778899AABBCCDDEEFF"), out));

    EXPECT_EQ(log_.find("1357-24680"), std::string::npos) << log_;
    EXPECT_EQ(log_.find("8642-97531"), std::string::npos) << log_;
    EXPECT_NE(log_.find(PacketTool::PassphraseVariable), std::string::npos) << log_;
}

TEST_F(PassPhraseSetting, MissingOrMalformedSettingIsReported) {
    EXPECT_FALSE(PacketTool::LoadPassword());  // no file, no variable
    // In turn: no JSON at all, a phrase that is a number, an array in place of an object, and a
    // key in the wrong case.
    for (const char* text : {"not json", R"({"Password": 1357})", R"([1])", R"({"password": "x"})"}) {
        WriteConfig(text);
        EXPECT_FALSE(PacketTool::LoadPassword()) << text;
    }
    EXPECT_EQ(LevelCipher(), ToHex(Hex(kVectors[1].cipher)));  // the last good setting stays
    setenv(PacketTool::PassphraseVariable, "", 1);             // an empty variable does not count
    // The file still holds the last malformed text, so with the empty variable ignored there is no
    // usable source left.
    EXPECT_FALSE(PacketTool::LoadPassword());
}

TEST_F(PassPhraseSetting, NoPhraseNoFrame) {
    // Neither the variable nor the content file has a phrase, or the file's phrase is empty.
    for (const char* config : {"", R"({"Password": ""})"}) {
        // The empty entry stands for no file: nothing is written in the first round, and the
        // second adds a file with an empty phrase.
        if (*config != '\0') WriteConfig(config);
        // Clears the phrase that SetUp installed; otherwise the tool would still have a key.
        PacketTool::SetPassword("");
        PacketTool tool;
        std::vector<uint8_t> frame{1, 2, 3};
        std::string error;
        EXPECT_FALSE(tool.BuildFrame(1, Hex(kVectors[1].plain), frame, &error)) << config;
        EXPECT_NE(error.find("no pass phrase"), std::string::npos) << config << ": " << error;
        EXPECT_TRUE(frame.empty()) << config;
        std::vector<uint8_t> out;
        EXPECT_FALSE(tool.Encode(Hex(kVectors[1].plain), out)) << config;
        // The body is a valid cipher block, so neither length nor padding explains the refusal;
        // the missing phrase does.
        EXPECT_FALSE(tool.Decode(Hex(kVectors[0].cipher), out, nullptr, &error)) << config;
        EXPECT_NE(error.find("no pass phrase"), std::string::npos) << config << ": " << error;
    }
    EXPECT_NE(log_.find("no pass phrase"), std::string::npos) << log_;

    // A tool made before the phrase was set keys itself once there is one.
    PacketTool early;
    PacketTool::SetPassword(kTestPhrase);
    std::vector<uint8_t> out;
    ASSERT_TRUE(early.Encode(Hex(kVectors[1].plain), out));
    EXPECT_EQ(ToHex(out), ToHex(Hex(kVectors[1].cipher)));
}

TEST_F(PassPhraseSetting, TheShippedContentHasADevelopmentPhrase) {
    // Drops the temporary content path so that the setting is read from the application's default
    // content. SetUp has removed the variable, which leaves the file as the source of the phrase.
    engine::Application::Reset();
    EXPECT_TRUE(PacketTool::LoadPassword());
}
