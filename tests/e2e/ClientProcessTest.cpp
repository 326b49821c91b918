// The real client binary against a local game server process, as the run command starts them.
// Costs a few seconds of wall time (the client runs in real time).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "gameserver/LobbyHandlers.h"
#include "lobby/WatchUIManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using qvtest::ClientRun;

TEST(ClientProcess, ScriptAndStandardInputDriveTheClientFromBootToLogin) {
    ClientRun run("client");
    run.Write("script.txt", "# a short tour\nhelp\nwait 0.5\ndump\n");

    ASSERT_TRUE(run.StartServer(false)) << run.serverOut();
    auto deadline = Clock::now() + std::chrono::seconds(20);

    ASSERT_TRUE(run.StartClient("script.txt", 60, true));
    std::string out;
    bool reached = run.ReadUntil(
        out,
        {"== scene 00.SceneBoot", "label VersionText: v1.0.0", "> help", "> dump", "== scene 01.SceneLogin"},
        deadline);
    // Then a person types: quit.
    ASSERT_TRUE(run.Type("quit\n"));
    run.ReadUntil(out, {"> quit"}, deadline);
    int clientExit = run.WaitClient(deadline);
    int serverExit = run.StopServer(deadline);

    EXPECT_TRUE(reached) << out;
    EXPECT_NE(out.find("> quit"), std::string::npos) << out;
    EXPECT_EQ(clientExit, 0) << out;
    EXPECT_EQ(serverExit, 0);
    // No popup: the local server's version is the client's.
    EXPECT_EQ(out.find("== popup"), std::string::npos) << out;
}

// The client of a player build holds no log-in harness: asked for one, it stops at start.
TEST(ClientProcess, APlayerBuildRefusesTheSlotMachineHarness) {
#ifdef QV_CLIENT_HAS_HARNESS
    GTEST_SKIP() << "this client is a developer build";
#endif
    ClientRun run("harness");
    run.Write("harness.json", "{}");
    EXPECT_EQ(run.RunClient({"--slot-harness", (run.dir() / "harness.json").string(), "--seconds", "5"},
                            Clock::now() + std::chrono::seconds(20)),
              2);
}

// The guest-login script of docs/playing.md, as scripts/run runs it: the first run downloads the bundles
// after the prompt and reaches role selection; the second, with the same data folder, finds
// nothing changed and goes there without a prompt.
constexpr const char* kGuestScript = R"(# the login scene: the first region, remembered, then the guest button
wait for LoginCanvas/Login/BtnGuestLogin
# the daily announcement over it: close it once it has faded in
wait for LoginCanvas/LoginMessage/Close 3
wait 0.6
press LoginCanvas/LoginMessage/Close
pick LoginCanvas/Login/DropdownServer 1
toggle LoginCanvas/Login/ToggleRemember
press LoginCanvas/Login/BtnGuestLogin
wait for Popups/PopupError/Panel/Button0
wait 0.5
press Popups/PopupError/Panel/Button0
wait for Popups/PopupConnection/Panel/Button0 8
wait 0.5
press Popups/PopupConnection/Panel/Button0
wait 8
)";

TEST(ClientProcess, ScriptedGuestLoginReachesRoleSelectionAndTheNextRunDownloadsNothing) {
    ClientRun run("guest");
    run.Write("guest.txt", kGuestScript);

    ASSERT_TRUE(run.StartServer(true)) << run.serverOut();
    auto deadline = Clock::now() + std::chrono::seconds(20);

    auto once = [&](std::string& out) {
        deadline = Clock::now() + std::chrono::seconds(60);
        if (!run.StartClient("guest.txt", 40)) return false;
        bool reached = run.ReadUntil(out, {"== scene 02.SceneSelectPlayer"}, deadline);
        run.StopClient(deadline);
        return reached;
    };
    std::string first, second;
    bool firstReached = once(first);
    std::ifstream regionFile(run.dir() / "data" / "Scripts/00.Core/JsonData/Region.json");
    std::string region((std::istreambuf_iterator<char>(regionFile)), {});
    bool secondReached = once(second);
    run.StopServer(deadline);

    ASSERT_TRUE(firstReached) << first;
    EXPECT_NE(first.find("== popup PopupError"), std::string::npos) << first;       // the guest notice
    EXPECT_NE(first.find("== popup PopupConnection"), std::string::npos) << first;  // the download prompt
    EXPECT_EQ(region, "{\"Region\":1}\n");  // remembered for the next start
    ASSERT_TRUE(secondReached) << second;
    EXPECT_EQ(second.find("== popup PopupConnection"), std::string::npos) << second;
}

// The role script of docs/playing.md: after the guest login, a role is made, the game enters the lobby and
// its dump shows the player bar filled with the new role's record.
constexpr const char* kRoleScript = R"(wait for SelectPlayerCanvas/Select/btn_create 10
wait 1
press Popups/PopupError/Panel/Button0
press SelectPlayerCanvas/Select/btn_create
wait for SelectPlayerCanvas/Create/input_name 5
type SelectPlayerCanvas/Create/input_name Mira
press SelectPlayerCanvas/Create/btn_CreatePlayer
wait for Popups/PopupError/Panel/Button0 5
wait 0.5
press Popups/PopupError/Panel/Button0
press SelectPlayerCanvas/Select/btn_Select
wait 8
dump
)";

// The pet-panel script of docs/playing.md, run in the lobby the role script reached.
constexpr const char* kPetScript = R"(press WatchCanvas/PetTeamBtn
wait 0.5
toggle WatchCanvas/CanvasPet_CG/Teams/Team1_Toggle
press WatchCanvas/CanvasPet_CG/TeamMembers/Slot0/iconTrigger
press WatchCanvas/CanvasPet_CG/Inf_PetScroll/Viewport/Content/0/Cell0/RareType
wait 1
hold WatchCanvas/CanvasPet_CG/Inf_PetScroll/Viewport/Content/0/Cell0/RareType 0.6
wait 0.5
press WatchCanvas/CanvasPet_CG/PetInfoFrame/ExitPetInfoBtn
wait 0.5
press WatchCanvas/CanvasPet_CG/Inf_PetScroll/Viewport/Content/0/Cell0/LevelUpBtn
wait 0.5
press WatchCanvas/CanvasPet_CG/LevelUpFrame_CG/UpgrateBtn
wait 2
dump
)";

TEST(ClientProcess, ScriptedGuestCreatesARoleAndEntersTheLobby) {
    ClientRun run("role");
    std::string guest = kGuestScript;
    guest.erase(guest.rfind("wait 8\n"));
    run.Write("role.txt", guest + kRoleScript + kPetScript);

    ASSERT_TRUE(run.StartServer(true)) << run.serverOut();
    auto deadline = Clock::now() + std::chrono::seconds(60);
    ASSERT_TRUE(run.StartClient("role.txt", 70));
    auto start = qvtools::LobbyHandlers::LoadStartingRole(qvtools::LobbyHandlers::StartingRoleFile());
    ASSERT_TRUE(start);
    auto number = [&](const char* key) { return std::to_string((*start)[key].get<int>()); };
    const std::vector<std::string> bar{
        "label PlayerBar/textLv: " + number("Level"),
        "label PlayerBar/textFatigue: " + number("Fatigue") + "/" + number("TotalFatigue"),
        "label PlayerBar/textStoneCoumt: " + WatchUIManager::FormatN0((*start)["Coin"].get<int>())};
    std::string out;
    bool reached = run.ReadUntil(out, {"== scene 03.SceneMainLobby", "> dump"}, deadline);
    // The scene change printed the bar too: only what follows the command counts.
    std::string dumped = reached ? out.substr(out.find("> dump")) : std::string();
    bool shown = reached && run.ReadUntil(dumped, bar, deadline);
    // The pet script's dump: the slot filled, the pet a level up, its price paid on the server.
    const int coinsLeft = (*start)["Coin"].get<int>() - 100;
    const std::vector<std::string> pets{
        "label CanvasPet_CG/TeamMembers/Slot0/level: 2", "label CanvasPet_CG/LevelUpFrame_CG/LVBeforeText: 2",
        "label PlayerBar/textStoneCoumt: " + WatchUIManager::FormatN0(coinsLeft)};
    std::string rest = shown ? dumped.substr(dumped.find("> dump") + 6) : std::string();
    bool second = shown && run.ReadUntil(rest, {"> dump"}, deadline);
    std::string petDump = second ? rest.substr(rest.find("> dump")) : std::string();
    bool petsShown = second && run.ReadUntil(petDump, pets, deadline);
    out += rest + petDump;
    run.StopClient(deadline);
    run.StopServer(deadline);

    ASSERT_TRUE(reached) << out;
    EXPECT_NE(out.find("text 1: Succeeded"), std::string::npos) << out;
    EXPECT_TRUE(shown) << dumped;
    EXPECT_TRUE(petsShown) << petDump;
    EXPECT_EQ(out.find("\n! "), std::string::npos) << out;  // every command of the script was taken
}

// The README's store script: after the role script, a purchase in the buy shop and a sale in the
// sell shop; the dumps show the result pages and the player bar after each.
constexpr const char* kStoreScript =
    R"(# the store's entry panel, then the buy shop: it opens once its four tabs have arrived
press WatchCanvas/WatchButtons/btnStore_MiainLobby
wait 0.6
press WatchCanvas/canvasGroupStoreMainLobby/btnShop_MiainLobby_Store
wait for WatchCanvas/canvasGroupStoreShop/scrollList_Shop_Store/Viewport/Content/0/Slot0 5
wait 0.6
# tab 0's first offer, 2 pet food for 80 coins: one batch more, then buy
press WatchCanvas/canvasGroupStoreShop/scrollList_Shop_Store/Viewport/Content/0/Slot0
press WatchCanvas/canvasGroupStoreShop_Trade/btnIncrease_Trade_Shop_Store
press WatchCanvas/canvasGroupStoreShop_Trade/btnShop_Trade_Shop_Store
wait 2
dump
press WatchCanvas/canvasGroupStoreShop_Result/btnBack_Result_Shop_Store
press WatchCanvas/canvasGroupStoreShop/btnBack_Shop_Store
wait 0.6
# the sell shop: its seed tab's third row, the only sunflower seed, for 8 coins
press WatchCanvas/canvasGroupStoreMainLobby/btnSell_MiainLobby_Store
wait for WatchCanvas/canvasGroupStoreSell/scrollList_Sell_Store/Viewport/Content/2/Btn 5
wait 0.6
press WatchCanvas/canvasGroupStoreSell/scrollList_Sell_Store/Viewport/Content/2/Btn
press WatchCanvas/canvasGroupStoreSell_Trade/btnShop_Trade_Sell_Store
wait 2
dump
)";

TEST(ClientProcess, ScriptedStoreBuysAndSellsAgainstTheLocalServer) {
    ClientRun run("store");
    std::string guest = kGuestScript;
    guest.erase(guest.rfind("wait 8\n"));
    run.Write("store.txt", guest + kRoleScript + kStoreScript);

    ASSERT_TRUE(run.StartServer(true)) << run.serverOut();
    auto deadline = Clock::now() + std::chrono::seconds(80);
    ASSERT_TRUE(run.StartClient("store.txt", 70));
    std::string out;
    bool reached = run.ReadUntil(out,
                                 {"== scene 03.SceneMainLobby",
                                  "> press WatchCanvas/canvasGroupStoreSell_Trade/btnShop_Trade_Sell_Store"},
                                 deadline);
    std::string tail;
    if (reached) {
        tail =
            out.substr(out.find("> press WatchCanvas/canvasGroupStoreSell_Trade/btnShop_Trade_Sell_Store"));
        reached =
            run.ReadUntil(tail, {"> dump", "Get CoinX8", "label PlayerBar/textStoneCoumt: 348"}, deadline);
    }
    run.StopClient(deadline);
    run.StopServer(deadline);

    ASSERT_TRUE(reached) << out << tail;
    out = out.substr(0, out.find("> press WatchCanvas/canvasGroupStoreSell_Trade/btnShop_Trade_Sell_Store")) +
          tail;
    const std::string bought =
        out.substr(out.find("> press WatchCanvas/canvasGroupStoreShop_Trade/btnShop_Trade_Shop_Store"));
    EXPECT_NE(bought.find("X4"), std::string::npos) << bought;
    EXPECT_NE(bought.find("label PlayerBar/textStoneCoumt: 340"), std::string::npos) << bought;
    EXPECT_NE(tail.find("Get CoinX8"), std::string::npos) << tail;
    EXPECT_NE(tail.find("label PlayerBar/textStoneCoumt: 348"), std::string::npos) << tail;
    EXPECT_EQ(out.find("\n! "), std::string::npos) << out;  // every command of the script was taken
}

// The README's backpack script, on a server whose new roles start with a starter package and an
// energy tank: the panel opens on the item tab, a hold shows the tank's info, and the package is
// used; the server's notice names what it gave and the panel shows the new counts.
constexpr const char* kBagState =
    R"({"state":{"startingRole":{"Coin":500,"GCoin":20,"Fatigue":20,"TotalFatigue":30,"FatigueSec":300,)"
    R"("BagSize":100,"PetSize":50,"FarmSize":20,"Bag":[{"ItemType":15,"ItemID":2001,"Quantity":5},)"
    R"({"ItemType":30,"ItemID":1301,"Quantity":1},{"ItemType":27,"ItemID":1201,"Quantity":1}],)"
    R"("Pets":[{"PetID":101},{"PetID":201}],"Team":[[0,1,-1,-1]]}}})";
constexpr const char* kBagScript =
    R"(# the backpack: the Bag button fetches the player, the pets and the bag, then shows the pet tab
press WatchCanvas/WatchButtons/OpenBPBtn
wait 1
toggle WatchCanvas/CVBackPack_CG/ToggleItem
dump
# a hold on the energy tank shows its info
hold WatchCanvas/CVBackPack_CG/BP_ScrollZK/Viewport/Content/0/Cell0 0.8
wait 0.5
press WatchCanvas/ItemInfo_CG/CloseItemInfoBtn
# a tap on the starter package asks to use it; confirm: the server's notice, then the new counts
press WatchCanvas/CVBackPack_CG/BP_ScrollZK/Viewport/Content/0/Cell1
wait 0.5
press WatchCanvas/ItemUse_CG/ConfirmBtn
wait for Popups/PopupError/Panel/Button0 5
wait 0.5
press Popups/PopupError/Panel/Button0
wait 1
dump
)";

TEST(ClientProcess, ScriptedBackpackUsesAStarterPackage) {
    ClientRun run("bag");
    std::string guest = kGuestScript;
    guest.erase(guest.rfind("wait 8\n"));
    std::string role = kRoleScript;
    role.erase(role.rfind("dump\n"));
    run.Write("bag.txt", guest + role + kBagScript);
    run.Write("state.json", kBagState);

    ASSERT_TRUE(run.StartServer(true, (run.dir() / "state.json").string())) << run.serverOut();
    auto deadline = Clock::now() + std::chrono::seconds(70);
    ASSERT_TRUE(run.StartClient("bag.txt", 60));
    std::string out;
    bool reached = run.ReadUntil(out, {"== popup PopupError", "text 0: Starter Package"}, deadline);
    std::string after = reached ? out.substr(out.rfind("text 0: Starter Package")) : std::string();
    bool shown =
        reached && run.ReadUntil(after,
                                 {"label CVBackPack_CG/Tex_Number: 2/100",
                                  "label CVBackPack_CG/BP_ScrollZK/Viewport/Content/0/Cell1/Count: 8",
                                  "label PlayerBar/textStoneCoumt: 700"},
                                 deadline);
    run.StopClient(deadline);
    run.StopServer(deadline);

    ASSERT_TRUE(reached) << out;
    EXPECT_NE(out.find("label CVBackPack_CG/Tex_Number: 3/100"), std::string::npos) << out;
    EXPECT_NE(out.find("text 1: Carrot Seed X 3\\nCoin X 200"), std::string::npos) << out;
    EXPECT_TRUE(shown) << after;
    EXPECT_EQ(out.find("\n! "), std::string::npos) << out;  // every command of the script was taken
}

// The farm lines of docs/playing.md on the backpack script's state (five carrot seeds of 60 s, for the
// guide's sunflower of 300 s, so `wait 61` for its `wait 301`), after the lobby's own pages are
// closed: a plot sown, watered, grown on the server's real clock and harvested. The final dump shows
// the harvested plot's grey dry soil, nothing on it, and the seed row's count after +2.
constexpr const char* kFarmScript = R"farm(wait 10
press WatchCanvas/canvasGroupNews/btnBackNews
wait 1
press WatchCanvas/SignRewardCG/Exit_DailyRewardBTN
wait 1
press WatchCanvas/WatchButtons/ButtonOpenFarm
wait 1
press "WatchCanvas/objSeedBag/SeedBagContainer/btn_Seed(Clone)"
hold 420 645 0.2
press "WatchCanvas/objSeedBag/SeedBagContainer/btn_Seed(Clone)"
toggle WatchCanvas/objSeedBag/ToggleWaterer
hold 420 645 0.2
toggle WatchCanvas/objSeedBag/ToggleWaterer
wait 61
hold 420 645 0.2
wait 1
dump
)farm";

TEST(ClientProcess, ScriptedFarmSowsWatersAndHarvestsOnTheServersClock) {
    ClientRun run("farm");
    std::string guest = kGuestScript;
    guest.erase(guest.rfind("wait 8\n"));
    std::string role = kRoleScript;
    role.erase(role.rfind("wait 8\ndump\n"));
    run.Write("farm.txt", guest + role + kFarmScript);
    run.Write("state.json", kBagState);

    ASSERT_TRUE(run.StartServer(true, (run.dir() / "state.json").string())) << run.serverOut();
    auto deadline = Clock::now() + std::chrono::seconds(115);
    ASSERT_TRUE(run.StartClient("farm.txt", 110));
    std::string out;
    const std::string harvested = "  model FarmContainer/Farmfield5: farm_dry #808080\n";
    bool reached = run.ReadUntil(out, {"> wait 61", harvested, "btn_Seed(Clone): 6\n"}, deadline);
    run.StopClient(deadline);
    run.StopServer(deadline);

    ASSERT_TRUE(reached) << out;
    const std::string last = out.substr(out.rfind("> dump"));
    EXPECT_EQ(last.find("FarmContainer/Farmfield5/CropTrans/"), std::string::npos) << last;
    EXPECT_EQ(out.find("\n! "), std::string::npos) << out;  // every command of the script was taken
}

}  // namespace

namespace {

// The README's park script, after the role script: the lobby's own pages closed once its replies are
// in (a generous wait: the suite runs beside it), the pie menu's park button, the wheel opened and
// spun, its result confirmed, back to the carousel, the slot machine opened and spun, its result
// closed, then back to the carousel and the lobby. The server's seed makes the wheel pay the coins
// that the slot's spin costs.
constexpr const char* kParkScript = R"(wait 12
press WatchCanvas/canvasGroupNews/btnBackNews
wait 1
press WatchCanvas/SignRewardCG/Exit_DailyRewardBTN
wait 1
press WatchCanvas/WatchFace/BtnEntertainment
wait for EntertainmentCanvas/MainLobby/btnOpenGames 10
wait 2
press EntertainmentCanvas/MainLobby/btnOpenGames
wait 1
press EntertainmentCanvas/LuckySpin/btnPlay
wait 9
press EntertainmentCanvas/Result/btnConfirm
wait 1
press EntertainmentCanvas/LuckySpin/btnBack
wait 1
press EntertainmentCanvas/MainLobby/btnRight
wait 1
press EntertainmentCanvas/MainLobby/btnOpenGames
wait 1
press EntertainmentCanvas/SlotMachine/LaoHuJi/btnSpin
wait 15
press EntertainmentCanvas/SlotMachine/Prompt/btnConfirm
wait 1
press EntertainmentCanvas/SlotMachine/btnBack
wait 1
press EntertainmentCanvas/MainLobby/btnBackMainScene
wait 4
dump
)";

TEST(ClientProcess, ScriptedParkVisitSpinsTheWheelAndReturnsToTheLobby) {
    ClientRun run("park");
    std::string script = std::string(kGuestScript);
    script.erase(script.rfind("wait 8\n"));
    script += kRoleScript;
    script.erase(script.rfind("wait 8\ndump\n"));
    script += kParkScript;
    run.Write("park.txt", script);
    // Seed 2: the wheel pays 1000 coins.
    run.Write("state.json", R"({"state":{"randomSeed":2}})");

    ASSERT_TRUE(run.StartServer(true, (run.dir() / "state.json").string())) << run.serverOut();
    auto deadline = Clock::now() + std::chrono::seconds(130);
    ASSERT_TRUE(run.StartClient("park.txt", 120));
    std::string out;
    bool reached = run.ReadUntil(
        out, {"== scene 05.SceneEntertainment", "== scene 03.SceneMainLobby", "> dump"}, deadline);
    run.StopClient(deadline);
    run.StopServer(deadline);

    ASSERT_TRUE(reached) << out;
    EXPECT_EQ(out.find("\n! "), std::string::npos) << out;  // every press found its widget
}

}  // namespace

namespace {

// The combat script of docs/playing.md: after the role script, the prologue's first level from the
// lobby's combat pages, its story and its battle on automatic play, the result page, and its "Next",
// which brings the lobby back with the next level's ready page open.
constexpr const char* kCombatScript = R"(press WatchCanvas/btnCombatChapter
wait 0.5
press WatchCanvas/canvasGroupCombatChapter/scrollCombatChapter/Chapter0/btnChapter
wait 0.5
press WatchCanvas/canvasGroupCombatLevel/scrollCombatLevel/Viewport/Content/0/levelBtn
wait 0.5
press WatchCanvas/canvasGroupCombatReady/btnStartCanbat
wait for BattleCanvas/PauseButton 15
wait 2
tap 540 960
wait 1
tap 540 960
wait 1
tap 540 960
wait 1
tap 540 960
wait 1
press BattleCanvas/PetHud/AutoButton
wait 35
dump
press ResultCanvas/SuccessFrame/NextLevelBtn
wait for WatchCanvas/canvasGroupCombatReady/btnStartCanbat 20
wait 4
dump
)";

TEST(ClientProcess, ScriptedCombatPagesPlayALevelAndReturnToTheLobby) {
    ClientRun run("combat");
    std::string guest = kGuestScript;
    guest.erase(guest.rfind("wait 8\n"));
    run.Write("combat.txt", guest + kRoleScript + kCombatScript);

    ASSERT_TRUE(run.StartServer(true)) << run.serverOut();
    auto deadline = Clock::now() + std::chrono::seconds(115);
    ASSERT_TRUE(run.StartClient("combat.txt", 110));
    std::string out;
    bool reached = run.ReadUntil(
        out,
        {"== scene 03.SceneMainLobby", "> press WatchCanvas/canvasGroupCombatReady/btnStartCanbat",
         "== scene 04.SceneBattle", "label SuccessFrame/VictoryTitle: Victory",
         "> press ResultCanvas/SuccessFrame/NextLevelBtn", "== scene 03.SceneMainLobby",
         "label canvasGroupCombatReady/textLevelName: Prologue 2"},
        deadline);
    run.StopClient(deadline);
    run.StopServer(deadline);

    ASSERT_TRUE(reached) << out;
    EXPECT_EQ(out.find("\n! "), std::string::npos) << out;  // every command of the script was taken
    size_t back = out.find("> press ResultCanvas/SuccessFrame/NextLevelBtn");
    EXPECT_LT(out.find("label SuccessFrame/VictoryTitle: Victory"), back) << out;
    EXPECT_NE(out.find("== scene 03.SceneMainLobby", back), std::string::npos) << "the lobby again";
    EXPECT_NE(out.find("label canvasGroupCombatReady/textLevelName: Prologue 2", back), std::string::npos)
        << "with the next level's ready page open";
}

}  // namespace
