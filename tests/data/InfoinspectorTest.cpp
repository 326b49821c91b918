/*
 * Drives the static Infoinspector calls against small test tables and checks what they leave in
 * the current role's bag, pets, farm plots and teams, and in the account's role slots. Apart from
 * the test of the missing role, a test calls StartWithRole, turns JSON text into a bundle with
 * Reply, hands it to a filler, then reads the shared objects back through Role() or manager.
 * Entries are held by shared pointers, so many checks compare pointers to tell an entry updated in
 * place from a fresh one. Failing calls are judged by their result, by what was written before
 * they stopped, and by the captured log.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "PlayerExpectations.h"
#include "TablesFixture.h"
#include "data/tables/IDataBaseInventoryItem.h"

using namespace Quorvale;
using engine::LogLevel;

namespace {

// Only the ID and quantity vary: {{2001,5},{1101,1}} gives two Props objects, and an empty list
// gives an empty Props array. ItemType is sent as text because the filler parses the number out of
// a string. The Equip entry is there on every call, and the bag sizes checked below show that it
// adds nothing to the bag.
std::string BagReply(const std::vector<std::pair<int, int>>& props) {
    std::string json = R"({"Props":[)";
    for (size_t i = 0; i < props.size(); ++i) {
        // The comma goes before each object but the first, since JSON allows none after the last.
        if (i) json += ",";
        json +=
            R"({"ItemType":"15","ItemID":)" + std::to_string(props[i].first) + R"(,"Quantity":)" +
            std::to_string(props[i].second) +
            R"(,"GainTime":"2024-01-02 03:04:05","EditTime":"e","Rare":2,"Level":3,"IsConsumption":true})";
    }
    return json + R"(],"Equip":[{"UUID":1,"Mods":[1.5],"SubType":["a"]}]})";
}

}  // namespace

// Adds nothing to the fixture; the name only groups the tests.
class StoreTest : public TablesFixture {};

TEST_F(StoreTest, StartPreparesRoleSlotsAndHandsTheAccountToTheStore) {
    StartWithRole();
    auto user = Infoinspector::GetCurrentUserInfo();
    // Same object, not an equal one, which is why later tests may reach the role slots through
    // manager->AllUsers[0].
    ASSERT_EQ(user, manager->AllUsers[0]);
    for (const auto& slot : user->playerList) {
        // A RoleID of -1 marks a slot that holds no role yet.
        EXPECT_EQ(slot->RoleID, -1);
        // Starting gives three teams per slot, while ClearPlayerList gives four; both counts are
        // pinned, so they can't be merged unnoticed.
        ASSERT_EQ(slot->formations.size(), 3u);
        for (const auto& team : slot->formations)
            EXPECT_EQ(team.Pets, (std::vector<int32_t>{-1, -1, -1, -1}));
        // ASSERT stops the test here if the plots are missing, before farmFields[0] is indexed.
        ASSERT_EQ(slot->farmFields.size(), 4u);
        EXPECT_EQ(slot->farmFields[0]->farmfiedState, FarmFiedState::NoSeed);
        EXPECT_EQ(slot->farmFields[0]->seedItemID, -1);
        EXPECT_EQ(slot->PetsbackPack.size(), 5u);
    }
    // Slot 0 holds the table's own look record, not a copy.
    EXPECT_EQ(Role().PetsbackPack[0], manager->AllPetsInfo[1]);
    EXPECT_EQ(Role().icon, "look1");
}

TEST_F(StoreTest, BagFillerAgainstShorterEqualAndLongerReplies) {
    StartWithRole();
    auto& bag = Role().backPack;
    // UUID and durability are not part of a Props object, so finding these values after a fill
    // proves that the old entry was reused.
    for (int i = 0; i < 3; ++i) {
        auto e = std::make_shared<IDataBaseInventoryItem>();
        e->UUID = 100 + i;
        e->Durability = 0.5f;
        bag.push_back(e);
    }
    // Copies the pointers, not the items, so the comparison with bag[i] below is one of identity.
    auto kept = bag;

    // Longer: the three entries are updated in place (UUID and durability stay), two appended.
    ASSERT_TRUE(Infoinspector::SetCurrentPlayerBag(
        Reply<Bag_JsonBundle>(BagReply({{2001, 5}, {1101, 1}, {3001, 2}, {9999, 7}, {2001, 1}}))));
    ASSERT_EQ(bag.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bag[i], kept[i]);
        EXPECT_EQ(bag[i]->UUID, 100 + i);
        EXPECT_FLOAT_EQ(bag[i]->Durability, 0.5f);
    }
    // An appended entry has no UUID from the reply and starts at -1.
    EXPECT_EQ(bag[3]->UUID, -1);
    EXPECT_EQ(bag[0]->ItemID, 2001);
    EXPECT_EQ(bag[0]->count, 5);
    EXPECT_EQ(bag[0]->itemType, ItemType::Seed);
    EXPECT_EQ(bag[0]->itemInfo, manager->GetItemsDataBaseByID(2001));
    EXPECT_TRUE(bag[0]->IsConsumption);
    EXPECT_EQ(bag[0]->Level, 3);
    EXPECT_EQ(bag[0]->Rare, 2);
    EXPECT_EQ(bag[0]->GainTime, "2024-01-02 03:04:05");
    // Item 9999 has no table row. The entry is still stored, only without its item record, so code
    // that reads itemInfo has to expect null.
    EXPECT_EQ(bag[3]->itemInfo, nullptr);

    // Equal: in place again.
    auto five = bag;
    ASSERT_TRUE(Infoinspector::SetCurrentPlayerBag(
        Reply<Bag_JsonBundle>(BagReply({{1101, 9}, {1101, 9}, {1101, 9}, {1101, 9}, {1101, 9}}))));
    // Vector equality compares the five pointers, so even one replaced entry would fail here.
    EXPECT_EQ(bag, five);
    EXPECT_EQ(bag[4]->count, 9);

    // Shorter: emptied first, then fresh entries.
    ASSERT_TRUE(Infoinspector::SetCurrentPlayerBag(
        Reply<Bag_JsonBundle>(BagReply({{1101, 1}, {2001, 2}, {3001, 3}}))));
    ASSERT_EQ(bag.size(), 3u);
    for (const auto& e : bag) EXPECT_EQ(e->UUID, -1);
}

// The type text " 16 " is accepted despite its spaces and becomes Crop, while "seed" ends the
// fill. There is no rollback: the bag was empty before, so its single entry is the prop that came
// before the bad one.
TEST_F(StoreTest, BagFillerStopsAtAnItemTypeThatIsNotANumber) {
    StartWithRole();
    qvtest::LogCapture log;
    auto reply = Reply<Bag_JsonBundle>(
        R"({"Props":[{"ItemType":" 16 ","ItemID":3001,"Quantity":1},{"ItemType":"seed","ItemID":2001,"Quantity":1}]})");
    EXPECT_FALSE(Infoinspector::SetCurrentPlayerBag(reply));
    ASSERT_EQ(Role().backPack.size(), 1u);
    EXPECT_EQ(Role().backPack[0]->itemType, ItemType::Crop);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetCurrentPlayerBag Failed!: "));
}

// No StartWithRole here, so there is no current role to fill. UpdateCurrentPlayerPets gives no
// result to check, so the log is its only trace, and the formation index falls back to 0.
TEST_F(StoreTest, FillersWithoutARoleFailAndSayWhy) {
    qvtest::LogCapture log;
    EXPECT_FALSE(Infoinspector::SetCurrentPlayerBag({}));
    EXPECT_FALSE(Infoinspector::SetCurrentPlayerFarm(Farm_JsonBundle{}));
    EXPECT_FALSE(Infoinspector::UpdateCurrentPlayerInfo(Player_JsonBundle{}));
    Infoinspector::UpdateCurrentPlayerPets(PetBag_JsonBundle{});
    EXPECT_EQ(Infoinspector::GetCurrentFormationIndex(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "目前的角色資料為空"));
}

// Counts stay between 0 and INT_MAX. A change that is cut short still returns true, whereas taking
// from an entry that is already at 0 returns false, as does an ID that is not in the bag.
TEST_F(StoreTest, CountChangesClampWithoutOverflow) {
    StartWithRole();
    auto e = std::make_shared<IDataBaseInventoryItem>();
    e->ItemID = 2001;
    e->UUID = 7;
    e->count = 3;
    Role().backPack.push_back(e);
    // 3 - 5 would be -2; the count stops at 0.
    EXPECT_TRUE(Infoinspector::SetBackagebyItemID(2001, -5));
    EXPECT_EQ(e->count, 0);
    EXPECT_FALSE(Infoinspector::SetBackagebyItemID(2001, -1));
    EXPECT_EQ(e->count, 0);
    EXPECT_TRUE(Infoinspector::SetBackagebyItemID(2001, 2));
    EXPECT_EQ(e->count, 2);
    // 2 + INT_MAX does not fit an int, so a plain addition would overflow before any clamp could
    // act.
    EXPECT_TRUE(Infoinspector::SetBackagebyUUID(7, INT_MAX));
    EXPECT_EQ(e->count, INT_MAX);
    // INT_MAX + INT_MIN is -1, which again ends at 0.
    EXPECT_TRUE(Infoinspector::SetBackagebyUUID(7, INT_MIN));
    EXPECT_EQ(e->count, 0);
    EXPECT_FALSE(Infoinspector::SetBackagebyItemID(4242, 1));
    EXPECT_FALSE(Infoinspector::SetBackagebyUUID(8, 1));
}

TEST_F(StoreTest, BagLookUpsAndCleanUp) {
    StartWithRole();
    // Returns the stored pointer so that look-ups can be compared by identity.
    auto add = [&](int uuid, int item, int count, ItemType type = ItemType::Items) {
        auto e = std::make_shared<IDataBaseInventoryItem>();
        e->UUID = uuid;
        e->ItemID = item;
        e->count = count;
        e->itemType = type;
        Role().backPack.push_back(e);
        return e;
    };
    // Two entries share UUID 1 and item 2001 and differ in count and type. The UUID look-up must
    // give the one with stock, the ItemID look-up the first in the bag even though its count is 0,
    // and the equipment look-up the one whose type also matches.
    auto empty = add(1, 2001, 0);
    auto full = add(1, 2001, 4, ItemType::Equip_Head);
    EXPECT_EQ(Infoinspector::GetBackagebyUUID(1), full);
    EXPECT_EQ(Infoinspector::GetBackagebyItemID(2001), empty);
    EXPECT_EQ(Infoinspector::GetEquipByUUID(1, ItemType::Equip_Head), full);
    EXPECT_EQ(Infoinspector::GetChipByUUID(1, ItemType::Chip_Core), nullptr);
    // With two entries the valid indexes are 0 and 1; either side of that gives null.
    EXPECT_EQ(Infoinspector::GetBackagebyIndex(-1), nullptr);
    EXPECT_EQ(Infoinspector::GetBackagebyIndex(2), nullptr);
    // A bag filled exactly to its limit is not over it: two entries against 2 pass, five entries
    // against 2 do not.
    Role().backPackLimit = 2;
    EXPECT_FALSE(Infoinspector::GetisBagOutOfLimit());
    add(3, 1, 0);
    add(4, 1, 2);
    add(5, 1, -1);
    EXPECT_TRUE(Infoinspector::GetisBagOutOfLimit());
    // The counts are now 0, 4, 0, 2 and -1. The clean-up drops those at or below zero and keeps
    // the rest in their order, leaving 4 and 2.
    auto* bag = Infoinspector::GetBackage(true);
    ASSERT_EQ(bag->size(), 2u);
    EXPECT_EQ((*bag)[0]->count, 4);
    EXPECT_EQ((*bag)[1]->count, 2);
}

TEST_F(StoreTest, PlayerFillerCopiesAllSeventeenFields) {
    StartWithRole();
    // Kept to show below that a new look number does not swap the pet record in slot 0.
    auto look = Role().PetsbackPack[0];
    ASSERT_TRUE(Infoinspector::UpdateCurrentPlayerInfo(Reply<Player_JsonBundle>(
        R"({"UserID":11,"RoleID":22,"RID":3,"Level":4,"Name":"Ann","Coin":250,"GCoin":7,"Exp":55,"BagSize":60,
            "PetSize":70,"FarmSize":12,"Fatigue":9,"Wallet":1.25,"TotalExp":100,"TotalFatigue":140,"NextSec":30,
            "FatigueSec":300})")));
    const auto& r = Role();
    // RID 3 in the reply becomes Ethnicity::WG. These are thirteen of the seventeen fields; the
    // other four have no member in PlayerExpectations and are checked one by one after it.
    PlayerExpectations{.UserID = 11,
                       .RoleID = 22,
                       .ethnicity = Ethnicity::WG,
                       .Level = 4,
                       .Name = "Ann",
                       .Coin = 250,
                       .GoldCoin = 7,
                       .Exp = 55,
                       .backPackLimit = 60,
                       .petsPackLimit = 70,
                       .FarmLimit = 12,
                       .Fatigue = 9,
                       .Wallet = 1.25f}
        .Check(r);
    EXPECT_EQ(r.TotalExp, 100);
    EXPECT_EQ(r.TotalFatigue, 140);
    EXPECT_FLOAT_EQ(r.NextSec, 30.0f);
    EXPECT_EQ(r.FatigueSec, 300);
    EXPECT_EQ(r.PetsbackPack[0], look);  // slot 0 is not redone when the look changes
}

// An unknown look is only a warning here: the ethnicity stays, the remaining fields are applied
// and the call succeeds. SetPlayerList treats the same number as a failure.
TEST_F(StoreTest, PlayerFillerIgnoresAnOutOfRangeLook) {
    StartWithRole();
    qvtest::LogCapture log;
    Role().ethnicity = Ethnicity::AB;
    ASSERT_TRUE(Infoinspector::UpdateCurrentPlayerInfo(Reply<Player_JsonBundle>(R"({"RID":6,"Coin":5})")));
    EXPECT_EQ(Role().ethnicity, Ethnicity::AB);
    EXPECT_EQ(Role().Coin, 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown look 6"));
}

TEST_F(StoreTest, RoleListFiller) {
    StartWithRole();
    const char* two = R"({"Roles":[
        {"RoleID":5,"RID":2,"Name":"A","Level":3,"Fatigue":4,"Wallet":1.5,"Coin":6,"GCoin":7,
         "LastLoginTime":"2024-03-04 05:06:07","Exp":99,"TotalExp":100,"NextSec":9},
        {"RoleID":8,"RID":5,"Name":"B","LastLoginTime":"2024/12/31T23:59:59.123Z"}]})";
    auto& slots = manager->AllUsers[0]->playerList;
    // The reply has two roles, so a mark in the third slot shows that slots beyond the reply are
    // left alone.
    slots[2]->Name = "kept";
    ASSERT_TRUE(Infoinspector::SetPlayerList(Reply<Roles_JsonBundle>(two)));
    EXPECT_EQ(slots[0]->RoleID, 5);
    EXPECT_EQ(slots[0]->ethnicity, Ethnicity::WB);
    EXPECT_EQ(slots[0]->Level, 3);
    EXPECT_EQ(slots[0]->Fatigue, 4);
    EXPECT_FLOAT_EQ(slots[0]->Wallet, 1.5f);
    EXPECT_EQ(slots[0]->Coin, 6);
    EXPECT_EQ(slots[0]->GoldCoin, 7);
    // The reply says 99, but the role list does not carry Exp over; UpdateCurrentPlayerInfo is the
    // filler that does.
    EXPECT_EQ(slots[0]->Exp, 0);
    // Dashes, slashes, a "T", a fraction and a "Z" are all accepted and come out in one form. The
    // fraction is dropped and the "Z" does not shift the hour.
    EXPECT_EQ(slots[0]->GetLastLoginTime(), "2024/03/04 05:06:07");
    EXPECT_EQ(slots[1]->GetLastLoginTime(), "2024/12/31 23:59:59");
    EXPECT_EQ(slots[2]->Name, "kept");
    EXPECT_EQ(slots[2]->GetLastLoginTime(), "");

    // A reply without Roles is a failure, not an empty list.
    EXPECT_FALSE(Infoinspector::SetPlayerList(Reply<Roles_JsonBundle>("{}")));
}

// Each reply has a good role followed by a bad one: a look above the range, a look below it, and
// 30 February. The good role lands in slot 0 and stays, and the bad one is turned down before its
// slot is written. A date without a time is accepted, as the first role shows.
TEST_F(StoreTest, RoleListFillerRefusesBadRoles) {
    struct Case {
        const char* reply;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"Roles":[{"RoleID":1,"RID":0,"LastLoginTime":"2024-01-01"},{"RoleID":2,"RID":6,"LastLoginTime":"2024-01-01"}]})",
         "unknown look 6"},
        {R"({"Roles":[{"RoleID":1,"RID":0,"LastLoginTime":"2024-01-01"},{"RoleID":2,"RID":-1,"LastLoginTime":"2024-01-01"}]})",
         "unknown look -1"},
        {R"({"Roles":[{"RoleID":1,"RID":0,"LastLoginTime":"2024-01-01"},{"RoleID":2,"RID":0,"LastLoginTime":"2024-02-30"}]})",
         "is not a date"},
    };
    for (const auto& c : cases) {
        StartWithRole();
        // A capture per case, so that a message from one case can't satisfy the next.
        qvtest::LogCapture log;
        auto& slots = manager->AllUsers[0]->playerList;
        EXPECT_FALSE(Infoinspector::SetPlayerList(Reply<Roles_JsonBundle>(c.reply))) << c.reply;
        EXPECT_EQ(slots[0]->RoleID, 1) << "roles before the bad one stay";
        EXPECT_EQ(slots[1]->RoleID, -1) << "the bad role's slot is untouched";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPlayerList Failed!: ")) << c.reply;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.reply;
        // The framework runs TearDown and SetUp once per test, so the fixture is rebuilt by hand
        // to give the next case untouched slots.
        TearDown();
        SetUp();
    }
}

// Nine roles meet eight slots: roles 0 to 7 are stored and the ninth makes the call fail. With the
// tables built for 7 instead, the call fails before slot 0 is touched.
TEST_F(StoreTest, RoleListFillerNeedsExactlyTheSlotLimitAndStopsPastIt) {
    std::string nine = R"({"Roles":[)";
    for (int i = 0; i < 9; ++i)
        nine += std::string(i ? "," : "") + R"({"RoleID":)" + std::to_string(i) +
                R"(,"RID":1,"LastLoginTime":"2024-01-01 00:00:00"})";
    nine += "]}";
    StartWithRole();
    {
        qvtest::LogCapture log;
        EXPECT_FALSE(Infoinspector::SetPlayerList(Reply<Roles_JsonBundle>(nine)));
        EXPECT_EQ(manager->AllUsers[0]->playerList[7]->RoleID, 7);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPlayerList Failed!: "));
    }
    TearDown();
    SetUp();
    // Has to come before StartWithRole, which prepares the slots from the tables.
    BuildTables(7);
    StartWithRole();
    EXPECT_FALSE(
        Infoinspector::SetPlayerList(Reply<Roles_JsonBundle>(R"({"Roles":[{"RoleID":3,"RID":1}]})")));
    EXPECT_EQ(manager->AllUsers[0]->playerList[0]->RoleID, -1);
}

TEST_F(StoreTest, ClearPlayerListGivesFourEmptyTeamsPerSlot) {
    StartWithRole();
    // Dirties the current role first, so that the clear has an ID, a level and a team place to
    // reset.
    Role().RoleID = 4;
    Role().Level = 9;
    Role().formations[0].Pets[0] = 12;
    Infoinspector::ClearPlayerList();
    for (const auto& slot : manager->AllUsers[0]->playerList) {
        EXPECT_EQ(slot->RoleID, -1);
        EXPECT_EQ(slot->Level, 0);
        ASSERT_EQ(slot->formations.size(), 4u);
        for (const auto& team : slot->formations)
            EXPECT_EQ(team.Pets, (std::vector<int32_t>{-1, -1, -1, -1}));
    }
}

TEST_F(StoreTest, SetCurrentPlayerPutsTheLookOfItsEthnicityInSlotZero) {
    StartWithRole();
    auto slot = manager->AllUsers[0]->playerList[3];
    slot->ethnicity = Ethnicity::WB;
    // Selecting a slot is what fills its place 0: WB leads to record 3 of AllPetsInfo, where the
    // role from StartWithRole had record 1.
    Infoinspector::SetCurrentPlayer(slot);
    EXPECT_EQ(Infoinspector::GetCurrentPlayer(), slot);
    EXPECT_EQ(slot->PetsbackPack[0], manager->AllPetsInfo[3]);
    // The overload that takes an index accepts 0 to 7 and reports anything outside with false.
    EXPECT_FALSE(Infoinspector::SetCurrentPlayer(-1));
    EXPECT_FALSE(Infoinspector::SetCurrentPlayer(8));
}

TEST_F(StoreTest, PetSlotLookUps) {
    StartWithRole();
    auto& slots = Role().PetsbackPack;
    EXPECT_EQ(Infoinspector::GetPetsbyIndex(-1), nullptr);
    EXPECT_EQ(Infoinspector::GetPetsbyIndex(static_cast<int32_t>(slots.size())), nullptr);
    EXPECT_EQ(Infoinspector::GetPetsbyIndex(1), slots[1]);
    // A PetID of 0 counts as a valid pet; only -1 means an empty place.
    slots[2]->PetID = 0;
    auto valid = Infoinspector::GetVaildPetsBackage();
    ASSERT_EQ(valid.size(), 1u);  // the look record keeps PetID -1 in these tables
    EXPECT_EQ(valid[0], slots[2]);
    // The null pointer is skipped, so five slots become six, not seven.
    Infoinspector::AddPets({nullptr, std::make_shared<DataBasePets>()});
    EXPECT_EQ(slots.size(), 6u);
}

TEST_F(StoreTest, PetFillerBuildsANewListFromTemplatesAndSkipsUnknownPets) {
    StartWithRole();
    // Holds on to the list from before the fill. The filler puts a new list in its place instead
    // of changing this one, so a caller with the old pointer sees no update and has to ask again.
    auto before = Infoinspector::GetNewPetBackPack();
    qvtest::LogCapture log;
    Infoinspector::UpdateCurrentPlayerPets(Reply<PetBag_JsonBundle>(R"({"List":[
        {"UUID":1,"PetID":101,"Level":2,"HP":1,"MaxHP":120.5,"Atk":11,"Speed":12,"Fragment":3,"GainTime":"g",
         "EditTime":"e","Rare":4,"FragmentCost":5,"UpgrateCost":600,"NextHP":130,"NextAtk":13,"NextSpeed":14},
        {"UUID":2,"PetID":777},
        {"UUID":3,"PetID":201}]})"));
    auto pets = Infoinspector::GetNewPetBackPack();
    EXPECT_NE(pets, before);
    EXPECT_TRUE(before->empty());
    // Three pets are sent but 777 has no template, so pet 201 moves up to index 1. A position in
    // the reply is therefore no index into this list.
    ASSERT_EQ(pets->size(), 2u);
    const auto& p = *(*pets)[0];
    EXPECT_EQ(p.UUID, 1);
    EXPECT_EQ(p.ID, 101);
    EXPECT_EQ(p.Name, "pet101");
    EXPECT_EQ(p._rareType, RareType::Rare_White);  // from the template, not the reply
    EXPECT_EQ(p.Level, 2);
    EXPECT_FLOAT_EQ(p.Max_HP, 120.5f);
    EXPECT_FLOAT_EQ(p.ATK, 11);
    EXPECT_FLOAT_EQ(p.SPD, 12);
    EXPECT_EQ(p.Now_Fragment, 3);
    EXPECT_EQ(p.Require_Fragment, 5);
    EXPECT_EQ(p.Require_SilverCoin, 600);
    EXPECT_FLOAT_EQ(p.NextSpeed, 14);
    EXPECT_EQ(p.Skill_Name, "skill101");
    EXPECT_EQ(p.Skill_Sound, "");
    EXPECT_EQ((*pets)[1]->UUID, 3);
    EXPECT_EQ(Infoinspector::GetPetsbyUUID(3), (*pets)[1]);
    EXPECT_EQ(Infoinspector::GetPetsbyPetID(101), (*pets)[0]);
    // -1 is not a searchable UUID; it finds nothing.
    EXPECT_EQ(Infoinspector::GetPetsbyUUID(-1), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no pet template for PetID 777"));
}

// Before the first reply there is no team list at all, hence null. Afterwards the teams are kept
// as sent: -1 places are not removed and the empty third team is not padded to four.
TEST_F(StoreTest, TeamFillerKeepsTheListWithEmptyPlaces) {
    StartWithRole();
    EXPECT_EQ(Infoinspector::GetPetTeamInfo(), nullptr);
    Infoinspector::UpdateCurrentPlayerPetsTeam(
        Reply<PetTeam_JsonBundle>(R"({"Team":[[5,-1,7,-1],[-1,-1,-1,-1],[]]})"));
    auto teams = Infoinspector::GetPetTeamInfo();
    ASSERT_NE(teams, nullptr);
    EXPECT_EQ(*teams, (DataBasePlayer::TeamList{{5, -1, 7, -1}, {-1, -1, -1, -1}, {}}));
}

TEST_F(StoreTest, FormationLookUps) {
    StartWithRole();
    Role().formations[1].Pets = {1, 2, -1, -1};
    Infoinspector::SetCurrentFormationIndex(1);
    ASSERT_NE(Infoinspector::GetCurrentForamtion(), nullptr);
    EXPECT_EQ(*Infoinspector::GetCurrentForamtion(), (std::vector<int32_t>{1, 2, -1, -1}));
    qvtest::LogCapture log;
    // Starting gives three teams, so 3 is one past the end. The current formation then reads as
    // null and does not stay on team 1.
    Infoinspector::SetCurrentFormationIndex(3);
    EXPECT_EQ(Infoinspector::GetCurrentForamtion(), nullptr);
    EXPECT_EQ(Infoinspector::GetFormationByIndex(-1), nullptr);
}

TEST_F(StoreTest, FarmFillerAppliesCropsUntilAPlotIndexIsOutOfRange) {
    StartWithRole();
    qvtest::LogCapture log;
    // Status 4 on plot 0 becomes Satisfy. ItemID 0 on plot 3 is no error: it is logged as an
    // unplanted plot and leaves seedInfo null.
    EXPECT_TRUE(Infoinspector::SetCurrentPlayerFarm(Reply<Farm_JsonBundle>(
        R"({"CropList":[{"Index":0,"UUID":9,"ItemID":2001,"ActivitySec":12.5,"Status":4},
                        {"Index":3,"ItemID":0,"Status":1}]})")));
    auto& plots = Role().farmFields;
    EXPECT_EQ(plots[0]->seedItemID, 2001);
    EXPECT_FLOAT_EQ(plots[0]->ActivitySec, 12.5f);
    EXPECT_EQ(plots[0]->farmfiedState, FarmFiedState::Satisfy);
    ASSERT_NE(plots[0]->seedInfo, nullptr);
    EXPECT_EQ(plots[0]->seedInfo->ID, 2001);
    EXPECT_EQ(plots[3]->seedInfo, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "未種植或沒有美術資源的道具索引: 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UpdateFarmInfo"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, R"("CropList":[{"Index":0)"));

    // With plots 0 to 3, index 4 and index -1 are the nearest bad values on either side.
    for (const char* bad :
         {R"({"CropList":[{"Index":1,"ItemID":2001,"Status":2},{"Index":4,"ItemID":2001}]})",
          R"({"CropList":[{"Index":1,"ItemID":2001,"Status":2},{"Index":-1,"ItemID":2001}]})"}) {
        log.Clear();
        // Reset on each round, so the second reply has to write 2001 itself and can't pass on what
        // the first one left.
        plots[1]->seedItemID = -1;
        EXPECT_FALSE(Infoinspector::SetCurrentPlayerFarm(Reply<Farm_JsonBundle>(bad)));
        EXPECT_EQ(plots[1]->seedItemID, 2001) << "crops before the bad one are applied";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SetCurrentPlayerFarm Failed!: "));
        // The closing log entry is written only when the whole list went through.
        EXPECT_FALSE(log.Contains("UpdateFarmInfo"));
    }
}

// An item that is present but is no seed fails the call, unlike ItemID 0 above, which merely
// leaves the plot without seed data.
TEST_F(StoreTest, FarmFillerRefusesAnItemThatIsNotASeed) {
    StartWithRole();
    qvtest::LogCapture log;
    EXPECT_FALSE(Infoinspector::SetCurrentPlayerFarm(
        Reply<Farm_JsonBundle>(R"({"CropList":[{"Index":2,"ItemID":1101,"Status":4}]})")));
    EXPECT_EQ(Role().farmFields[2]->seedInfo, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetCurrentPlayerFarm Failed!: "));
}

TEST_F(StoreTest, CurrencyViewOfABagEntry) {
    StartWithRole();
    Role().Coin = 250;
    Role().GoldCoin = 7;
    IDataBaseInventoryItem entry;
    // The amount comes from the current role: 1048 reads Coin and 1047 reads GoldCoin.
    entry.Currency(1048);
    EXPECT_EQ(entry.count, 250);
    EXPECT_EQ(entry.itemType, ItemType::Currency);
    EXPECT_EQ(entry.ItemID, 1048);
    EXPECT_EQ(entry.itemInfo, manager->GetItemsDataBaseByID(1048));
    entry.Currency(1047);
    EXPECT_EQ(entry.count, 7);
    qvtest::LogCapture log;
    // Item 2001 is not a currency, so the error is logged and the 7 from the call before stays in
    // count.
    entry.Currency(2001);
    EXPECT_EQ(entry.count, 7);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "IDataBaseInventoryItem.Currency()找不到對應的貨幣資料 itemID : 2001"));
    entry.Currency(5555);  // not in the table: the asked ID is kept
    EXPECT_EQ(entry.ItemID, 5555);
    EXPECT_EQ(entry.itemInfo, nullptr);
}
