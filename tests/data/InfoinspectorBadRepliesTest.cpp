/*
 * Sends damaged JSON replies to the store's setters and checks what the role or account holds
 * afterwards. Most loops build a fresh role, plant known values, send one damaged reply, then
 * compare the data and the captured log with them. The fillers differ in what they keep: the bag,
 * farm and role list keep entries applied before a bad one, the pet list skips the bad one and
 * goes on, and the team list and player info change nothing. The last test sends out-of-range plot
 * states through both the JSON and the TCP farm setters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TablesFixture.h"

using namespace Quorvale;
using engine::LogLevel;

// Replies whose lists or fields do not match their records: the store must not take the record's
// defaults for the server's data.
class StoreBadReplyTest : public TablesFixture {
protected:
    // One damaged reply. The name labels failures through SCOPED_TRACE, and the flag picks the
    // expected outcome in the bag, pet, farm and role list loops; the team and player loops never
    // read it, since their cases all expect no change.
    struct Case {
        const char* name;
        std::string reply;
        bool wholeReplyBad;  // a missing or malformed list: nothing at all may change
    };
};

namespace {

// A valid prop placed ahead of the bad one. Its quantity of 5 differs from the planted 2, so entry
// 0 shows whether it was applied.
const char* kProp = R"({"ItemType":"15","ItemID":2001,"Quantity":5})";

// Puts the prop under test second, so that a filler stopping there has already written entry 0.
std::string Props(const std::string& second) {
    // The first piece must be a std::string, because two C string pointers cannot be added.
    return std::string(R"({"Props":[)") + kProp + "," + second + "]}";
}

}  // namespace

// A bad list must leave both planted entries alone, even when its first element is valid. A
// mistyped prop stops the filler after entry 0 has been overwritten.
TEST_F(StoreBadReplyTest, BagFillerRefusesBadListsAndMistypedProps) {
    const std::vector<Case> cases = {
        {"element not an object",
         R"({"Props":[{"ItemType":"15","ItemID":2001,"Quantity":5},42,{"ItemType":"15"}]})", true},
        {"null list", R"({"Props":null})", true},
        {"missing list", R"({"Equip":[]})", true},
        {"list is an object", R"({"Props":{}})", true},
        {"quantity as text", Props(R"({"ItemType":"15","ItemID":2001,"Quantity":"5000"})"), false},
        {"quantity past int32", Props(R"({"ItemType":"15","ItemID":2001,"Quantity":3000000000})"), false},
        {"item as text", Props(R"({"ItemType":"15","ItemID":"1101","Quantity":1})"), false},
        {"rare past uint8", Props(R"({"ItemType":"15","ItemID":2001,"Quantity":1,"Rare":300})"), false},
        {"flag as number", Props(R"({"ItemType":"15","ItemID":2001,"Quantity":1,"IsConsumption":1})"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithRole();
        auto& bag = Role().backPack;
        // Plants two entries with counts 2 and 3, so that entries 0 and 1 exist before the bad
        // reply and can be told apart.
        ASSERT_TRUE(Infoinspector::SetCurrentPlayerBag(
            Reply<Bag_JsonBundle>(R"({"Props":[{"ItemType":"16","ItemID":3001,"Quantity":2},
                                              {"ItemType":"16","ItemID":3001,"Quantity":3}]})")));
        // Copies the list of entries, not what they hold: entry 0 may go from 2 to 5 and the
        // comparison below still passes. That is why the fields are checked one by one.
        const auto before = bag;
        qvtest::LogCapture log;
        EXPECT_FALSE(Infoinspector::SetCurrentPlayerBag(Reply<Bag_JsonBundle>(c.reply)));
        ASSERT_EQ(bag, before) << "no entry is removed or added";
        // Entry 1 is where the bad prop would land, so its item, count and type must still be the
        // planted ones.
        EXPECT_EQ(bag[1]->ItemID, 3001);
        EXPECT_EQ(bag[1]->count, 3);
        EXPECT_EQ(bag[1]->itemType, ItemType::Crop);
        EXPECT_EQ(bag[0]->count, c.wholeReplyBad ? 2 : 5) << "props before the bad one are applied";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SetCurrentPlayerBag Failed!: "));
        // Rebuilds the fixture by hand, so that no case sees data left by the one before.
        // GoogleTest runs the first SetUp and the last TearDown itself, so the calls stay paired.
        TearDown();
        SetUp();
    }
}

// A mistyped pet costs only itself here: from pets 1, 2 and 3 with a bad second one, the new list
// holds 1 and 3 side by side.
TEST_F(StoreBadReplyTest, PetFillerKeepsItsListForABadListAndDropsMistypedPets) {
    const std::vector<Case> cases = {
        {"element not an object", R"({"List":[{"UUID":1,"PetID":101},42]})", true},
        {"null list", R"({"List":null})", true},
        {"missing list", R"({})", true},
        {"list is text", R"({"List":"pets"})", true},
        {"level as text",
         R"({"List":[{"UUID":1,"PetID":101},{"UUID":2,"PetID":201,"Level":"3"},{"UUID":3,"PetID":101}]})",
         false},
        {"UUID as text",
         R"({"List":[{"UUID":1,"PetID":101},{"UUID":"2","PetID":201},{"UUID":3,"PetID":101}]})", false},
        {"pet ID past int32",
         R"({"List":[{"UUID":1,"PetID":101},{"UUID":2,"PetID":4294967297},{"UUID":3,"PetID":101}]})", false},
        {"attack as text",
         R"({"List":[{"UUID":1,"PetID":101},{"UUID":2,"PetID":201,"Atk":"9"},{"UUID":3,"PetID":101}]})",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithRole();
        // Plants pet 9, a UUID that none of the bad replies use, so the old list cannot be
        // mistaken for a new one.
        Infoinspector::UpdateCurrentPlayerPets(
            Reply<PetBag_JsonBundle>(R"({"List":[{"UUID":9,"PetID":201}]})"));
        const auto before = Infoinspector::GetNewPetBackPack();
        qvtest::LogCapture log;
        Infoinspector::UpdateCurrentPlayerPets(Reply<PetBag_JsonBundle>(c.reply));
        const auto after = Infoinspector::GetNewPetBackPack();
        if (c.wholeReplyBad) {
            // Equality shows that the list was not replaced; the size and UUID show that it still
            // holds pet 9 alone.
            EXPECT_EQ(after, before);
            ASSERT_EQ(after->size(), 1u);
            EXPECT_EQ((*after)[0]->UUID, 9);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "UpdateCurrentPlayerPets Failed!: "));
        } else {
            ASSERT_EQ(after->size(), 2u);
            EXPECT_EQ((*after)[0]->UUID, 1);
            EXPECT_EQ((*after)[1]->UUID, 3);
            // The number in the message is the position in the reply, counted from 0, so "pet 1"
            // is the second element and not the pet with UUID 1.
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "pet 1 has fields of the wrong type; skipped"));
        }
        TearDown();
        SetUp();
    }
}

// One bad place or team rejects the whole reply. In the first case the valid team [1,2,-1,-1]
// comes before the bad element and still must not be stored.
TEST_F(StoreBadReplyTest, TeamFillerKeepsItsTeamsForABadList) {
    // 2147483648 is one more than an int32 can hold, so it must be refused rather than wrapped to
    // a negative place.
    const std::vector<Case> cases = {
        {"team not a list", R"({"Team":[[1,2,-1,-1],"x"]})", true},
        {"place as text", R"({"Team":[[1,"2",-1,-1]]})", true},
        {"place past int32", R"({"Team":[[1,2147483648]]})", true},
        {"null list", R"({"Team":null})", true},
        {"missing list", R"({})", true},
        {"list is a number", R"({"Team":5})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithRole();
        Infoinspector::UpdateCurrentPlayerPetsTeam(Reply<PetTeam_JsonBundle>(R"({"Team":[[5,-1,7,-1]]})"));
        const auto before = Infoinspector::GetPetTeamInfo();
        qvtest::LogCapture log;
        Infoinspector::UpdateCurrentPlayerPetsTeam(Reply<PetTeam_JsonBundle>(c.reply));
        EXPECT_EQ(Infoinspector::GetPetTeamInfo(), before);
        // Reads the earlier result again after the bad reply, to show that its contents were not
        // edited either.
        EXPECT_EQ(*before, (DataBasePlayer::TeamList{{5, -1, 7, -1}}));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "UpdateCurrentPlayerPetsTeam Failed!: "));
        TearDown();
        SetUp();
    }
}

TEST_F(StoreBadReplyTest, FarmFillerRefusesBadListsCropsAndStates) {
    // The valid crop names plot 1 although it is first in the list, so it also shows that crops
    // are placed by Index and not by position.
    const char* first = R"({"Index":1,"ItemID":2001,"Status":4})";
    auto crops = [&](const char* second) {
        return std::string(R"({"CropList":[)") + first + "," + second + "]}";
    };
    const std::vector<Case> cases = {
        {"element not an object", R"({"CropList":[{"Index":1,"ItemID":2001,"Status":4},42]})", true},
        {"null list", R"({"CropList":null})", true},
        {"missing list", R"({})", true},
        {"index as text", crops(R"({"Index":"3","ItemID":2001,"Status":4})"), false},
        {"missing index", crops(R"({"ItemID":2001,"Status":4})"), false},
        {"index as fraction", crops(R"({"Index":0.5,"ItemID":2001,"Status":4})"), false},
        {"item as text", crops(R"({"Index":0,"ItemID":"2001","Status":4})"), false},
        {"status as text", crops(R"({"Index":0,"ItemID":2001,"Status":"4"})"), false},
        {"growing time as text", crops(R"({"Index":0,"ItemID":2001,"Status":4,"ActivitySec":"9"})"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithRole();
        auto& plots = Role().farmFields;
        qvtest::LogCapture log;
        EXPECT_FALSE(Infoinspector::SetCurrentPlayerFarm(Reply<Farm_JsonBundle>(c.reply)));
        EXPECT_EQ(plots[1]->seedItemID, c.wholeReplyBad ? -1 : 2001);
        // These are the plots a lenient reader would hit: 0 for an absent index or for 0.5 cut
        // down, 3 for the text "3". They must look as if nothing was ever planted.
        for (size_t i : {0u, 2u, 3u}) {
            EXPECT_EQ(plots[i]->seedItemID, -1) << "plot " << i;
            EXPECT_EQ(plots[i]->farmfiedState, FarmFiedState::NoSeed) << "plot " << i;
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SetCurrentPlayerFarm Failed!: "));
        // A successful fill logs this text, so it must be absent even when crop 1 was applied
        // before the failure.
        EXPECT_FALSE(log.Contains("UpdateFarmInfo"));
        TearDown();
        SetUp();
    }
}

// UserID 11 and, in most cases, the name "Ann" stand before the bad field, so a filler that copied
// fields as it read them would be caught by the checks on UserID and Name.
TEST_F(StoreBadReplyTest, PlayerFillerRefusesAMistypedReplyAndKeepsTheRole) {
    const std::vector<Case> cases = {
        {"coin as text", R"({"UserID":11,"Name":"Ann","Coin":"5000","GCoin":7})", true},
        {"level past int16", R"({"UserID":11,"Name":"Ann","Level":70000})", true},
        {"name as number", R"({"UserID":11,"Name":5,"Coin":1})", true},
        {"timer as text", R"({"UserID":11,"Name":"Ann","NextSec":"30"})", true},
        {"wallet as text", R"({"UserID":11,"Name":"Ann","Wallet":"1.5"})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithRole();
        const auto& r = Role();
        // Gives the fields checked below values that differ from those in the bad replies. It
        // carries no UserID, so that one is expected to stay 0.
        ASSERT_TRUE(Infoinspector::UpdateCurrentPlayerInfo(Reply<Player_JsonBundle>(
            R"({"Name":"Kept","Coin":250,"GCoin":3,"Level":4,"NextSec":12,"Wallet":0.5})")));
        qvtest::LogCapture log;
        EXPECT_FALSE(Infoinspector::UpdateCurrentPlayerInfo(Reply<Player_JsonBundle>(c.reply)));
        EXPECT_EQ(r.UserID, 0);
        EXPECT_EQ(r.Name, "Kept");
        EXPECT_EQ(r.Coin, 250);
        EXPECT_EQ(r.GoldCoin, 3);
        EXPECT_EQ(r.Level, 4);
        EXPECT_FLOAT_EQ(r.NextSec, 12);
        EXPECT_FLOAT_EQ(r.Wallet, 0.5f);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "UpdateCurrentPlayerInfo Failed!: "));
        TearDown();
        SetUp();
    }
}

TEST_F(StoreBadReplyTest, RoleListFillerRefusesBadListsAndMistypedRoles) {
    const char* first = R"({"RoleID":1,"RID":0,"LastLoginTime":"2024-01-01"})";
    auto roles = [&](const char* second) {
        return std::string(R"({"Roles":[)") + first + "," + second + "]}";
    };
    const std::vector<Case> cases = {
        {"element not an object", roles("42"), true},
        {"null list", R"({"Roles":null})", true},
        {"coin as text", roles(R"({"RoleID":2,"RID":0,"Coin":"5000","LastLoginTime":"2024-01-01"})"), false},
        {"role ID as text", roles(R"({"RoleID":"2","RID":0,"LastLoginTime":"2024-01-01"})"), false},
        {"look as text", roles(R"({"RoleID":2,"RID":"1","LastLoginTime":"2024-01-01"})"), false},
        {"level past int16", roles(R"({"RoleID":2,"RID":0,"Level":40000,"LastLoginTime":"2024-01-01"})"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithRole();
        auto& slots = manager->AllUsers[0]->playerList;
        // A marker in the slot the bad role would take. If the filler wrote part of that role
        // before refusing it, 77 could be lost even though RoleID still read -1.
        slots[1]->Coin = 77;
        qvtest::LogCapture log;
        EXPECT_FALSE(Infoinspector::SetPlayerList(Reply<Roles_JsonBundle>(c.reply)));
        // -1 marks a slot without a role. The first role reaches slot 0 only when the list itself
        // was well formed.
        EXPECT_EQ(slots[0]->RoleID, c.wholeReplyBad ? -1 : 1);
        EXPECT_EQ(slots[1]->RoleID, -1);
        EXPECT_EQ(slots[1]->Coin, 77);
        if (!c.wholeReplyBad) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPlayerList Failed!: "));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(StoreBadReplyTest, FarmFillersRefuseAStatusOutsideThePlotStates) {
    // The values lie on both sides of the accepted range: 8 is accepted below as Idle, while -1
    // and 9 are refused.
    for (int32_t status : {-1, 9, 1000}) {
        SCOPED_TRACE(status);
        StartWithRole();
        auto& plots = Role().farmFields;
        qvtest::LogCapture log;
        EXPECT_FALSE(Infoinspector::SetCurrentPlayerFarm(Reply<Farm_JsonBundle>(
            R"({"CropList":[{"Index":1,"ItemID":2001,"Status":8},{"Index":2,"ItemID":2001,"Status":)" +
            std::to_string(status) + "}]}")));
        EXPECT_EQ(plots[1]->farmfiedState, FarmFiedState::Idle);
        EXPECT_EQ(plots[2]->farmfiedState, FarmFiedState::NoSeed);
        EXPECT_EQ(plots[2]->seedItemID, -1);

        Tanglow::Common::ResponeFarmBundle tcp;
        // The list is optional and starts out empty, so it must be created before push_back may go
        // through it.
        tcp.List.emplace();
        Tanglow::Common::Crop crop;
        crop.Index = 3;
        crop.ItemID = 2001;
        // The TCP field is one byte wide, so the values wrap: -1 becomes 255, 1000 becomes 232
        // (1000 - 3 * 256), and 9 stays 9. All of them are still above 8.
        crop.Status = static_cast<uint8_t>(status);
        tcp.List->push_back(crop);
        EXPECT_FALSE(Infoinspector::SetCurrentPlayerFarm(tcp));
        // Plot 3 is used because the JSON reply above addressed plots 1 and 2.
        EXPECT_EQ(plots[3]->farmfiedState, FarmFiedState::NoSeed);
        EXPECT_EQ(plots[3]->seedItemID, -1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SetCurrentPlayerFarm Failed!: "));
        TearDown();
        SetUp();
    }
}
