/*
 * Pins down the record types and the formatter table that serves them. A typed suite runs once per
 * formatter in AllRecordFormatters and walks the fields of that formatter's record, while the
 * plain tests fix constructor values, code numbers, member counts and table rows. The two meet in
 * GeneratedResolver, which is asked for a codec by record type and has to hand back the formatter
 * the list names. The last test checks the record comparer itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeindex>

#include "support/NetRecords.h"
#include "wire/codec/ArrayFormatter.h"
#include "wire/codec/GeneratedResolver.h"
#include "wire/codec/GeneratedResolverGetFormatterHelper.h"
#include "wire/codec/MessagePackSerializer.h"
#include "wire/records/Code.h"

using namespace Tanglow::Common;

namespace {

// Left undefined on purpose of use: a list that is not a std::tuple stops at compile time. The
// specialisation below unpacks the tuple into ::testing::Types, the form TYPED_TEST_SUITE takes.
template <class List>
struct AsTypes;
template <class... F>
struct AsTypes<std::tuple<F...>> {
    using type = ::testing::Types<F...>;
};

template <class F>
class EveryRecord : public ::testing::Test {};
TYPED_TEST_SUITE(EveryRecord, AsTypes<qvtest::AllRecordFormatters>::type);

// For times stamped by a constructor, which can't be known exactly. The kinds must match and the
// ticks may differ by less than ten seconds either way, so a gap of 9 seconds passes and one of
// exactly 10 fails.
bool Near(const DateTime& a, const DateTime& b) {
    return a.GetKind() == b.GetKind() && std::llabs(a.Ticks() - b.Ticks()) < 10 * DateTime::TicksPerSecond;
}

}  // namespace

TYPED_TEST(EveryRecord, KeysAreUniqueAndTheBaseMembersComeLast) {
    using F = TypeParam;
    using R = typename F::RecordType;
    std::vector<std::string> keys;
    qvtest::ForEachField<F>([&](const auto& field) { keys.emplace_back(field.key); });
    // The set drops repeats, so two fields sharing a key make it smaller than the list.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    for (const auto& k : keys) EXPECT_LE(k.size(), 13u) << k;
    // Also true when R is Bundle itself, whose two members are then the whole list.
    if constexpr (std::is_base_of_v<Bundle, R>) {
        // Has to be an ASSERT: with fewer than two keys, size() - 2 would wrap around as an
        // unsigned number and the next line would read out of bounds.
        ASSERT_GE(keys.size(), 2u);
        EXPECT_EQ(keys[keys.size() - 2], "Token");
        EXPECT_EQ(keys.back(), "Time");
    }
    // The type table serves each record, and asking again gives the same codec.
    const auto* codec = GeneratedResolver::Instance().GetFormatter<R>();
    ASSERT_NE(codec, nullptr);
    EXPECT_EQ(codec, GeneratedResolver::Instance().GetFormatter<R>());
    // A non-null codec could still be the wrong one; the cast proves that the resolver's choice is
    // the very formatter under test.
    EXPECT_NE(dynamic_cast<const F*>(codec), nullptr);
}

TEST(Records, ConstructorValues) {
    // Taken ahead of the records, so the stamps compared with it differ by no more than the time
    // the test has been running.
    const DateTime before = DateTime::Now();
    Equip equip;
    EXPECT_EQ(equip.Durability, 1);
    EXPECT_EQ(equip.NDur, 1);
    EXPECT_EQ(equip.Rare, 1);
    EXPECT_EQ(equip.ItemType, std::string());
    EXPECT_TRUE(Near(equip.GainTime, before));
    EXPECT_TRUE(Near(equip.EditTime, before));
    // An ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(equip.Mods.has_value());
    EXPECT_EQ(*equip.Mods, std::vector<float>(26, 0.0f));
    // Tests presence, not value: one of these optionals holding even an empty value would fail the
    // line.
    EXPECT_FALSE(equip.Affix || equip.SubType || equip.Embed || equip.MainType);

    Prop prop;
    EXPECT_EQ(prop.Durability, 1.0f);
    EXPECT_EQ(prop.ItemType, std::string());

    EXPECT_EQ(Day{}.ItemID, -1);
    EXPECT_EQ(RequestUseMosaic{}.UUID, -1);
    EXPECT_EQ(RequestUseMosaic{}.ItemID, -1);
    EXPECT_EQ(RequestSellItemsBundle{}.Action, 15);
    EXPECT_TRUE(Near(ResponeUserBundle{}.RegTime, before));

    ResponeRejectBundle reject;
    EXPECT_EQ(reject.Token, std::string());
    EXPECT_EQ(reject.time, DateTime());
    EXPECT_FALSE(reject.Title || reject.Memo || reject.Level || reject.Error);
    EXPECT_FALSE(Role{}.Name.has_value());
    EXPECT_EQ(Pet{}.Token, std::string());

    ResponeResultBundle result;
    result.Coin = 5;  // inherited from the bag-edit reply
    result.Exp = 7;
    // Reads Coin through the base type. Were Coin declared again in the derived record, the 5
    // would sit in that second member and the base would still show its own value.
    EXPECT_EQ(static_cast<ResponeBagEditBundle&>(result).Coin, 5);
}

TEST(Records, Codes) {
    // Checked while compiling. Two bytes are just enough for DecodeFail, whose 65535 is the
    // largest uint16_t.
    static_assert(sizeof(Code) == 2);
    EXPECT_EQ(static_cast<uint16_t>(Code::DecodeFail), 65535);
    EXPECT_EQ(static_cast<uint16_t>(Code::ResponeNPCIntro), 303);
    EXPECT_EQ(static_cast<uint16_t>(Code::RequestNPCIntro), 302);
    EXPECT_EQ(static_cast<uint16_t>(Code::RequestReConnection), 1002);
    EXPECT_EQ(static_cast<uint16_t>(Code::ResponeVersion), 1000);
    EXPECT_EQ(static_cast<uint16_t>(Code::ResponeError), 1025);
    EXPECT_EQ(static_cast<uint16_t>(Code::RequestUpdateFarm), 56);
}

TEST(Records, MemberCounts) {
    EXPECT_EQ(BundleFormatter::Count(), 2u);
    EXPECT_EQ(LevelFormatter::Count(), 2u);
    EXPECT_EQ(ResponeTokenBundleFormatter::Count(), 2u);
    EXPECT_EQ(::RequestReConnectionBundleFormatter::Count(), 2u);
    EXPECT_EQ(PetFormatter::Count(), 27u);
    EXPECT_EQ(ResponeResultBundleFormatter::Count(), 6u);
    std::vector<std::string> keys;
    qvtest::ForEachField<ResponeResultBundleFormatter>([&](const auto& f) { keys.emplace_back(f.key); });
    // Fixes the order as well as the names: Exp, the record's own, precedes the inherited Coin,
    // and Token and Time close the list. The six keys agree with Count() above.
    EXPECT_EQ(keys, (std::vector<std::string>{"Exp", "Coin", "Props", "Equip", "Token", "Time"}));
}

TEST(TypeTable, RowsAndNoneAnswers) {
    const auto& lookup = GeneratedResolverGetFormatterHelper::lookup();
    EXPECT_EQ(lookup.size(), 75u);
    // The index numbers are written out so that a shifted row shows up here, even when the number
    // of rows stays the same.
    EXPECT_EQ(lookup.at(typeid(std::vector<std::optional<Crop>>)), 0);
    EXPECT_EQ(lookup.at(typeid(std::vector<Array<int32_t>>)), 12);
    EXPECT_EQ(lookup.at(typeid(Quorvale::SkillType)), 13);
    EXPECT_EQ(lookup.at(typeid(Quorvale::interface_skill)), 14);
    EXPECT_EQ(lookup.at(typeid(::RequestReConnectionBundle)), 15);
    EXPECT_EQ(lookup.at(typeid(Bundle)), 17);
    EXPECT_EQ(lookup.at(typeid(RequestChooseRoleBundle)), 29);
    EXPECT_EQ(lookup.at(typeid(RequestUseMosaic)), 53);
    EXPECT_EQ(lookup.at(typeid(ResponeBagBundle)), 54);
    EXPECT_EQ(lookup.at(typeid(ResponeVersionBundle)), 72);
    EXPECT_EQ(lookup.at(typeid(Wave)), 74);
    std::set<int> rows;
    for (const auto& [type, index] : lookup) rows.insert(index);
    // Two types sharing an index would leave fewer distinct numbers than rows.
    EXPECT_EQ(rows.size(), lookup.size());

    // No row for ItemEdits[], strings or numbers: the table answers none, and so does the resolver.
    EXPECT_EQ(
        GeneratedResolverGetFormatterHelper::GetFormatter(typeid(std::vector<std::optional<ItemEdits>>)),
        nullptr);
    EXPECT_EQ(GeneratedResolver::Instance().GetFormatter<std::vector<std::optional<ItemEdits>>>(), nullptr);
    EXPECT_EQ(GeneratedResolver::Instance().GetFormatter<std::string>(), nullptr);
    // Starts with two bytes so that the empty() check below means something: a failed Serialize
    // must clear the buffer, not merely leave it alone.
    std::vector<uint8_t> out{1, 2};
    std::string error;
    EXPECT_FALSE(Tanglow::Net::MessagePackSerializer::Serialize(std::string("x"), out, &error));
    EXPECT_NE(error.find("not registered"), std::string::npos);
    EXPECT_TRUE(out.empty());

    // Each request for a table type makes a new codec; the resolver keeps one.
    auto a = GeneratedResolverGetFormatterHelper::GetFormatter(typeid(Level));
    auto b = GeneratedResolverGetFormatterHelper::GetFormatter(typeid(Level));
    // Without this, one null and one real codec would also count as different in the next check.
    // Both are still alive when compared, so unequal addresses do mean two objects.
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(dynamic_cast<const Tanglow::Net::ArrayFormatter<std::optional<Wave>>*>(
                  GeneratedResolver::Instance().GetFormatter<std::vector<std::optional<Wave>>>()),
              nullptr);
}

// The round-trip tests are only as strong as this comparison.
TEST(Records, ComparerSeesADifferenceDeepInside) {
    // A fixed seed gives the same record on every run.
    qvtest::RecordRandomizer random(3);
    ResponeStageBundle stage = random.Make<ResponeStageBundle>();
    // Puts in one known wave with one known monster, so the path down to Combat exists whatever
    // the random fill produced.
    stage.Wave = std::vector<std::optional<Wave>>{Wave{}};
    (*stage.Wave)[0]->monsters = std::vector<std::optional<Monster>>{Monster{}};
    ResponeStageBundle other = stage;
    // The baseline: if the untouched copy did not compare equal, the two failures expected below
    // would prove nothing.
    EXPECT_TRUE(qvtest::RecordComparer::Equal(stage, other));
    (*(*other.Wave)[0]->monsters)[0]->Combat = -0.0f;  // equal as a number, not as bits
    EXPECT_FALSE(qvtest::RecordComparer::Equal(stage, other));
    // Undoes the Combat change, leaving the time as the sole difference in the last check.
    other = stage;
    // One tick is the smallest step a DateTime can differ by; the kind is carried over so that it
    // plays no part.
    other.time = DateTime(stage.time.Ticks() + 1, stage.time.GetKind());
    EXPECT_FALSE(qvtest::RecordComparer::Equal(stage, other));
}
