/*
 * Reads short texts into records and checks the notes the reader leaves in them: which fields were
 * taken, and how many had a value of the wrong kind or range. A mismatch keeps the default, adds
 * one to the count and logs a warning, but the read as a whole still succeeds. Each record carries
 * notes of its own, renewed by each read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "support/LogCapture.h"

namespace {

struct Item {
    int32_t id = 0;
    std::string name;
    // Left out of the table below, so no key can set it and the writer does not write it.
    engine::JsonNotes jsonNotes;
    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("id", &Item::id), engine::Field("name", &Item::name));
    }
};

struct Holder {
    std::vector<Item> items;
    int16_t small = 0;
    engine::JsonNotes jsonNotes;
    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("items", &Holder::items),
                                  engine::Field("small", &Holder::small));
    }
};

Holder Read(const char* text) {
    Holder h;
    EXPECT_TRUE(engine::JsonReader::Read(text, h)) << text;
    return h;
}

}  // namespace

TEST(JsonNotes, TellTheCallerWhichFieldsWereNotTakenAndHowManyMismatched) {
    struct Case {
        const char* text;
        bool itemsRead;
        bool smallRead;
        uint32_t mismatched;
    };
    // Missing and null fields count as not read but not as mismatched. small is an int16_t, so
    // 70000 is above its top of 32767.
    const Case cases[] = {
        {R"({"items":[],"small":1})", true, true, 0},
        {R"({"small":1})", false, true, 0},                        // missing list
        {R"({"items":null,"small":1})", false, true, 0},           // null list
        {R"({"items":[{"id":1},42],"small":1})", false, true, 1},  // an element that is no record
        {R"({"items":{},"small":"1"})", false, false, 2},
        {R"({"items":[],"small":70000})", true, false, 1},         // out of range
        {R"({"items":[],"small":1,"small":"x"})", true, true, 1},  // the later duplicate is still counted
    };
    for (const auto& c : cases) {
        // A new capture for each case, so warnings of an earlier one cannot satisfy the check.
        qvtest::LogCapture log;
        auto h = Read(c.text);
        EXPECT_EQ(engine::WasRead(h, &Holder::items), c.itemsRead) << c.text;
        EXPECT_EQ(engine::WasRead(h, &Holder::small), c.smallRead) << c.text;
        EXPECT_EQ(h.jsonNotes.mismatched, c.mismatched) << c.text;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "default kept"), c.mismatched > 0) << c.text;
    }
}

TEST(JsonNotes, BelongToTheRecordWhoseFieldMismatched) {
    auto h = Read(R"({"items":[{"id":1,"name":"a"},{"id":"2","name":"b"},{"name":7}],"small":3})");
    // A wrong field inside an element counts on that element. The element is still a record, so
    // the list is taken; the 42 in the test above is none and spoils its list.
    EXPECT_EQ(h.jsonNotes.mismatched, 0u);
    ASSERT_EQ(h.items.size(), 3u);
    EXPECT_EQ(h.items[0].jsonNotes.mismatched, 0u);
    EXPECT_EQ(h.items[1].jsonNotes.mismatched, 1u);
    EXPECT_FALSE(engine::WasRead(h.items[1], &Item::id));
    // The text "2" is not turned into a number.
    EXPECT_EQ(h.items[1].id, 0);
    EXPECT_TRUE(engine::WasRead(h.items[1], &Item::name));
    EXPECT_FALSE(engine::WasRead(h.items[2], &Item::id));  // missing, not mismatched
    EXPECT_EQ(h.items[2].jsonNotes.mismatched, 1u);
}

TEST(JsonNotes, AreRenewedByEveryReadAndCleanOnRecordsBuiltInCode) {
    Holder built;
    // Nothing has marked the fields unread yet, so a record filled by code counts as complete.
    EXPECT_TRUE(engine::WasRead(built, &Holder::items));
    EXPECT_EQ(built.jsonNotes.mismatched, 0u);

    Holder h;
    ASSERT_TRUE(engine::JsonReader::Read(R"({"small":"x"})", h));
    EXPECT_EQ(h.jsonNotes.mismatched, 1u);
    // Into the same record on purpose: the count starts again from 0 and does not add up.
    ASSERT_TRUE(engine::JsonReader::Read(R"({"items":[],"small":2})", h));
    EXPECT_EQ(h.jsonNotes.mismatched, 0u);
    EXPECT_TRUE(engine::WasRead(h, &Holder::items));
    // The notes are not part of the written record.
    EXPECT_EQ(engine::JsonWriter::Write(h), R"({"items":[],"small":2})");
}
