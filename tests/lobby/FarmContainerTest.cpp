// The farm's part in the lobby: its seed check over the lobby's seed bag, the refetch when the
// application regains focus after a connection failure, the ornamental trees' screens and the
// plots' countdown text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "farm/FarmContainer.h"
#include "farm/Farmfield.h"

namespace {

using lobbytest::LobbyTest;

TEST_F(LobbyTest, SeedCheckHidesEmptyRowsAndShowsTheNoticeOnlyWhenAllAreEmpty) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    auto* farm = world().FindFirstComponent<FarmContainer>();
    auto& rows = lobby()->seedList;
    ASSERT_EQ(rows.size(), 3u);  // counts 3, 0, 5
    // Row 1 holds a count of 0. It is switched on first so that finding it off below shows the
    // check itself hid it.
    rows[1]->SetActive(true);
    EXPECT_FALSE(farm->CheckSeedIsEmpty());
    EXPECT_FALSE(rows[1]->activeSelf());
    EXPECT_TRUE(rows[0]->activeSelf());
    EXPECT_EQ(lobby()->NoSeedMsgText_CG->alpha(), 0.f);
    // The check judges these same entries, so zeroing them is enough to turn its answer to true,
    // without a refetch.
    for (auto& entry : lobby()->m_list) entry->count = 0;
    EXPECT_TRUE(farm->CheckSeedIsEmpty());
    for (auto* row : rows) EXPECT_FALSE(row->activeSelf());
    EXPECT_EQ(lobby()->NoSeedMsgText_CG->alpha(), 1.f);
}

TEST_F(LobbyTest, RegainedFocusClearsTheConnectionFailureAndRefetchesFarmAndPlayer) {
    FailWith("/home/player", "3,2");
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    ASSERT_TRUE(lobby()->_isConnectFail);
    // The good reply is in place before the focus returns, because that event starts the refetch.
    // Its third value, 7, is the level awaited at the end.
    Reply("/home/player", lobbytest::PlayerReply(5, 6, 7, 1, 2, 3, 4, 5, 6));
    server().clearRequests();
    world().SendFocus(true);
    // Read before the test steps a frame: the flag falls with the focus event and does not wait
    // for a good reply.
    EXPECT_FALSE(lobby()->_isConnectFail);
    ASSERT_TRUE(StepUntilLobbyRequests(2));
    std::vector<std::string> paths = LobbyPaths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/home/farm", "/home/player"}));
    ASSERT_TRUE(stepUntil([&] { return role->Level == 7; }, 300));
}

// A tree placed (+) or gone (-), then the screens that are on.
struct TreeStep {
    int32_t itemId;
    bool placed;
    // The whole set of screens expected after the step, not just the change it made.
    std::vector<std::string> on;
};
struct TreeCase {
    const char* name;
    std::vector<TreeStep> steps;
};

constexpr const char* kTobrin = "objFX_TobrinScreen";
constexpr const char* kRose = "objFX_RoseScreen";
constexpr const char* kHeart = "objFX_HeartScreen";
constexpr const char* kGift = "objFX_XmasGifTreeScreen";
constexpr const char* kShared = "objFX_NewYearBCTreeScreen";
constexpr const char* kFantasy = "objFX_FantasyTreeScreen";

std::vector<std::string> ScreensOn(const FarmContainer& farm) {
    std::vector<std::string> on;
    for (const auto& [name, screen] : farm.screens)
        if (farm.ScreenOn(name)) on.push_back(name);
    std::sort(on.begin(), on.end());
    return on;
}

// The steps show two layers. In one, 1055 covers 1050; in the other, 1659 covers 1056 and 1049,
// and the screen shared by 1671 and 1676 covers 1049. So 1049 keeps its screen beside 1055 but not
// beside 1659. Steps build on each other: 1055 placed twice and taken once still counts 1, and the
// rose screen goes with the second removal.
TEST_F(LobbyTest, TreeScreensShowTheHighestKindStandingInEachLayer) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    auto* farm = world().FindFirstComponent<FarmContainer>();
    ASSERT_EQ(farm->screens.size(), FarmContainer::kTreeScreens);
    const std::vector<TreeCase> cases = {
        {"two roses over a cherry",
         {{1050, true, {kTobrin}},
          {1055, true, {kRose}},
          {1055, true, {kRose}},
          {1055, false, {kRose}},
          {1055, false, {kTobrin}}}},
        {"a higher kind ripens over a lower one and goes again",
         {{1056, true, {kHeart}}, {1659, true, {kGift}}, {1659, false, {kHeart}}}},
        {"a lower kind under a higher one changes nothing",
         {{1659, true, {kGift}}, {1056, true, {kGift}}, {1049, true, {kGift}}}},
        {"the shared screen stays while either tree stands",
         {{1049, true, {kFantasy}},
          {1671, true, {kShared}},
          {1676, true, {kShared}},
          {1671, false, {kShared}},
          {1676, false, {kFantasy}}}},
        {"the layers are apart",
         {{1049, true, {kFantasy}}, {1050, true, {kFantasy, kTobrin}}, {1055, true, {kFantasy, kRose}}}},
        {"a counter never goes below 0", {{1055, false, {}}, {1055, true, {kRose}}}},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a 1050 standing; without the reset its count would carry over into
        // the next cases.
        farm->ResetTreeParticleCount();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const TreeStep& step = c.steps[i];
            farm->SetTreeParticle(step.itemId, step.placed);
            std::vector<std::string> want = step.on;
            std::sort(want.begin(), want.end());
            EXPECT_EQ(ScreensOn(*farm), want) << "after step " << i;
        }
    }
    // This reads what the last case left, so that case must stay last. A removal at 0 leaves the
    // counter at 0 and the planting makes it 1; a counter that had gone to -1 would be back at 0
    // here.
    EXPECT_EQ(farm->TreeCount(1055), 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "玫瑰種子數量小於0"));
    farm->SetTreeParticle(2001, true);
    EXPECT_TRUE(log().Contains("找不到觀賞植物 ItemID : 2001"));
}

TEST_F(LobbyTest, AFarmRefetchShowsOnlyTheTreesThatStillStand) {
    Reply("/home/farm", R"({"CropList":[{"Index":0,"UUID":1,"ItemID":1050,"ActivitySec":0,"Status":7},)"
                        R"({"Index":1,"UUID":2,"ItemID":1049,"ActivitySec":0,"Status":7}]})");
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    auto* farm = world().FindFirstComponent<FarmContainer>();
    EXPECT_EQ(ScreensOn(*farm), (std::vector<std::string>{kFantasy, kTobrin}));
    // The cherry tree was harvested elsewhere; the maple still stands.
    Reply("/home/farm", R"({"CropList":[{"Index":0,"UUID":1,"ItemID":0,"ActivitySec":0,"Status":1},)"
                        R"({"Index":1,"UUID":2,"ItemID":1049,"ActivitySec":0,"Status":7}]})");
    lobby()->SetFarmInfo();
    ASSERT_TRUE(StepUntilSettled());
    stepFrames(2);
    EXPECT_EQ(ScreensOn(*farm), (std::vector<std::string>{kFantasy}));
    EXPECT_EQ(farm->TreeCount(1050), 0);
    // One and not two: the refetch counts the trees anew instead of adding to the count of the
    // first reply.
    EXPECT_EQ(farm->TreeCount(1049), 1);
}

TEST(FarmfieldCountdown, ShowsHoursMinutesSecondsOfTheDayPartOrDashesBelowZero) {
    // 90000 is 86400 + 3600, so the whole day drops out and one hour is left. Fractions are cut
    // toward zero: 3661.9 counts as 3661 and -0.5 as 0, which is why the dashes begin at -1.
    const std::pair<float, const char*> cases[] = {
        {90000.f, "01:00:00"},  // 25 hours: the day is not shown
        {59.f, "00:00:59"},    {3661.9f, "01:01:01"},
        {0.f, "00:00:00"},     {-0.5f, "00:00:00"},  // less than a second below zero
        {-1.f, "--:--:--"},    {-3600.f, "--:--:--"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Farmfield::FormatCountdown(seconds), text) << seconds;
}

}  // namespace
