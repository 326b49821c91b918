/*
 * Pins how an error body from the server becomes a five-text record, how long texts are shortened,
 * and how a record is written back to JSON. Parsing gives an empty optional for a body that is not
 * a server record, so the tests compare whole optionals. The last test joins both directions by
 * parsing what the writer produced.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/json/JsonWriter.h"
#include "net/http/Message_JsonBundle.h"
#include "support/LogCapture.h"

namespace {

TEST(Message_JsonBundleTest, OnlyAnObjectWithOneOfTheFiveTextsIsAServerRecord) {
    qvtest::LogCapture quiet;
    struct Case {
        const char* body;
        std::optional<Message_JsonBundle> record;
    };
    // Only string values count. In {"Code":500,"Memo":"busy"} the numeric Code is left empty while
    // Memo still makes the body a record, whereas {"Code":500} alone gives none. An empty string
    // is enough, a repeated key keeps its last value, and text after the closing brace rejects the
    // whole body.
    const Case cases[] = {
        {"", std::nullopt},
        {"<html><body>502</body></html>", std::nullopt},
        {"[{\"Code\":\"1\"}]", std::nullopt},
        {"\"Memo\"", std::nullopt},
        {"{}", std::nullopt},
        {R"({"error":"x","status":500})", std::nullopt},
        {R"({"Code":500})", std::nullopt},
        {R"({"Code":null,"Memo":null})", std::nullopt},
        {R"({"Code":"1","Err":"E-1","Title":"T","Memo":"M","Level":"1,2"})",
         Message_JsonBundle{"1", "E-1", "T", "M", "1,2"}},
        {R"({"Level":""})", Message_JsonBundle{"", "", "", "", ""}},
        {R"({"Code":500,"Memo":"busy","extra":[1]})", Message_JsonBundle{"", "", "", "busy", ""}},
        {R"({"Memo":"a","Memo":"b"})", Message_JsonBundle{"", "", "", "b", ""}},
        {R"({"Memo":"x"} trailing)", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Message_JsonBundle::FromReply(c.body), c.record) << c.body;
}

// A flood in any field is cut to the limit, never inside a character.
TEST(Message_JsonBundleTest, LongTextsAreCutToTheLimitOnACharacterBoundary) {
    constexpr size_t kLimit = Message_JsonBundle::kMaxTextBytes;
    // Pointers to members let one loop send each key and read back the matching field.
    const std::pair<const char*, std::string Message_JsonBundle::*> fields[] = {
        {"Code", &Message_JsonBundle::Code},   {"Err", &Message_JsonBundle::Err},
        {"Title", &Message_JsonBundle::Title}, {"Memo", &Message_JsonBundle::Memo},
        {"Level", &Message_JsonBundle::Level},
    };
    for (const auto& [name, member] : fields) {
        for (const std::string unit : {"a", "確", "😀"}) {
            SCOPED_TRACE(std::string(name) + " " + unit);
            std::string text;
            while (text.size() <= kLimit * 2) text += unit;
            auto record = Message_JsonBundle::FromReply("{\"" + std::string(name) + "\":\"" + text + "\"}");
            ASSERT_TRUE(record.has_value());
            const std::string& value = (*record).*member;
            EXPECT_LE(value.size(), kLimit);
            // Together with the next check this demands the longest whole run that fits. For the
            // three-byte character, the result must be a multiple of 3 and lie within 2 bytes of
            // the limit.
            EXPECT_GT(value.size(), kLimit - unit.size());
            EXPECT_EQ(value.size() % unit.size(), 0u);
            EXPECT_TRUE(value == text.substr(0, value.size()));
        }
    }
    // At the limit exactly, nothing is cut.
    std::string full(kLimit, 'm');
    EXPECT_TRUE(Message_JsonBundle::FromReply("{\"Memo\":\"" + full + "\"}")->Memo == full);
}

TEST(Message_JsonBundleTest, WritesItsFiveKeysInOrder) {
    Message_JsonBundle record{"1", "E-000-01-4", "Tip", "a\nb", "3,2"};
    EXPECT_EQ(engine::JsonWriter::Write(record),
              R"({"Code":"1","Err":"E-000-01-4","Title":"Tip","Memo":"a\nb","Level":"3,2"})");
    EXPECT_EQ(Message_JsonBundle::FromReply(engine::JsonWriter::Write(record)), record);
}

}  // namespace
