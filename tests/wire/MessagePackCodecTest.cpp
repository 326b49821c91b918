/*
 * Pins the MessagePack form of the wire records byte by byte, and what the decoder accepts,
 * refuses and limits. Records go through the Encode, Decode and Fails helpers, and After cuts an
 * encoding at a member's key so that a test can look at a single value. Encoding tests compare
 * with hand-written hex and mostly read the result back. Decoding tests feed hand-made maps to
 * show which forms are tolerated, and the limit tests show that oversized counts, deep nesting,
 * cut data and costly lists end in an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WireBytes.h"
#include "wire/codec/MessagePackSerializer.h"
#include "wire/formatters/interface_skillFormatter.h"
#include "wire/records/Bundle.h"
#include "wire/records/Crop.h"
#include "wire/records/Equip.h"
#include "wire/records/ItemMove.h"
#include "wire/records/Level.h"
#include "wire/records/Monster.h"
#include "wire/records/Pet.h"
#include "wire/records/Prop.h"
#include "wire/records/RequestEditTeamBundle.h"
#include "wire/records/RequestLoginBundle.h"
#include "wire/records/RequestResultBundle.h"
#include "wire/records/ResponePetsListBundle.h"
#include "wire/records/ResponePlayerBundle.h"
#include "wire/records/ResponeRejectBundle.h"
#include "wire/records/ResponeStageBundle.h"
#include "wire/records/ResponeVersionBundle.h"
#include "wire/records/Role.h"

using namespace Tanglow::Common;
using qvtest::Bytes;
using qvtest::Hex;
using Tanglow::Net::MessagePackReader;
using Tanglow::Net::MessagePackSerializer;
using qvtest::operator+;
using qvtest::Str;
using qvtest::ToHex;

namespace {

// A failed Serialize is reported as a test failure, yet the bytes are returned all the same, so
// the caller's comparison still runs.
template <class T>
Bytes Encode(const T& record) {
    Bytes out;
    std::string error;
    EXPECT_TRUE(MessagePackSerializer::Serialize(record, out, &error)) << error;
    return out;
}

// Returns none both for an error and for a top-level nil. Pass `error` to tell them apart, since
// it is written only on failure.
template <class T>
std::optional<T> Decode(const Bytes& bytes, std::string* error = nullptr) {
    std::optional<T> out;
    std::string why;
    if (!MessagePackSerializer::Deserialize(bytes, out, &why)) {
        if (error) *error = why;
        return std::nullopt;
    }
    return out;
}

// True only if decoding failed and also left the output without a record. An empty reason accepts
// any error; a different reason adds a test failure of its own, which shows the actual message.
template <class T>
bool Fails(const Bytes& bytes, const std::string& reason = "") {
    std::optional<T> out;
    std::string why;
    const bool ok = MessagePackSerializer::Deserialize(bytes, out, &why);
    if (ok) return false;
    if (!reason.empty() && why.find(reason) == std::string::npos) {
        ADD_FAILURE() << "failed for another reason: " << why;
    }
    return !out.has_value();
}

// The default DateTime, the start of year 1, as a 12-byte timestamp: C7 0C FF is the extension
// header with type -1, then come 4 bytes of nanoseconds (0) and 8 bytes of signed seconds, here
// -62135596800 counted from 1970.
const Bytes kZeroDate = Hex("C7 0C FF 00 00 00 00 FF FF FF F1 88 6E 09 00");
const Bytes kBaseTail = Str("Token") + Hex("A0") + Str("Time") + kZeroDate;

// The bytes that follow `key` in an encoding (the member's value and what comes after it).
Bytes After(const Bytes& encoded, const std::string& key) {
    // The key is searched together with its length byte, so "Time" does not match inside
    // "LastLoginTime". The first match wins, which means that an earlier value with the same text
    // as the key would be found instead.
    const Bytes k = Str(key);
    for (std::size_t i = 0; i + k.size() <= encoded.size(); ++i) {
        if (std::equal(k.begin(), k.end(), encoded.begin() + static_cast<std::ptrdiff_t>(i))) {
            return Bytes(encoded.begin() + static_cast<std::ptrdiff_t>(i + k.size()), encoded.end());
        }
    }
    ADD_FAILURE() << "no key " << key;
    return {};
}

bool StartsWith(const Bytes& bytes, const Bytes& prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

// A fresh record has an empty token, written as A0, while a reset one is nil, C0. The key is
// written in both cases, so the map header stays 82.
TEST(RecordEncoding, BaseRecordWithEmptyAndNullToken) {
    Bundle bundle;
    EXPECT_EQ(ToHex(Encode(bundle)), ToHex(Hex("82") + kBaseTail));
    bundle.Token.reset();
    EXPECT_EQ(ToHex(Encode(bundle)), ToHex(Hex("82") + Str("Token") + Hex("C0") + Str("Time") + kZeroDate));
}

// Whole encodings written out by hand, which fix the order and spelling of the keys as well as the
// values: the member needExp travels as "Exp", and 300 is CD 01 2C. A new Prop has durability 1.0,
// the float 3F 80 00 00.
TEST(RecordEncoding, GoldenRecords) {
    Level level;
    level.level = 5;
    level.needExp = 300;
    EXPECT_EQ(ToHex(Encode(level)),
              ToHex(Hex("82") + Str("Level") + Hex("05") + Str("Exp") + Hex("CD 01 2C")));

    ItemMove move;
    move.UUID = -1;
    move.Count = 200;
    EXPECT_EQ(ToHex(Encode(move)), ToHex(Hex("82") + Str("UUID") + Hex("FF") + Str("Count") + Hex("CC C8")));

    Prop prop;
    EXPECT_TRUE(StartsWith(After(Encode(prop), "Durability"), Hex("CA 3F 80 00 00")));
}

// A one-byte map header counts up to 15 entries (8F). Beyond that comes DE with a two-byte count,
// here 16, 18, 23 and 27, so adding or removing a member of these records changes the expected
// bytes.
TEST(RecordEncoding, RecordsOfMoreThanFifteenMembersUseMap16) {
    EXPECT_TRUE(StartsWith(Encode(ResponePlayerBundle{}), Hex("DE 00 10")));
    EXPECT_TRUE(StartsWith(Encode(Equip{}), Hex("DE 00 12")));
    EXPECT_TRUE(StartsWith(Encode(Monster{}), Hex("DE 00 17")));
    EXPECT_TRUE(StartsWith(Encode(Pet{}), Hex("DE 00 1B")));
}

TEST(RecordEncoding, IntegersTakeTheSmallestForm) {
    struct Case {
        int32_t value;
        const char* bytes;
    };
    // The values sit on both sides of each change of width. Non-negative numbers take the unsigned
    // forms, so 128 is CC 80 and not a signed 16-bit number; negative ones fit a single byte down
    // to -32 and need D0 from -33 on.
    const Case cases[] = {
        {0, "00"},
        {127, "7F"},
        {128, "CC 80"},
        {255, "CC FF"},
        {256, "CD 01 00"},
        {65535, "CD FF FF"},
        {65536, "CE 00 01 00 00"},
        {2147483647, "CE 7F FF FF FF"},
        {-1, "FF"},
        {-32, "E0"},
        {-33, "D0 DF"},
        {-128, "D0 80"},
        {-129, "D1 FF 7F"},
        {-32768, "D1 80 00"},
        {-32769, "D2 FF FF 7F FF"},
        {INT32_MIN, "D2 80 00 00 00"},
    };
    for (const auto& c : cases) {
        ItemMove move;
        move.UUID = c.value;
        const Bytes after = After(Encode(move), "UUID");
        const Bytes expected = Hex(c.bytes);
        // Requiring the next key directly behind the number fixes its length too; a prefix check
        // alone would let surplus bytes through.
        EXPECT_TRUE(StartsWith(after, expected + Str("Count"))) << c.value << ": " << ToHex(after);
        const auto back = Decode<ItemMove>(Encode(move));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->UUID, c.value);
    }
}

TEST(RecordEncoding, StringAndArrayHeaders) {
    struct Case {
        std::size_t length;
        const char* header;
    };
    // Lengths on either side of each header change: up to 31 the length is part of the first byte
    // (A0 + 31 = BF), then one, two or four length bytes follow D9, DA or DB.
    for (const Case& c : {Case{0, "A0"}, Case{31, "BF"}, Case{32, "D9 20"}, Case{255, "D9 FF"},
                          Case{256, "DA 01 00"}, Case{65536, "DB 00 01 00 00"}}) {
        ResponeRejectBundle reject;
        reject.Title = std::string(c.length, 'x');
        EXPECT_TRUE(StartsWith(After(Encode(reject), "Title"), Hex(c.header))) << c.length;
    }
    // Arrays have no form with a one-byte length, so 15 is 9F and 16 goes straight to DC 00 10.
    // The longest case also shows that 65536 elements pass the default array limit when read back.
    for (const Case& c :
         {Case{0, "90"}, Case{15, "9F"}, Case{16, "DC 00 10"}, Case{65536, "DD 00 01 00 00"}}) {
        RequestResultBundle result;
        result.Star = std::vector<bool>(c.length, true);
        const Bytes after = After(Encode(result), "Star");
        // An empty array has no element behind its header, so true (C3) is expected only for the
        // other lengths.
        EXPECT_TRUE(StartsWith(after, Hex(c.header) + (c.length ? Hex("C3") : Bytes{}))) << c.length;
        const auto back = Decode<RequestResultBundle>(Encode(result));
        ASSERT_TRUE(back && back->Star);
        EXPECT_EQ(back->Star->size(), c.length);
    }
}

TEST(RecordEncoding, NullAndEmptyTravelDifferently) {
    ResponePetsListBundle pets;
    pets.List = std::vector<std::optional<Pet>>{std::nullopt, Pet{}};
    pets.Token.reset();
    const Bytes bytes = Encode(pets);
    // 92 opens a list of two, C0 is the null pet, and DE 00 1B starts the map of 27 members of the
    // second.
    EXPECT_TRUE(StartsWith(After(bytes, "List"), Hex("92 C0 DE 00 1B")));
    auto back = Decode<ResponePetsListBundle>(bytes);
    ASSERT_TRUE(back && back->List);
    ASSERT_EQ(back->List->size(), 2u);
    EXPECT_FALSE((*back->List)[0].has_value());
    ASSERT_TRUE((*back->List)[1].has_value());
    EXPECT_EQ((*back->List)[1]->Token, std::string());  // every pet carries its own token
    EXPECT_FALSE(back->Token.has_value());

    RequestEditTeamBundle team;
    // A list that was never set is nil (C0) and an empty one is an array of length zero (90).
    // Reading them back has to keep the difference.
    EXPECT_TRUE(StartsWith(After(Encode(team), "Team"), Hex("C0")));
    EXPECT_FALSE(Decode<RequestEditTeamBundle>(Encode(team))->Team.has_value());
    team.Team = std::vector<Array<int32_t>>{};
    EXPECT_TRUE(StartsWith(After(Encode(team), "Team"), Hex("90")));
    auto empty = Decode<RequestEditTeamBundle>(Encode(team));
    ASSERT_TRUE(empty->Team.has_value());
    EXPECT_TRUE(empty->Team->empty());
    // Null and filled rows can be mixed: 92 for two rows, 92 01 FF for the row 1, -1, and C0 for
    // the null row.
    team.Team = std::vector<Array<int32_t>>{std::vector<int32_t>{1, -1}, std::nullopt};
    EXPECT_TRUE(StartsWith(After(Encode(team), "Team"), Hex("92 92 01 FF C0")));

    // A null record at the top is nil and reads back as none.
    std::optional<Level> none = Level{};
    EXPECT_TRUE(MessagePackSerializer::Deserialize(Hex("C0"), none));
    EXPECT_FALSE(none.has_value());
}

// The writer picks the shortest timestamp that holds the value: 4 bytes for whole seconds, 8 bytes
// once there is a fraction, and 12 bytes when the seconds need more than 34 bits.
TEST(RecordEncoding, DateForms) {
    DateTime five;
    ASSERT_TRUE(DateTime::FromUtc(1970, 1, 1, 0, 0, 5, five));
    Role role;
    role.LastLoginTime = five;
    EXPECT_TRUE(StartsWith(After(Encode(role), "LastLoginTime"), Hex("D6 FF 00 00 00 05")));

    // A tick is 100 ns, so 5,000,000 ticks make half a second.
    role.LastLoginTime = DateTime(five.Ticks() + 5'000'000, DateTime::Kind::Utc);  // +0.5 s
    // nanoseconds 500000000 << 34 | 5
    EXPECT_TRUE(StartsWith(After(Encode(role), "LastLoginTime"), Hex("D7 FF 77 35 94 00 00 00 00 05")));

    DateTime late;  // 2^34 seconds after 1970 is past the 8-byte form
    ASSERT_TRUE(DateTime::FromUtc(2514, 6, 1, 0, 0, 0, late));
    role.LastLoginTime = late;
    EXPECT_TRUE(StartsWith(After(Encode(role), "LastLoginTime"), Hex("C7 0C FF 00 00 00 00")));
    EXPECT_EQ(Decode<Role>(Encode(role))->LastLoginTime, late);

    // The wire form has no room for the kind of a time. A local time is converted to UTC when
    // written and comes back as UTC, so it is compared with its converted value.
    const DateTime local = DateTime::Now();
    role.LastLoginTime = local;
    const auto back = Decode<Role>(Encode(role));
    EXPECT_EQ(back->LastLoginTime.GetKind(), DateTime::Kind::Utc);
    EXPECT_EQ(back->LastLoginTime, local.ToUniversalTime());
}

TEST(RecordEncoding, SkillDescriptionLeavesOutItsPicture) {
    Quorvale::interface_skill skill;
    skill.icon = "picture";
    skill.iconName = "fire";
    skill.Name = "Blaze";
    skill.Type = Quorvale::SkillType::Initiative;
    skill.Attack = 1.0f;
    skill.powerCost = 2.0f;
    // 86 announces six members although the record has seven: icon is neither written nor counted,
    // and it reads back as empty text.
    const Bytes bytes = Encode(skill);
    EXPECT_EQ(ToHex(bytes),
              ToHex(Hex("86") + Str("iconName") + Str("fire") + Str("Name") + Str("Blaze") + Str("Type") +
                    Hex("02") + Str("Attack") + Hex("CA 3F 80 00 00") + Str("AnimDurtion") +
                    Hex("CA 00 00 00 00") + Str("PowerCost") + Hex("CA 40 00 00 00")));
    const auto back = Decode<Quorvale::interface_skill>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->icon, "");
    EXPECT_EQ(back->Type, Quorvale::SkillType::Initiative);
    EXPECT_EQ(back->powerCost, 2.0f);

    // The kind reads any int32; a non-null text reads nil as empty.
    auto odd = Decode<Quorvale::interface_skill>(Hex("82") + Str("Type") + Hex("D2 FF FF FF 9C") +
                                                 Str("Name") + Hex("C0"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(static_cast<int32_t>(odd->Type), -100);
    EXPECT_EQ(odd->Name, "");
    // The float is exactly 1.0 and is still refused, because an integer member does not accept
    // float forms even for whole values.
    EXPECT_TRUE(Fails<Quorvale::interface_skill>(Hex("81") + Str("Type") + Hex("CA 3F 80 00 00"),
                                                 "expected an integer"));
}

// A member whose key is absent ends up as zero or null, whatever a newly constructed record holds.
// The token shows the difference: it is empty in a new bundle but null here.
TEST(RecordDecoding, MissingKeysReadAsZeroNotAsConstructorValues) {
    const Bytes bytes =
        Hex("83") + Str("UUID") + Hex("07") + Str("NDur") + Hex("02") + Str("Time") + kZeroDate;
    const auto equip = Decode<Equip>(bytes);
    ASSERT_TRUE(equip);
    EXPECT_EQ(equip->UUID, 7);
    EXPECT_EQ(equip->NDur, 2);
    EXPECT_EQ(equip->Durability, 0);
    EXPECT_EQ(equip->Rare, 0);
    EXPECT_EQ(equip->GainTime, DateTime());
    EXPECT_FALSE(equip->Mods.has_value());
    EXPECT_FALSE(equip->ItemType.has_value());

    const auto version = Decode<ResponeVersionBundle>(Hex("81") + Str("Timeout") + Hex("0A"));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->Timeout, 10);
    EXPECT_FALSE(version->Token.has_value());
}

TEST(RecordDecoding, KeysInAnyOrderLastOneWinsUnknownSkipped) {
    Level expected;
    expected.level = 9;
    expected.needExp = 1000;
    // Six entries: Exp 1, a nested map, a nil key with an array, Level 9, Exp 1000 and an
    // extension. The nested map has a "Level" key of its own with binary data, so the result is
    // right only if unknown values are skipped whole, at any depth. The second Exp replaces the
    // first.
    const Bytes shuffled = Hex("86") + Str("Exp") + Hex("01") + Str("Nested") + Hex("82") + Str("a") +
                           Hex("93 01 02 81 A1 62 C0") + Str("Level") + Hex("C4 02 AB CD") + Hex("C0") +
                           Hex("92 01 02") +  // a nil key counts as the empty key
                           Str("Level") + Hex("09") + Str("Exp") + Hex("CD 03 E8") + Str("Bin") +
                           Hex("D7 05 00 00 00 00 00 00 00 00");
    const auto level = Decode<Level>(shuffled);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->level, 9);
    EXPECT_EQ(level->needExp, 1000);
}

TEST(RecordDecoding, NumberFormsAcceptedAndRefused) {
    // A float member takes any integer form, and float 64 narrowed.
    auto prop = Decode<Prop>(Hex("81") + Str("Durability") + Hex("03"));
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->Durability, 3.0f);
    prop = Decode<Prop>(Hex("81") + Str("Durability") + Hex("CB 3F F8 00 00 00 00 00 00"));
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->Durability, 1.5f);
    prop = Decode<Prop>(Hex("81") + Str("Durability") + Hex("CB 7F EF FF FF FF FF FF FF"));  // beyond float
    ASSERT_TRUE(prop);
    EXPECT_TRUE(std::isinf(prop->Durability));
    // A larger integer form than needed is fine when the value fits.
    auto move = Decode<ItemMove>(Hex("81") + Str("Count") + Hex("D3 FF FF FF FF FF FF FF FE"));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->Count, -2);

    EXPECT_TRUE(Fails<ItemMove>(Hex("81") + Str("UUID") + Hex("CA 40 40 00 00"), "expected an integer"));
    EXPECT_TRUE(
        Fails<ItemMove>(Hex("81") + Str("Count") + Hex("CD 9C 40"), "does not fit"));  // 40000 in int16
    // 80 00 00 00 unsigned is 2147483648, one more than an int32 can hold. It has to be refused
    // and must not wrap to a negative number.
    EXPECT_TRUE(Fails<ItemMove>(Hex("81") + Str("UUID") + Hex("CE 80 00 00 00"), "does not fit"));
    EXPECT_TRUE(
        Fails<ResponeRejectBundle>(Hex("81") + Str("Code") + Hex("FF"), "does not fit"));  // -1 in uint16
    // Nil is accepted where a member can be empty, such as text or a list, but a plain integer has
    // no null to take.
    EXPECT_TRUE(Fails<ItemMove>(Hex("81") + Str("UUID") + Hex("C0"), "expected an integer"));
    EXPECT_TRUE(Fails<ResponeRejectBundle>(Hex("81") + Str("Title") + Hex("05"), "expected a string"));
    EXPECT_TRUE(Fails<RequestResultBundle>(Hex("81") + Str("Star") + Hex("91 01"), "expected a bool"));
    EXPECT_TRUE(Fails<Level>(Hex("92 01 02"), "expected a map"));
    EXPECT_TRUE(Fails<Level>(Hex("81 05 01"), "expected a string"));  // a key must be a string or nil
}

TEST(RecordDecoding, DateFormsAcceptedAndRefused) {
    const auto decode = [](const char* hex) { return Decode<Crop>(Hex("81") + Str("Start") + Hex(hex)); };
    DateTime five;
    ASSERT_TRUE(DateTime::FromUtc(1970, 1, 1, 0, 0, 5, five));
    ASSERT_TRUE(decode("D6 FF 00 00 00 05"));
    EXPECT_EQ(decode("D6 FF 00 00 00 05")->Start, five);
    EXPECT_EQ(decode("C7 04 FF 00 00 00 05")->Start, five);  // ext 8 of 4 bytes is still a timestamp
    // 00 00 00 64 is 100 nanoseconds, exactly one tick.
    EXPECT_EQ(decode("C7 0C FF 00 00 00 64 00 00 00 00 00 00 00 05")->Start.Ticks(), five.Ticks() + 1);

    EXPECT_TRUE(Fails<Crop>(Hex("81") + Str("Start") + Hex("D6 01 00 00 00 05"), "not a timestamp"));
    EXPECT_TRUE(Fails<Crop>(Hex("81") + Str("Start") + Hex("C7 05 FF 00 00 00 00 05"), "4, 8 or 12"));
    // 3B 9A CA 00 is 1,000,000,000 nanoseconds, one past the largest fraction of a second.
    EXPECT_TRUE(Fails<Crop>(Hex("81") + Str("Start") + Hex("C7 0C FF 3B 9A CA 00 00 00 00 00 00 00 00 00"),
                            "nanoseconds"));
    // FF 00 00 00 00 is about 1.1 trillion seconds, more than 34,000 years after 1970 and beyond
    // what a DateTime can hold.
    EXPECT_TRUE(Fails<Crop>(Hex("81") + Str("Start") + Hex("C7 0C FF 00 00 00 00 00 00 00 FF 00 00 00 00"),
                            "years 1 to 9999"));
    EXPECT_TRUE(Fails<Crop>(Hex("81") + Str("Start") + Hex("CE 00 00 00 05"), "expected a timestamp"));
}

// A deciphered body keeps its enciphered length with zeros at the end, so the decoder has to stop
// after the first complete value and must not treat the rest as an error.
TEST(RecordDecoding, TrailingBytesAfterTheRecordAreNotRead) {
    Level level;
    level.level = 3;
    Bytes bytes = Encode(level);
    bytes.resize(bytes.size() + 9, 0);
    ASSERT_TRUE(Decode<Level>(bytes));
    EXPECT_EQ(Decode<Level>(bytes)->level, 3);
    bytes.push_back(0xC1);  // not even valid MessagePack
    EXPECT_TRUE(Decode<Level>(bytes));
}

// A hostile peer: counts and lengths that the data cannot back, and nesting without end.
TEST(RecordDecodingLimits, CountsBeyondTheDataFailBeforeAllocating) {
    // The count is compared with the limit first and then with the bytes that are left. FF FF FF
    // FF fails the first check; the next line's 16 entries are within the limit but have only 4
    // bytes behind them.
    EXPECT_TRUE(Fails<Level>(Hex("DF FF FF FF FF"), "map exceeds its limit"));
    EXPECT_TRUE(Fails<Level>(Hex("DE 00 10") + Str("Exp"), "more entries than bytes"));
    EXPECT_TRUE(Fails<RequestEditTeamBundle>(Hex("81") + Str("Team") + Hex("DD 00 00 FF FF 01"),
                                             "more entries than bytes"));
    EXPECT_TRUE(Fails<RequestEditTeamBundle>(Hex("81") + Str("Team") + Hex("DD FF FF FF FF"),
                                             "array exceeds its limit"));
    EXPECT_TRUE(Fails<ResponeRejectBundle>(Hex("81") + Str("Title") + Hex("DB FF FF FF FF 41"),
                                           "string exceeds its limit"));
    EXPECT_TRUE(Fails<ResponeRejectBundle>(Hex("81") + Str("Title") + Hex("DA 01 00 41"), "data end"));
    // "Junk" is no member of the record, so these lines show that values which are merely skipped
    // obey the same limits as those that are kept.
    EXPECT_TRUE(Fails<Level>(Hex("81") + Str("Junk") + Hex("C6 7F FF FF FF 00"), "binary exceeds its limit"));
    EXPECT_TRUE(
        Fails<Level>(Hex("81") + Str("Junk") + Hex("C9 7F FF FF FF 05"), "extension exceeds its limit"));
    EXPECT_TRUE(Fails<Level>(Hex("81") + Str("Junk") + Hex("C1"), "invalid"));
}

TEST(RecordDecodingLimits, NestingIsBounded) {
    Bytes deep = Hex("81") + Str("Junk");
    // Each 91 is an array of one element holding the next, so 100,000 levels cost just one byte
    // each. They sit under an unknown key, which means that skipping has to count depth as well.
    for (int i = 0; i < 100000; ++i) deep.push_back(0x91);
    deep.push_back(0x01);
    EXPECT_TRUE(Fails<Level>(deep, "nesting limit"));

    // The deepest message of the protocol (stage, waves, monsters) is well inside the limit.
    ResponeStageBundle stage;
    stage.Wave = std::vector<std::optional<Wave>>{Wave{}};
    (*stage.Wave)[0]->monsters = std::vector<std::optional<Monster>>{Monster{}};
    EXPECT_TRUE(Decode<ResponeStageBundle>(Encode(stage)));

    MessagePackReader::Limits tight;
    // Stage map, wave list, wave map, monster list and monster map make five containers inside
    // each other, one more than allowed here.
    tight.maxDepth = 4;
    std::optional<ResponeStageBundle> out;
    std::string error;
    EXPECT_FALSE(MessagePackSerializer::Deserialize(Encode(stage), out, tight, &error));
    EXPECT_NE(error.find("nesting limit"), std::string::npos) << error;
}

TEST(RecordDecodingLimits, LimitsAreSettings) {
    MessagePackReader::Limits tight;
    tight.maxArrayLength = 4;
    // The string limit applies to keys too, so a smaller value would reject the record before its
    // token is reached.
    tight.maxStringLength = 7;  // the longest key here is "Chapter"
    RequestResultBundle result;
    result.Star = std::vector<bool>(5, false);
    std::optional<RequestResultBundle> out;
    std::string error;
    EXPECT_FALSE(MessagePackSerializer::Deserialize(Encode(result), out, tight, &error));
    EXPECT_NE(error.find("array exceeds"), std::string::npos) << error;
    // Exactly four elements pass, so the limit itself is still allowed; the 8-character token
    // below is one over its limit of 7.
    result.Star->resize(4);
    EXPECT_TRUE(MessagePackSerializer::Deserialize(Encode(result), out, tight, &error)) << error;
    result.Token = "12345678";
    EXPECT_FALSE(MessagePackSerializer::Deserialize(Encode(result), out, tight, &error));
    EXPECT_NE(error.find("string exceeds"), std::string::npos) << error;
}

// Cuts the encoding at each length from zero to one byte short. No prefix may pass as a complete
// record, and none may leave a partly filled one in the output.
TEST(RecordDecodingLimits, EveryTruncationFailsCleanly) {
    RequestLoginBundle login;
    login.Mail = "player@example.invalid";
    login.time = DateTime::Now();
    const Bytes whole = Encode(login);
    for (std::size_t n = 0; n < whole.size(); ++n) {
        EXPECT_TRUE(
            Fails<RequestLoginBundle>(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n))))
            << n;
    }
    EXPECT_TRUE(Decode<RequestLoginBundle>(whole));
}

// One frame's worth of one-byte elements, each of which becomes a whole record in memory.
TEST(RecordDecodingLimits, DecodedSizeHasABudget) {
    constexpr std::size_t kElements = 65000;  // with its headers, still inside one frame body
    const auto list = [&](uint8_t element) {
        // DC FD E8 is an array header for 65000 elements and has to be changed together with
        // kElements.
        Bytes body = Hex("81") + Str("List") + Hex("DC FD E8");
        body.insert(body.end(), kElements, element);
        return body;
    };
    struct Case {
        const char* name;
        Bytes body;
    };
    const Case cases[] = {
        {"null pets", list(0xC0)},
        {"empty pets", list(0x80)},
    };
    for (const auto& c : cases) {
        // 65,519 bytes is the longest plain body that a frame can carry, so a peer could really
        // send these lists. Their element count is in order; only the size of the decoded records
        // stops them.
        ASSERT_LE(c.body.size(), 65519u) << c.name;
        EXPECT_TRUE(Fails<ResponePetsListBundle>(c.body, "memory budget")) << c.name;
    }

    // A frame full of real pets is well inside it.
    ResponePetsListBundle full;
    full.List.emplace();
    Bytes body;
    // Adds pets until the encoding reaches 65,000 bytes. The list is encoded again on each round,
    // because the size of a pet depends on its values.
    for (int i = 0; body.size() < 65000; ++i) {
        Pet pet;
        pet.UUID = 500000 + i;
        pet.Equip = std::vector<int32_t>{7000 + i, -1, -1};
        pet.Token = "d5c1f0e2a4b3c6d7e8f90a1b2c3d4e5f";
        pet.HP = 10.5f;
        full.List->push_back(pet);
        body = Encode(full);
    }
    std::string error;
    const auto decoded = Decode<ResponePetsListBundle>(body, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->List->size(), full.List->size());

    // The budget is a setting like the other limits.
    MessagePackReader::Limits tight;
    tight.maxDecodedBytes = 1000;
    std::optional<ResponePetsListBundle> out;
    EXPECT_FALSE(MessagePackSerializer::Deserialize(body, out, tight, &error));
    EXPECT_NE(error.find("memory budget"), std::string::npos) << error;
}
