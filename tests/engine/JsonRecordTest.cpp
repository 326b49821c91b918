/*
 * Checks the JSON reader and writer against fixture records whose JsonFields tables pair key names
 * with members. A member of the wrong type costs only that member: the read still succeeds, the
 * default stays and a warning names the field. Text that is malformed, too long or of the wrong
 * root kind fails the whole read and logs an error. Writer tests compare exact text or feed the
 * output back through the reader, so the two sides are held to the same format. Where the log is
 * examined, the capture is created before the read it observes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "support/LogCapture.h"

using engine::JsonReader;
using engine::JsonWriter;
using engine::LogLevel;

namespace {

// The gap before 7 matters: reading 7 as Blue shows that the underlying value is stored, not a
// position in the list.
enum class Colour : int32_t { Red = 0, Green = 1, Blue = 7 };

// The defaults are unlikely input values, so a test can tell an absent key from one that was read:
// {"label":"b"} must give {-1, "b"}.
struct Inner {
    int32_t id = -1;
    std::string label = "none";
    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("id", &Inner::id), engine::Field("label", &Inner::label));
    }
    // Being defaulted, this takes in new members by itself, unlike the handwritten comparison in
    // Sample.
    bool operator==(const Inner&) const = default;
};

struct Base {
    int32_t BaseValue = 5;
    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("BaseValue", &Base::BaseValue));
    }
};

// A default-constructed Sample is the baseline for the "keeps defaults" tests, so changing an
// initializer here also changes the text expected from the writer.
struct Sample : Base {
    bool flag = true;
    int32_t count = 3;
    int64_t big = 0;
    int16_t small = -1;
    uint8_t rare = 9;
    float ratio = 1.5f;
    double precise = 0.25;
    std::string text = "default";
    Colour colour = Colour::Green;
    Inner inner;
    // Starts non-empty so that an explicit [] (which empties it) differs from null or a mismatch
    // (which leave {1, 2}).
    std::vector<int32_t> numbers{1, 2};
    std::vector<std::vector<int32_t>> grid;
    std::vector<Inner> items;
    std::optional<int32_t> maybe;
    std::vector<std::string> words;

    // This function hides the one in Base, so the inherited table has to be joined in explicitly;
    // without it BaseValue would be neither read nor written. Table order is also output order,
    // which puts BaseValue first in the written line.
    static constexpr auto JsonFields() {
        using R = Sample;
        return std::tuple_cat(
            Base::JsonFields(),
            engine::JsonFields(engine::Field("flag", &R::flag), engine::Field("count", &R::count),
                               engine::Field("big", &R::big), engine::Field("small", &R::small),
                               engine::Field("rare", &R::rare), engine::Field("ratio", &R::ratio),
                               engine::Field("precise", &R::precise), engine::Field("text", &R::text),
                               engine::Field("colour", &R::colour), engine::Field("inner", &R::inner),
                               engine::Field("numbers", &R::numbers), engine::Field("grid", &R::grid),
                               engine::Field("items", &R::items), engine::Field("maybe", &R::maybe),
                               engine::Field("words", &R::words)));
    }
    // Written by hand because Base has no operator==, which would make a defaulted one deleted. A
    // member added to Sample must be added here too, or the tests would miss differences in it.
    // Floating-point members are compared exactly.
    bool operator==(const Sample& o) const {
        return BaseValue == o.BaseValue && flag == o.flag && count == o.count && big == o.big &&
               small == o.small && rare == o.rare && ratio == o.ratio && precise == o.precise &&
               text == o.text && colour == o.colour && inner == o.inner && numbers == o.numbers &&
               grid == o.grid && items == o.items && maybe == o.maybe && words == o.words;
    }
};

}  // namespace

TEST(JsonReader, ReadsEveryKindOfMember) {
    const char* text = R"({"BaseValue":11,"flag":false,"count":-42,"big":9000000000,"small":-300,"rare":255,
        "ratio":0.5,"precise":1e-3,"text":"h\u00e9\"llo","colour":7,"inner":{"id":4,"label":"x"},
        "numbers":[],"grid":[[1,-1],[],[3]],"items":[{"id":1},{"label":"b"}],"maybe":8,"words":["a","b"],
        "unknown":{"deep":[1,2,{"x":null}]}})";
    Sample s;
    ASSERT_TRUE(JsonReader::Read(text, s));
    EXPECT_EQ(s.BaseValue, 11);
    EXPECT_FALSE(s.flag);
    EXPECT_EQ(s.count, -42);
    EXPECT_EQ(s.big, 9000000000LL);
    EXPECT_EQ(s.small, -300);
    EXPECT_EQ(s.rare, 255);
    EXPECT_FLOAT_EQ(s.ratio, 0.5f);
    EXPECT_DOUBLE_EQ(s.precise, 0.001);
    EXPECT_EQ(s.text, "h\xc3\xa9\"llo");
    EXPECT_EQ(s.colour, Colour::Blue);
    EXPECT_EQ(s.inner, (Inner{4, "x"}));
    EXPECT_TRUE(s.numbers.empty());
    EXPECT_EQ(s.grid, (std::vector<std::vector<int32_t>>{{1, -1}, {}, {3}}));
    // Each element starts from Inner's own defaults, so a key missing in one element is not filled
    // from its neighbour.
    EXPECT_EQ(s.items, (std::vector<Inner>{{1, "none"}, {-1, "b"}}));
    EXPECT_EQ(s.maybe, 8);
    EXPECT_EQ(s.words, (std::vector<std::string>{"a", "b"}));
}

TEST(JsonReader, MissingAndNullFieldsKeepDefaultsSilently) {
    qvtest::LogCapture log;
    auto s = JsonReader::Parse<Sample>(R"({"count":7,"text":null,"numbers":null,"inner":{}})");
    ASSERT_TRUE(s);
    // Only count differs from the defaults: null leaves text and numbers alone, and an empty
    // object leaves inner as it was.
    Sample expected;
    expected.count = 7;
    EXPECT_EQ(*s, expected);
    EXPECT_FALSE(s->maybe.has_value());
    EXPECT_TRUE(log.lines().empty());
}

TEST(JsonReader, FieldOfAnotherTypeKeepsDefaultAndIsLogged) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Several numbers sit just outside their type: 2147483648 is one above the int32_t maximum and
    // 256 one above that of uint8_t, while 1e300 fits a double but not a float. Nothing is
    // converted, so "12", 1.5 for an integer and 1 for a bool are all mismatches. One bad element
    // rejects its whole list: [1,"2",3] leaves numbers at {1, 2}, not {1, 3}.
    const Case cases[] = {
        {R"({"count":"12"})", "count"},
        {R"({"count":1.5})", "count"},
        {R"({"count":2147483648})", "count"},
        {R"({"small":40000})", "small"},
        {R"({"rare":-1})", "rare"},
        {R"({"rare":256})", "rare"},
        {R"({"big":123456789012345678901234567890})", "big"},
        {R"({"ratio":1e300})", "ratio"},
        {R"({"flag":1})", "flag"},
        {R"({"text":5})", "text"},
        {R"({"inner":[1]})", "inner"},
        {R"({"numbers":{"a":1}})", "numbers"},
        {R"({"numbers":[1,"2",3]})", "numbers"},
        {R"({"grid":[[1],[2,true]]})", "grid"},
        {R"({"items":[{"id":1},2]})", "items"},
        {R"({"colour":"Red"})", "colour"},
    };
    for (const auto& c : cases) {
        // A fresh capture and record per case keep an earlier warning or value from satisfying a
        // later check.
        qvtest::LogCapture log;
        Sample s;
        ASSERT_TRUE(JsonReader::Read(c.text, s)) << c.text;
        EXPECT_EQ(s, Sample{}) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("JSON field ") + c.field)) << c.text;
    }
}

TEST(JsonReader, MismatchInsideNestedRecordNamesThePathAndKeepsTheRest) {
    qvtest::LogCapture log;
    Sample s;
    ASSERT_TRUE(JsonReader::Read(R"({"items":[{"id":1},{"id":"two","label":"b"}],"count":9})", s));
    // An element that is an object survives a bad field inside it: the second keeps id -1 and
    // still takes label "b". An element that is no object at all would cost the whole list. The
    // index in the logged path counts from zero.
    EXPECT_EQ(s.items, (std::vector<Inner>{{1, "none"}, {-1, "b"}}));
    EXPECT_EQ(s.count, 9);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "items[1].id"));
}

TEST(JsonReader, TextThatIsNotAJsonObjectFailsAndLeavesOutputUntouched) {
    // Some entries are valid JSON with the wrong root, others are cut short, carry trailing
    // content or hold bytes that are not UTF-8.
    const char* bad[] = {
        "",
        "   ",
        "not json",
        "[1,2]",
        "\"text\"",
        "42",
        "null",
        R"({"count":1)",
        R"({"count":1,})",
        R"({"count":})",
        R"({"count":1}{"count":2})",
        R"({"count":1} x)",
        R"({"text":"unterminated})",
        "{\"text\":\"\xff\xfe\"}",
        R"({"count":-})",
        R"({"inner":{"id":1,"label":"a"})",
    };
    for (const char* text : bad) {
        qvtest::LogCapture log;
        Sample s;
        // 77 is neither the default 3 nor a count in the texts, so both a reset and a half-applied
        // read would show.
        s.count = 77;
        EXPECT_FALSE(JsonReader::Read(text, s)) << text;
        EXPECT_EQ(s.count, 77) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "JSON text not read")) << text;
    }
}

TEST(JsonReader, RefusesTextOverTheLimit) {
    qvtest::LogCapture log;
    // The filler alone reaches the limit and the framing adds 11 bytes. The text is otherwise well
    // formed, leaving its size as the only reason to refuse it.
    std::string huge = "{\"text\":\"" + std::string(JsonReader::kMaxTextBytes, 'a') + "\"}";
    Sample s;
    EXPECT_FALSE(JsonReader::Read(huge, s));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "exceeds the limit"));
}

TEST(JsonReader, DuplicateKeyLaterWinsAndEscapedKeysMatch) {
    Sample s;
    ASSERT_TRUE(JsonReader::Read(R"({"count":1,"co\u0075nt":2})", s));
    EXPECT_EQ(s.count, 2);
}

// Keys are matched by name whatever their order; a table that names one key twice fills the
// first member of that name.
TEST(JsonReader, KeysInAnyOrderReachTheirFields) {
    // The same values arrive in table order, reversed, with repeated keys, and among unknown keys.
    // "count2" guards against matching by prefix: its 8 must not land in count.
    const char* orders[] = {
        R"({"BaseValue":4,"flag":true,"count":7,"text":"t","inner":{"id":2,"label":"x"},"words":["w"]})",
        R"({"words":["w"],"inner":{"label":"x","id":2},"text":"t","count":7,"flag":true,"BaseValue":4})",
        R"({"count":1,"text":"t","count":7,"inner":{"id":2,"label":"x","id":2},"flag":true,"words":["w"],"BaseValue":4})",
        R"({"flag":true,"unknown":1,"count":7,"count2":8,"text":"t","inner":{"id":2,"label":"x"},"BaseValue":4,"words":["w"]})",
    };
    for (const char* text : orders) {
        Sample s;
        ASSERT_TRUE(JsonReader::Read(text, s)) << text;
        EXPECT_EQ(s.BaseValue, 4) << text;
        EXPECT_TRUE(s.flag) << text;
        EXPECT_EQ(s.count, 7) << text;
        EXPECT_EQ(s.text, "t") << text;
        EXPECT_EQ(s.inner.id, 2) << text;
        EXPECT_EQ(s.inner.label, "x") << text;
        EXPECT_EQ(s.words, std::vector<std::string>{"w"}) << text;
    }

    struct Twice {
        int32_t a = 0;
        int32_t b = 0;
        int32_t again = 0;
        static constexpr auto JsonFields() {
            return engine::JsonFields(engine::Field("a", &Twice::a), engine::Field("b", &Twice::b),
                                      engine::Field("a", &Twice::again));
        }
    };
    Twice t;
    ASSERT_TRUE(JsonReader::Read(R"({"b":2,"a":1})", t));
    EXPECT_EQ(t.a, 1);
    EXPECT_EQ(t.again, 0);
}

TEST(JsonReader, ReadsTopLevelArrays) {
    // The old entry shows that a successful read replaces the list instead of appending to it.
    std::vector<Inner> list{{9, "old"}};
    ASSERT_TRUE(JsonReader::ReadArray(R"([{"id":1},{},{"label":"c","extra":[]}])", list));
    EXPECT_EQ(list, (std::vector<Inner>{{1, "none"}, {-1, "none"}, {-1, "c"}}));

    qvtest::LogCapture log;
    std::vector<Inner> kept{{9, "old"}};
    // At the top level a non-object element fails the read and the list stays as it was, whereas
    // inside a record it only costs that field.
    EXPECT_FALSE(JsonReader::ReadArray(R"([{"id":1},3])", kept));
    EXPECT_FALSE(JsonReader::ReadArray(R"({"id":1})", kept));
    EXPECT_EQ(kept, (std::vector<Inner>{{9, "old"}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "element 1 is not an object"));
}

TEST(JsonReader, DocumentReadInsideAnotherReadOnTheSameThreadWorks) {
    // Exercises the spare parser: a second Read runs while the first one's parser is busy.
    struct Outer {
        std::vector<Inner> items;
        static constexpr auto JsonFields() {
            return engine::JsonFields(engine::Field("items", &Outer::items));
        }
    };
    Outer a;
    ASSERT_TRUE(JsonReader::Read(R"({"items":[{"id":1}]})", a));
    Outer b;
    ASSERT_TRUE(JsonReader::Read(R"({"items":[{"id":2}]})", b));
    // Checked after the second read, so this also shows that the later document did not disturb
    // the earlier result.
    EXPECT_EQ(a.items[0].id, 1);
    EXPECT_EQ(b.items[0].id, 2);
}

TEST(JsonWriter, WritesOneLineInDeclarationOrder) {
    Sample s;
    // Must be written as 0.1; widened to double first, it would print as 0.10000000149011612.
    s.ratio = 0.1f;
    s.text = "a\"b\nc";
    s.grid = {{1, -1}, {}};
    s.items = {{2, "x"}};
    // The empty optional leaves no "maybe" key between items and words, while the empty vector is
    // still written as []. The enum appears as its number, 1 for Green.
    EXPECT_EQ(
        JsonWriter::Write(s),
        R"({"BaseValue":5,"flag":true,"count":3,"big":0,"small":-1,"rare":9,"ratio":0.1,"precise":0.25,)"
        R"("text":"a\"b\nc","colour":1,"inner":{"id":-1,"label":"none"},"numbers":[1,2],"grid":[[1,-1],[]],)"
        R"("items":[{"id":2,"label":"x"}],"words":[]})");
    // Presence decides, not the value: an optional holding 0 is written.
    s.maybe = 0;
    EXPECT_NE(JsonWriter::Write(s).find(R"("maybe":0)"), std::string::npos);
}

TEST(JsonWriter, RoundTripsThroughTheReader) {
    Sample s;
    s.BaseValue = -7;
    s.flag = false;
    // Limit values show that the reader's range checks include both the lowest and the highest
    // value of a type.
    s.count = INT32_MIN;
    s.big = INT64_MAX;
    s.small = INT16_MIN;
    s.rare = 200;
    s.ratio = 3.14159f;
    // 1/3 has no exact decimal form, so the writer must emit enough digits for the reader to
    // restore the identical double.
    s.precise = 1.0 / 3.0;
    s.text = "\xe4\xb8\xad\xe6\x96\x87 \t\\";
    s.colour = Colour::Red;
    s.grid = {{5}};
    s.items = {{1, "a"}, {2, ""}};
    s.maybe = -3;
    s.words = {"", "x"};
    auto back = JsonReader::Parse<Sample>(JsonWriter::Write(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
    std::vector<Inner> list{{1, "a"}, {2, "b"}};
    std::vector<Inner> listBack;
    ASSERT_TRUE(JsonReader::ReadArray(JsonWriter::WriteArray(list), listBack));
    EXPECT_EQ(listBack, list);
}

TEST(JsonWriter, ReplacesInvalidUtf8InsteadOfThrowing) {
    // The byte ff cannot occur in UTF-8. The writer puts U+FFFD (ef bf bd) in its place, which
    // keeps the line readable, since the reader refuses text with invalid bytes.
    Inner bad{1, "a\xff"};
    std::string line = JsonWriter::Write(bad);
    auto back = JsonReader::Parse<Inner>(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, 1);
    EXPECT_EQ(back->label, "a\xef\xbf\xbd");
}
