/*
 * Fills the store from TCP reply records built in memory and checks the copied fields, the limits
 * and the logged failures. The builders at the top make well-formed replies, which the tests send
 * as they are or damage in one place. StartWithRole sets up the current account and role, and the
 * tests then hold references into that live data. Most tests send several replies to the same role
 * without a reset, so later checks rely on values left by earlier steps and the order of the calls
 * matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "PlayerExpectations.h"
#include "TablesFixture.h"
#include "data/store/RecordConversion.h"

using namespace Quorvale;
using engine::LogLevel;
namespace Common = Tanglow::Common;

namespace {

// Uses EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
// used in a function that returns one.
Common::DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    Common::DateTime out;
    EXPECT_TRUE(Common::DateTime::FromUtc(y, mo, d, h, mi, s, out));
    return out;
}

// The same wall-clock fields, of kind Local.
Common::DateTime Local(int y, int mo, int d, int h, int mi, int s) {
    // Carries the ticks over without shifting them and changes only the kind, so the expected
    // fields do not depend on the zone of the machine running the test.
    return Common::DateTime(Utc(y, mo, d, h, mi, s).Ticks(), Common::DateTime::Kind::Local);
}

// Runs the test body in a fixed zone three hours east of UTC.
class ZoneGuard {
public:
    // TZ belongs to the whole process, so the old value is kept for the destructor to put back.
    ZoneGuard() {
        // Copies the text, because the pointer from getenv may no longer be valid after setenv.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // POSIX counts the offset westward, so -3 means three hours ahead of UTC.
        setenv("TZ", "XST-3", 1);
        // Makes the C library read TZ again; the destructor needs the same call after restoring
        // it.
        tzset();
    }
    // Runs even when a fatal assertion leaves the test early, so later tests do not inherit the
    // changed zone.
    ~ZoneGuard() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, which is different from being set to an empty text and
    // decides between unsetenv and setenv.
    std::optional<std::string> saved_;
};

// A valid role as long as rid is a known look: the tests expect 3 to give WG and 5 to give AG, and
// -1 and 6 to be refused.
Common::Role MakeRole(int32_t roleID, int32_t rid) {
    Common::Role role;
    role.RoleID = roleID;
    role.RID = rid;
    role.Name = "role" + std::to_string(roleID);
    role.Level = 7;
    role.Fatigue = 30;
    role.Wallet = 1.5f;
    role.Coin = 100;
    role.GoldCoin = 9;
    // The last seconds of a leap day, so that a shift of even a few seconds or a wrong calendar
    // rule would change the date.
    role.LastLoginTime = Local(2024, 2, 29, 23, 59, 58);
    return role;
}

// The elements are optional, so a caller can pass nullopt to put a hole in the list.
Common::ResponeRolesBundle RolesReply(const std::vector<std::optional<Common::Role>>& roles) {
    Common::ResponeRolesBundle reply;
    reply.Table = roles;
    return reply;
}

// The five fractions all differ, so swapping two of the rates in the conversion would fail the
// field checks. They are also exact in binary.
Common::Pet MakePet(int32_t uuid, int32_t petID) {
    Common::Pet pet;
    pet.UUID = uuid;
    pet.PetID = petID;
    pet.Level = 4;
    pet.Lineage = 2;
    pet.BodyType = 3;
    pet.Rare = 1;
    pet.Personality = 5;
    pet.AttrType = 2;
    pet.Equip = std::vector<int32_t>{11, 12};
    pet.HP = 120;
    pet.Atk = 21;
    pet.Speed = 13;
    pet.C = 0.25f;
    pet.UnC = 0.5f;
    pet.CDamage = 1.5f;
    pet.Block = 0.125f;
    pet.Agility = 0.75f;
    return pet;
}

// UUIDs count up from 500 in list order, so PetsReply(3) holds 500, 501 and 502 and a slot's UUID
// tells which pet landed there.
Common::ResponePetsListBundle PetsReply(int count, int32_t petID = 101) {
    Common::ResponePetsListBundle reply;
    // Creates the list even for a count of 0; without it the reply would carry a null array, which
    // the filler refuses.
    reply.List.emplace();
    for (int i = 0; i < count; ++i) reply.List->push_back(MakePet(500 + i, petID));
    return reply;
}

// Each pair is a plot index and an item ID. Status 4 is expected to become FarmFiedState::Satisfy.
Common::ResponeFarmBundle FarmReply(const std::vector<std::pair<int16_t, int32_t>>& crops) {
    Common::ResponeFarmBundle reply;
    reply.List.emplace();
    for (auto [index, item] : crops) {
        Common::Crop crop;
        crop.Index = index;
        crop.ItemID = item;
        crop.Status = 4;
        reply.List->push_back(crop);
    }
    return reply;
}

// An inner nullopt is an absent team, which is refused, while an inner empty vector is a valid
// team without pets.
Common::ResponeEditTeamBundle TeamReply(std::vector<std::optional<std::vector<int32_t>>> teams) {
    Common::ResponeEditTeamBundle reply;
    reply.Team = std::move(teams);
    return reply;
}

}  // namespace

class StoreTcpTest : public TablesFixture {};

// An absent reply and an absent account both make the setter return false. A null text inside a
// valid reply is accepted and becomes an empty string.
TEST_F(StoreTcpTest, UserReplyFillsTheAccount) {
    EXPECT_FALSE(Infoinspector::SetCurrentUserInfo(Common::ResponeUserBundle{}));  // no account yet
    StartWithRole();
    EXPECT_FALSE(Infoinspector::SetCurrentUserInfo(std::optional<Common::ResponeUserBundle>{}));

    Common::ResponeUserBundle reply;
    reply.UserID = 4242;
    reply.Wallet = 2.5f;
    reply.Referral = std::nullopt;
    reply.TName = "tamer";
    reply.RegTime = Local(2023, 12, 31, 8, 9, 10);
    ASSERT_TRUE(Infoinspector::SetCurrentUserInfo(reply));
    const auto& user = *Infoinspector::GetCurrentUserInfo();
    EXPECT_EQ(user.accountID, "tamer");
    EXPECT_EQ(user.UUID, 4242);
    EXPECT_EQ(user.Referral, "");
    EXPECT_FLOAT_EQ(user.Wallet, 2.5f);
    EXPECT_EQ(user.RegTime, (engine::DateTime{2023, 12, 31, 8, 9, 10}));
}

TEST_F(StoreTcpTest, DatesBecomeLocalWallClockFields) {
    ZoneGuard zone;
    // 22:07:08 UTC plus three hours is 01:07:08 on the next day, so the day has to carry over as
    // well as the hour.
    EXPECT_EQ(RecordConversion::ToLocal(Utc(2024, 3, 5, 22, 7, 8)), (engine::DateTime{2024, 3, 6, 1, 7, 8}));
    // A date of kind Local is already wall-clock time and must not be shifted again.
    EXPECT_EQ(RecordConversion::ToLocal(Local(2024, 3, 5, 22, 7, 8)),
              (engine::DateTime{2024, 3, 5, 22, 7, 8}));
    EXPECT_EQ(RecordConversion::ToText(Local(2024, 3, 5, 2, 7, 8)), "2024/03/05 02:07:08");
    // The zero date and ticks outside the calendar stay inside it.
    EXPECT_EQ(RecordConversion::ToText(Common::DateTime{}), "0001/01/01 00:00:00");
    // Negative ticks lie before year 1 and INT64_MAX lies far past year 9999, so the conversion
    // has to clamp to the nearest end.
    EXPECT_EQ(RecordConversion::ToLocal(Common::DateTime(-5, Common::DateTime::Kind::Utc)).year, 1);
    EXPECT_EQ(RecordConversion::ToLocal(Common::DateTime(INT64_MAX, Common::DateTime::Kind::Utc)).year, 9999);
}

TEST_F(StoreTcpTest, RoleReplyFillsTheSlotsThroughTheRoleListFiller) {
    StartWithRole();
    auto& slots = Infoinspector::CurrentUserInfo->playerList;
    // The reply holds two roles, so slot 2 lies past its end and must keep this name.
    slots[2]->Name = "kept";
    auto role = MakeRole(31, 3);
    // A null name is stored as an empty string and does not make the role invalid.
    role.Name = std::nullopt;
    ASSERT_TRUE(Infoinspector::SetPlayerList(RolesReply({MakeRole(30, 5), role})));
    EXPECT_EQ(slots[0]->RoleID, 30);
    EXPECT_EQ(slots[0]->Name, "role30");
    EXPECT_EQ(slots[0]->ethnicity, Ethnicity::AG);
    EXPECT_EQ(slots[0]->Level, 7);
    EXPECT_EQ(slots[0]->Fatigue, 30);
    EXPECT_FLOAT_EQ(slots[0]->Wallet, 1.5f);
    EXPECT_EQ(slots[0]->Coin, 100);
    EXPECT_EQ(slots[0]->GoldCoin, 9);
    EXPECT_EQ(slots[0]->LastLoginTime, (engine::DateTime{2024, 2, 29, 23, 59, 58}));
    EXPECT_EQ(slots[1]->Name, "");
    EXPECT_EQ(slots[1]->ethnicity, Ethnicity::WG);
    EXPECT_EQ(slots[2]->Name, "kept");
}

// A hole is found before any slot is written, but a bad look or a ninth role is met while filling,
// so the roles ahead of it stay.
TEST_F(StoreTcpTest, RoleReplyRefusesMissingHolesBadLooksAndExtraRoles) {
    StartWithRole();
    auto& slots = Infoinspector::CurrentUserInfo->playerList;
    qvtest::LogCapture log;
    EXPECT_FALSE(Infoinspector::SetPlayerList(std::optional<Common::ResponeRolesBundle>{}));
    EXPECT_FALSE(Infoinspector::SetPlayerList(Common::ResponeRolesBundle{}));  // null role array

    // A hole anywhere leaves every slot as it was.
    EXPECT_FALSE(Infoinspector::SetPlayerList(RolesReply({MakeRole(40, 0), std::nullopt})));
    EXPECT_EQ(slots[0]->RoleID, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPlayerList Failed!: role 1 is empty"));

    // The values just outside the accepted looks on either side, and the most negative int32.
    for (int32_t rid : {-1, 6, INT32_MIN}) {
        // Drops the earlier messages, so that the error checked below must come from this reply.
        log.Clear();
        EXPECT_FALSE(Infoinspector::SetPlayerList(RolesReply({MakeRole(41, 1), MakeRole(42, rid)}))) << rid;
        EXPECT_EQ(slots[0]->RoleID, 41) << "roles before the bad one are applied";
        EXPECT_EQ(slots[1]->RoleID, -1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPlayerList Failed!: "));
    }

    std::vector<std::optional<Common::Role>> nine;
    // IDs run from 50 to 58. The first eight fill slots 0 to 7, so slot 7 holds 57, and the ninth
    // role has no slot and fails the call.
    for (int i = 0; i < 9; ++i) nine.push_back(MakeRole(50 + i, 0));
    log.Clear();
    EXPECT_FALSE(Infoinspector::SetPlayerList(RolesReply(nine)));
    EXPECT_EQ(slots[7]->RoleID, 57);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPlayerList Failed!: "));
}

TEST_F(StoreTcpTest, PlayerReplyCopiesItsFieldsAndIgnoresAnUnknownLook) {
    Common::ResponePlayerBundle reply;
    EXPECT_FALSE(Infoinspector::UpdateCurrentPlayerInfo(reply));  // no role
    StartWithRole();
    // Markers for two fields this reply does not carry; they must survive the update.
    Role().TotalExp = 77;
    Role().NextSec = 3;
    reply.UserID = 1;
    reply.RoleID = 2;
    reply.RID = 4;
    reply.Level = 3;
    reply.Name = "hero";
    reply.Coin = 400;
    reply.GoldCoin = 5;
    reply.BagSize = 60;
    reply.PetSize = 30;
    reply.FarmSize = 9;
    reply.Fatigue = 80;
    reply.Wallet = 0.5f;
    // Sent to show that this filler leaves formations alone: the first team must still hold four
    // empty places afterwards.
    reply.Team = std::vector<std::optional<std::vector<int32_t>>>{std::vector<int32_t>{1, 2, 3, 4}};
    reply.Exp = 1234;
    ASSERT_TRUE(Infoinspector::UpdateCurrentPlayerInfo(reply));
    const auto& p = Role();
    PlayerExpectations{.UserID = 1,
                       .RoleID = 2,
                       .ethnicity = Ethnicity::AB,
                       .Level = 3,
                       .Name = "hero",
                       .Coin = 400,
                       .GoldCoin = 5,
                       .Exp = 1234,
                       .backPackLimit = 60,
                       .petsPackLimit = 30,
                       .FarmLimit = 9,
                       .Fatigue = 80,
                       .Wallet = 0.5f}
        .Check(p);
    EXPECT_EQ(p.TotalExp, 77);  // not carried by this reply
    EXPECT_FLOAT_EQ(p.NextSec, 3);
    EXPECT_EQ(p.formations[0].Pets, (std::vector<int32_t>{-1, -1, -1, -1}));  // Team is not read

    qvtest::LogCapture log;
    // Here an unknown look only gives a warning. The call succeeds and the role keeps AB from the
    // reply before, whereas the role list filler refuses such a look. The null name still replaces
    // "hero" with an empty text.
    reply.RID = 99;
    reply.Name = std::nullopt;
    ASSERT_TRUE(Infoinspector::UpdateCurrentPlayerInfo(reply));
    EXPECT_EQ(p.ethnicity, Ethnicity::AB);
    EXPECT_EQ(p.Name, "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown look 99"));
}

TEST_F(StoreTcpTest, FarmReplyAppliesCropsUntilABadOne) {
    StartWithRole();
    auto& plots = Role().farmFields;  // four plots
    qvtest::LogCapture log;
    // Crops go to the plot they name, so the second one lands on plot 3. Item 5555 has no seed
    // information but is accepted: its ID is stored, seedInfo stays null and a message is logged.
    ASSERT_TRUE(Infoinspector::SetCurrentPlayerFarm(FarmReply({{0, 2001}, {3, 5555}})));
    EXPECT_EQ(plots[0]->seedItemID, 2001);
    EXPECT_EQ(plots[0]->farmfiedState, FarmFiedState::Satisfy);
    ASSERT_NE(plots[0]->seedInfo, nullptr);
    EXPECT_EQ(plots[0]->seedInfo->ID, 2001);
    EXPECT_EQ(plots[3]->seedItemID, 5555);
    EXPECT_EQ(plots[3]->seedInfo, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "未種植或沒有美術資源的道具索引: 5555"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UpdateFarmInfo"));
    EXPECT_FALSE(log.Contains("獲取的農田封包內容與本地有差異"));

    struct Case {
        const char* name;
        Common::ResponeFarmBundle reply;
    };
    // Starts with a valid crop on plot 1, like the other bad replies, so the loop can check one
    // plot for all of them.
    auto withHole = FarmReply({{1, 2001}});
    withHole.List->push_back(std::nullopt);
    std::vector<Case> bad = {
        {"plot past the end", FarmReply({{1, 2001}, {4, 2001}})},
        {"negative plot", FarmReply({{1, 2001}, {-1, 2001}})},
        {"not a seed", FarmReply({{1, 2001}, {2, 1101}})},
        {"empty crop", withHole},
        {"more crops than plots", FarmReply({{1, 2001}, {0, 2001}, {2, 2001}, {3, 2001}, {9, 2001}})},
    };
    for (const auto& c : bad) {
        log.Clear();
        // The role is shared by all cases, so plot 1 is cleared first; otherwise 2001 could be
        // left over from the previous reply.
        plots[1]->seedItemID = -1;
        EXPECT_FALSE(Infoinspector::SetCurrentPlayerFarm(c.reply)) << c.name;
        EXPECT_EQ(plots[1]->seedItemID, 2001) << c.name << ": crops before the bad one are applied";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SetCurrentPlayerFarm Failed!: ")) << c.name;
        EXPECT_FALSE(log.Contains("UpdateFarmInfo")) << c.name;
    }
    // The log is cleared at the start of each pass, so this sees only the messages of the last
    // case, the one with five crops for four plots. That case has to stay last in the list.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "獲取的農田封包內容與本地有差異"));

    log.Clear();
    EXPECT_FALSE(Infoinspector::SetCurrentPlayerFarm(Common::ResponeFarmBundle{}));  // null crop array
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetCurrentPlayerFarm Failed!: "));
    EXPECT_FALSE(Infoinspector::SetCurrentPlayerFarm(std::optional<Common::ResponeFarmBundle>{}));
}

TEST_F(StoreTcpTest, TeamReplyFillsFormationsWithEmptyPlaces) {
    StartWithRole();
    auto& teams = Role().formations;  // three teams of four places
    // Teams shorter than four places are filled up with -1, so {8} becomes {8, -1, -1, -1} and an
    // empty team becomes four empty places.
    ASSERT_TRUE(Infoinspector::SetCurrentPlayerFormation(
        TeamReply({std::vector<int32_t>{5, -1, 7, -1}, std::vector<int32_t>{8}, std::vector<int32_t>{}})));
    EXPECT_EQ(teams[0].Pets, (std::vector<int32_t>{5, -1, 7, -1}));
    EXPECT_EQ(teams[1].Pets, (std::vector<int32_t>{8, -1, -1, -1}));
    EXPECT_EQ(teams[2].Pets, (std::vector<int32_t>{-1, -1, -1, -1}));

    struct Case {
        const char* name;
        std::optional<Common::ResponeEditTeamBundle> reply;
    };
    std::vector<Case> bad = {
        {"more teams than formations", TeamReply({std::vector<int32_t>{1}, std::vector<int32_t>{},
                                                  std::vector<int32_t>{}, std::vector<int32_t>{2}})},
        {"five places", TeamReply({std::vector<int32_t>{1}, std::vector<int32_t>{1, 2, 3, 4, 5}})},
        {"empty team", TeamReply({std::vector<int32_t>{1}, std::nullopt})},
        {"null team list", Common::ResponeEditTeamBundle{}},
        {"no reply", std::nullopt},
    };
    qvtest::LogCapture log;
    for (const auto& c : bad) {
        log.Clear();
        // Each bad reply that has a team list begins with {1}, so this 0 turning into 1 proves
        // that the first team was written by this very reply.
        teams[0].Pets[0] = 0;
        EXPECT_FALSE(Infoinspector::SetCurrentPlayerFormation(c.reply)) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SetCurrentPlayerFormation Failed!: ")) << c.name;
        // Without a team list there is no first team to apply, so the marker is checked only when
        // the list exists.
        if (c.reply && c.reply->Team) {
            EXPECT_EQ(teams[0].Pets[0], 1) << c.name << ": teams before the bad one stay";
        }
    }
    // Left by the "five places" case: its first four pets were stored before the fifth was
    // refused. The cases after it do not write team 1, so their order matters here.
    EXPECT_EQ(teams[1].Pets, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(StoreTcpTest, PetReplyShorterEqualAndLongerThanThePetLimit) {
    StartWithRole();
    auto& slots = Role().PetsbackPack;  // five slots, limit five
    // Remembers what slot 4 held, to show that a shorter reply leaves the slots past its end
    // alone.
    auto untouched = slots[4];

    ASSERT_TRUE(Infoinspector::UpdateCurrentPlayerPets(PetsReply(3)));
    EXPECT_EQ(slots.size(), 5u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slots[i]->UUID, 500 + i);
    EXPECT_EQ(slots[4], untouched);
    EXPECT_EQ(slots[4]->PetID, -1);
    const auto& p = *slots[1];
    EXPECT_EQ(p.PetID, 101);
    EXPECT_EQ(p.Level, 4);
    EXPECT_EQ(p.Lineage, 2);
    EXPECT_EQ(p.BodyType, 3);
    EXPECT_EQ(p.Rare, 1);
    EXPECT_EQ(p.Personality, PetsPersonalityType::集中);
    EXPECT_EQ(p.Type, PetsType::DefenceType);
    EXPECT_EQ(p.Equip, (std::vector<int32_t>{11, 12}));
    EXPECT_FLOAT_EQ(p.MaxHealth, 120);
    EXPECT_FLOAT_EQ(p.Attack, 21);
    EXPECT_FLOAT_EQ(p.Speed, 13);
    EXPECT_FLOAT_EQ(p.CriticalRate, 0.25f);
    EXPECT_FLOAT_EQ(p.CriticalDefenceRate, 0.5f);
    EXPECT_FLOAT_EQ(p.CDamage, 1.5f);
    EXPECT_FLOAT_EQ(p.Block, 0.125f);
    EXPECT_FLOAT_EQ(p.Agility, 0.75f);
    // The reply carries no name; it is looked up from the pet template by PetID.
    EXPECT_EQ(p.Name, "pet101");

    // The numbers of Equip are replaced, and a null array empties it.
    auto reply = PetsReply(5, 201);
    (*reply.List)[1]->Equip = std::nullopt;
    // Five pets are exactly the limit and must still be accepted.
    ASSERT_TRUE(Infoinspector::UpdateCurrentPlayerPets(reply));
    EXPECT_EQ(slots[4]->UUID, 504);
    EXPECT_TRUE(slots[1]->Equip.empty());
    EXPECT_EQ(slots[1]->Name, "pet201");

    qvtest::LogCapture log;
    // One pet over the limit is refused before anything is written. The UUID would be 500 either
    // way, so it is PetID that tells: this reply carries 101 and slot 0 must still hold 201.
    EXPECT_FALSE(Infoinspector::UpdateCurrentPlayerPets(PetsReply(6)));
    EXPECT_EQ(slots[0]->UUID, 500) << "a list over the limit changes nothing";
    EXPECT_EQ(slots[0]->PetID, 201);
}

TEST_F(StoreTcpTest, PetReplyWritesIntoTheRolesOwnLookCopy) {
    StartWithRole();
    auto tmpl = manager->AllPetsInfo[1];  // look of EB, shared by every EB role
    // A copy of the values, because tmpl points to the shared object and would show any change
    // made to it.
    const DataBasePets before = *tmpl;
    // Slot 0 starts out as the shared template itself, so filling it in place would change the
    // look for other roles. The filler has to put a copy in the slot before writing.
    ASSERT_EQ(Role().PetsbackPack[0], tmpl);

    ASSERT_TRUE(Infoinspector::UpdateCurrentPlayerPets(PetsReply(2)));
    const auto& slot0 = Role().PetsbackPack[0];
    EXPECT_NE(slot0, tmpl);
    EXPECT_EQ(slot0->UUID, 500);
    EXPECT_EQ(slot0->PetID, 101);
    // The copy keeps what the reply does not carry, here the picture and the ID, while UUID and
    // PetID come from the reply.
    EXPECT_EQ(slot0->icon, "look1");  // the look's picture stays on slot 0
    EXPECT_EQ(slot0->ID, before.ID);
    EXPECT_EQ(Role().PetsbackPack[1]->icon, "");  // the template table has no pictures here

    EXPECT_EQ(tmpl->UUID, before.UUID);
    EXPECT_EQ(tmpl->PetID, before.PetID);
    EXPECT_EQ(tmpl->Level, before.Level);
    EXPECT_EQ(tmpl->Name, before.Name);
    EXPECT_EQ(tmpl->Equip, before.Equip);
    EXPECT_FLOAT_EQ(tmpl->MaxHealth, before.MaxHealth);

    // A second role of the same look sees the untouched template.
    auto other = Infoinspector::CurrentUserInfo->playerList[1];
    // Choosing a role puts the look's template in its slot 0, so a damaged template would show up
    // here.
    Infoinspector::SetCurrentPlayer(other);
    EXPECT_EQ(other->PetsbackPack[0], tmpl);
    EXPECT_EQ(other->PetsbackPack[0]->UUID, before.UUID);
}

TEST_F(StoreTcpTest, PetReplyWithUnknownPetsHolesAndTooFewSlots) {
    StartWithRole();
    auto& slots = Role().PetsbackPack;
    qvtest::LogCapture log;

    // A pet the template table lacks keeps its place and values, without a name.
    auto reply = PetsReply(2);
    (*reply.List)[1]->PetID = 777;
    (*reply.List)[1]->UUID = 9;
    ASSERT_TRUE(Infoinspector::UpdateCurrentPlayerPets(reply));
    EXPECT_EQ(slots[1]->UUID, 9);
    EXPECT_EQ(slots[1]->PetID, 777);
    EXPECT_EQ(slots[1]->Name, "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no pet template for PetID 777"));

    // An empty pet stops the filler; pets before it stay.
    reply = PetsReply(3, 201);
    (*reply.List)[1] = std::nullopt;
    log.Clear();
    // The hole is at position 1, so pet 0 is written, slot 1 keeps UUID 9 from the previous reply
    // and the third pet is never reached.
    EXPECT_FALSE(Infoinspector::UpdateCurrentPlayerPets(reply));
    EXPECT_EQ(slots[0]->PetID, 201);
    EXPECT_EQ(slots[1]->UUID, 9);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UpdateCurrentPlayerPets Failed!: pet 1 is empty"));

    // A raised limit with the old number of slots: the pets past the last slot have no place.
    Role().petsPackLimit = 8;
    log.Clear();
    // Seven pets pass the raised limit of 8, but there are still five slots and the filler does
    // not add more. Pets 500 to 504 are stored and the one at position 5 fails the call.
    EXPECT_FALSE(Infoinspector::UpdateCurrentPlayerPets(PetsReply(7)));
    EXPECT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[4]->UUID, 504);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UpdateCurrentPlayerPets Failed!: no pet slot 5"));

    log.Clear();
    // A reply with a null list and an absent reply are separate cases; both must be refused.
    EXPECT_FALSE(Infoinspector::UpdateCurrentPlayerPets(Common::ResponePetsListBundle{}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UpdateCurrentPlayerPets Failed!: "));
    EXPECT_FALSE(Infoinspector::UpdateCurrentPlayerPets(std::optional<Common::ResponePetsListBundle>{}));
}

TEST_F(StoreTcpTest, TcpFillersWithoutARoleFail) {
    // Brings the manager up without choosing a role, so the fillers fail for want of a role and
    // not for want of tables.
    ASSERT_TRUE(manager->Awake());
    manager->Start();
    qvtest::LogCapture log;
    EXPECT_FALSE(Infoinspector::UpdateCurrentPlayerInfo(Common::ResponePlayerBundle{}));
    EXPECT_FALSE(Infoinspector::SetCurrentPlayerFarm(FarmReply({{0, 2001}})));
    EXPECT_FALSE(Infoinspector::SetCurrentPlayerFormation(TeamReply({std::vector<int32_t>{1}})));
    EXPECT_FALSE(Infoinspector::UpdateCurrentPlayerPets(PetsReply(1)));
    // The result of AddItems is not checked, so the log is what shows that it found no role.
    Infoinspector::AddItems(Common::Prop{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "目前的角色資料為空"));
}

TEST_F(StoreTcpTest, AddItemsAppendsAWholeEntry) {
    StartWithRole();
    Common::Prop prop;
    prop.UUID = 77;
    prop.ItemID = 2001;
    prop.Count = 3;
    Infoinspector::AddItems(prop);
    prop.ItemID = 8888;
    // The second prop has the same UUID 77 and an item the tables lack. It still gets an entry of
    // its own instead of being merged, with a null itemInfo.
    Infoinspector::AddItems(prop);
    auto& bag = Role().backPack;
    ASSERT_EQ(bag.size(), 2u);
    EXPECT_EQ(bag[0]->UUID, 77);
    EXPECT_EQ(bag[0]->ItemID, 2001);
    EXPECT_EQ(bag[0]->count, 3);
    EXPECT_EQ(bag[0]->itemInfo, manager->GetItemsDataBaseByID(2001));
    EXPECT_EQ(bag[1]->itemInfo, nullptr);

    qvtest::LogCapture log;
    // Currency does not belong in the bag, so the coin item is turned away with a warning and the
    // size stays 2.
    prop.ItemID = IDataBaseInventoryItem::kCoinItemID;
    Infoinspector::AddItems(prop);
    EXPECT_EQ(bag.size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is a currency"));
}
