// The farm's part in the lobby: its seed check over the lobby's seed bag, and the refetch when
// the application regains focus after a connection failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "farm/FarmContainer.h"

namespace {

using lobbytest::LobbyTest;

TEST_F(LobbyTest, SeedCheckHidesEmptyRowsAndShowsTheNoticeOnlyWhenAllAreEmpty) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    auto* farm = world().FindFirstComponent<FarmContainer>();
    auto& rows = lobby()->seedList;
    ASSERT_EQ(rows.size(), 3u);  // counts 3, 0, 5
    rows[1]->SetActive(true);
    EXPECT_FALSE(farm->CheckSeedIsEmpty());
    EXPECT_FALSE(rows[1]->activeSelf());
    EXPECT_TRUE(rows[0]->activeSelf());
    EXPECT_EQ(lobby()->NoSeedMsgText_CG->alpha(), 0.f);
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
    Reply("/home/player", lobbytest::PlayerReply(5, 6, 7, 1, 2, 3, 4, 5, 6));
    server().clearRequests();
    world().SendFocus(true);
    EXPECT_FALSE(lobby()->_isConnectFail);
    ASSERT_TRUE(StepUntilLobbyRequests(2));
    std::vector<std::string> paths = LobbyPaths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/home/farm", "/home/player"}));
    ASSERT_TRUE(stepUntil([&] { return role->Level == 7; }, 300));
}

}  // namespace
