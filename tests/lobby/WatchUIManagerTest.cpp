// The watch hub: the panels it builds and what it hands them, the player bar, fatigue
// regeneration on the virtual clock, the refreshes the panels call and their failure popups.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "LobbyFixture.h"
#include "data/prefs/QZVJsonFile.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "inventory/BackPackManager.h"
#include "inventory/PetBackageManager.h"
#include "lobby/GameEventManager.h"
#include "lobby/MenuManager.h"
#include "lobby/ModelDisplayManager.h"
#include "lobby/NewsManager.h"
#include "lobby/SignRewardManager.h"
#include "lobby/SystemSettingManager.h"
#include "scenes/MainLobbyScene.h"
#include "shop/StoreMainLobbySystem.h"
#include "shop/StoreSellSystem.h"
#include "shop/StoreShopSystem.h"
#include "story/CombatManager.h"

namespace {

using lobbytest::LobbyTest;
using Quorvale::Infoinspector;

// The hub on its own in the boot scene, with a player bar of its own; the role as role selection
// leaves it, before any lobby reply.
class HubTest : public LobbyTest {
protected:
    // The hub's object stays inactive while the bar's labels and images are assigned, and
    // activating it at the end starts the hub with them in place. That start already fills the bar
    // and runs a first fatigue step, so a test sets the role's values before calling this.
    WatchUIManager* MakeHub() {
        engine::Object* o = world().CreateObject("Hub");
        o->SetActive(false);
        auto* h = o->AddComponent<WatchUIManager>();
        h->textFatigue = engine::UiBuilder::CreateLabel(o, "textFatigue", "", {0, 0}, {100, 40});
        h->textLv = engine::UiBuilder::CreateLabel(o, "textLv", "", {0, 0}, {100, 40});
        h->textStoneCoumt = engine::UiBuilder::CreateLabel(o, "textStoneCoumt", "", {0, 0}, {100, 40});
        h->textStoneCoumtG = engine::UiBuilder::CreateLabel(o, "textStoneCoumtG", "", {0, 0}, {100, 40});
        h->imageFatigue = engine::UiBuilder::CreateImage(o, "imageFatigue", {0, 0}, {100, 10});
        h->textExp = engine::UiBuilder::CreateImage(o, "textExp", {0, 0}, {100, 10});
        o->SetActive(true);
        return h;
    }
    // Sets the seconds left until the next point, the length each new countdown starts from, the
    // current points and their cap. The last two are stored as 16-bit numbers, so they must fit
    // that range.
    void SetFatigue(float nextSec, int fatigueSec, int fatigue, int total) {
        role->NextSec = nextSec;
        role->FatigueSec = fatigueSec;
        role->Fatigue = static_cast<int16_t>(fatigue);
        role->TotalFatigue = static_cast<int16_t>(total);
    }
};

TEST_F(LobbyTest, HubBuildsEveryPanelBeforeTheLobbyBeginsAndHandsOnWhatWasBuiltBefore) {
    EnterLobby();
    WatchUIManager* h = hub();
    // The lobby took the hub's sign-in panel and fade object at its own start: both existed.
    ASSERT_NE(h->GetSignRewardManager(), nullptr);
    // The lobby must hold the very objects the hub built, so pointers are compared, not contents.
    EXPECT_EQ(lobby()->_signRewardManager, h->GetSignRewardManager());
    EXPECT_EQ(lobby()->uIEventManager, h->uIEventManager.get());
    EXPECT_TRUE(h->_signRewardManager->initialized());
    EXPECT_TRUE(h->gameEventManager->initialized());
    EXPECT_TRUE(h->newsManager->initialized());
    EXPECT_TRUE(h->storeShopSystem->initialized());
    EXPECT_TRUE(h->storeSellSystem->initialized());
    EXPECT_TRUE(h->storeMainLobbySystem->initialized());
    EXPECT_TRUE(h->_ssm->initialized());
    EXPECT_TRUE(h->_bpManager->initialized());
    EXPECT_TRUE(h->combatManager->initialized());
    EXPECT_TRUE(h->_menuManager->initialized());
    ASSERT_NE(h->_modelDisplayManager, nullptr);
    EXPECT_TRUE(h->_modelDisplayManager->initialized()) << "started, so a tapped pet can be shown";
    EXPECT_EQ(h->mallManager, nullptr) << "nothing builds the mall";
    // Panels built later receive those built before them.
    EXPECT_EQ(h->newsManager->gameEventManager, h->gameEventManager.get());
    // The store's main panel works with the shop and sell panels, so it must receive the instances
    // checked above.
    EXPECT_EQ(h->storeMainLobbySystem->storeShopSystem, h->storeShopSystem.get());
    EXPECT_EQ(h->storeMainLobbySystem->storeSellSystem, h->storeSellSystem.get());
    EXPECT_EQ(h->storeShopSystem->btnShop_MiainLobby_Store, h->btnShop_MiainLobby_Store);
    EXPECT_EQ(h->_bpManager->_bpData.OpenBPBtn, h->BPData.OpenBPBtn);
    EXPECT_EQ(h->_bpManager->_bpData.CVBackPack_CG, h->BPData.CVBackPack_CG);
    EXPECT_EQ(h->combatManager->_farmCon, h->farmContainer);
    EXPECT_EQ(h->_signRewardManager->_farmContainer, h->farmContainer);
    // The calendar page's objects, each from the hub field of its name.
    SignRewardManager* sign = h->_signRewardManager.get();
    // Held as untyped pointers so that buttons, labels, images and groups fit in one table. The
    // left side is what the panel received, the right side the hub's own field.
    const std::pair<const void*, const void*> page[] = {{sign->_buttonSign, h->btnSign},
                                                        {sign->_SignRewardCG, h->SignRewardCG},
                                                        {sign->_Exit_DailyRewardBTN, h->Exit_DailyRewardBTN},
                                                        {sign->_RewardMsgCG, h->RewardMsgCG},
                                                        {sign->_Item_Img, h->Item_Img},
                                                        {sign->_ItemText, h->ItemText},
                                                        {sign->_Exit_RewardMsgBTN, h->Exit_RewardMsgBTN},
                                                        {sign->_CountText, h->CountText},
                                                        {sign->_ConfirmMsg_CG, h->ConfirmMsg_CG},
                                                        {sign->_ConfirmTitleText, h->ConfirmTitleText},
                                                        {sign->_SignYesBtn, h->SignYesBtn},
                                                        {sign->_SignNoBtn, h->SignNoBtn},
                                                        {sign->_ErrorMsg_CG, h->ErrorMsg_CG},
                                                        {sign->_Exit_ErrorMsgBtn, h->Exit_ErrorMsgBtn},
                                                        {sign->_ErrorMsgText, h->ErrorMsgText}};
    for (size_t i = 0; i < std::size(page); ++i) {
        // Checked first because two null pointers would compare equal and hide a part that was
        // never built. The printed index gives the row of the table.
        EXPECT_NE(page[i].second, nullptr) << i;
        EXPECT_EQ(page[i].first, page[i].second) << i;
    }
    EXPECT_EQ(sign->watch, h);
    EXPECT_EQ(sign->_WatchUIManager, h);
}

// The panel finds a day's parts by one index across parallel arrays, so every array needs one
// entry per button and in the same order.
TEST_F(LobbyTest, SignCellsFillSixArraysInTheOrderOfTheButtons) {
    EnterLobby();
    WatchUIManager* h = hub();
    const size_t cells = static_cast<size_t>(MainLobbyScene::kSignCells);
    ASSERT_EQ(h->signBtns.size(), cells);
    SignRewardManager* sign = h->_signRewardManager.get();
    for (auto size : {sign->_Hints.size(), sign->_Re_SignCG.size(), sign->_GetCG.size(),
                      sign->_GetText.size(), sign->_RewardImage.size(), sign->_DayText.size()})
        EXPECT_EQ(size, cells);
    for (size_t i = 0; i < cells; ++i) {
        engine::Object* cell = h->signBtns[i]->object();
        // The parent ties the label to its own button; equal sizes alone would not reveal arrays
        // that are shifted against each other.
        EXPECT_EQ(sign->_DayText[i]->object()->parent(), cell);
        // Days count from 1 while the arrays count from 0, so cell 0 reads "1".
        EXPECT_EQ(sign->_DayText[i]->text, std::to_string(i + 1));
        EXPECT_EQ(sign->_Hints[i], cell->Find("Hint"));
        EXPECT_EQ(sign->_RewardImage[i]->object()->name(), "Reward_sprite");
    }
}

TEST_F(HubTest, WithoutTheLanguageFileNoPanelIsBuilt) {
    // Removed before the hub is made, because its start reads the language file. The hub object
    // still exists afterwards, but its panels stay null and the failure is logged.
    std::filesystem::remove_all(std::filesystem::path(engine::Application::persistentDataPath()) / "Scripts");
    WatchUIManager* h = MakeHub();
    EXPECT_EQ(h->GetSignRewardManager(), nullptr);
    EXPECT_EQ(h->_menuManager, nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "WatchUIManager.StateBegin"));
}

// Needs no scene, since the formatter is static and works on its argument alone.
TEST(HubFormat, N0GroupsThousandsWithCommas) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},          {999, "999"},
        {1000, "1,000"},   {1234567, "1,234,567"},
        {-1234, "-1,234"}, {INT64_MIN, "-9,223,372,036,854,775,808"}};
    // The smallest 64-bit value is the hard case: its magnitude is one more than the largest
    // positive value, so it cannot simply be negated before grouping. Three digits, as in 999,
    // take no comma.
    for (const auto& [value, text] : cases) EXPECT_EQ(WatchUIManager::FormatN0(value), text) << value;
}

TEST_F(HubTest, PlayerBarShowsTheRole) {
    role->GoldCoin = 1234567;
    role->Coin = 890;
    role->Level = 12;
    // With 100 s left, the step that runs when the hub starts gives no point, so the bar still
    // reads 5 of 20.
    SetFatigue(100, 300, 5, 20);
    role->Exp = 50;
    role->TotalExp = 200;
    WatchUIManager* h = MakeHub();
    // The label ending in G shows GoldCoin and the one without it shows Coin. The two amounts
    // differ so that a swap would be noticed.
    EXPECT_EQ(h->textStoneCoumtG->text, "1,234,567");
    EXPECT_EQ(h->textStoneCoumt->text, "890");
    EXPECT_EQ(h->textLv->text, "12");
    EXPECT_EQ(h->textFatigue->text, "5/20");
    EXPECT_FLOAT_EQ(h->imageFatigue->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(h->textExp->fillAmount(), 0.25f);
}

TEST_F(HubTest, PlayerBarBeforeTheFirstPlayerReplyHasEmptyFills) {
    // A role fresh from role selection: no totals yet.
    SetFatigue(0, 0, 3, 0);
    // Dividing 4 by a total of 0 would give infinity, so the fill must be decided without relying
    // on that quotient.
    role->Exp = 4;
    role->TotalExp = 0;
    WatchUIManager* h = MakeHub();
    for (engine::Image* fill : {h->imageFatigue, h->textExp}) {
        EXPECT_FALSE(std::isnan(fill->fillAmount())) << fill->object()->name();
        EXPECT_EQ(fill->fillAmount(), 0.f) << fill->object()->name();
    }
    // Now both fatigue values are 0, and 0 divided by 0 would be NaN, a different case from the
    // one above. It too must leave the bar empty.
    role->Fatigue = 0;
    h->PlayerInfoUpdate();
    EXPECT_EQ(h->imageFatigue->fillAmount(), 0.f);
}

TEST_F(HubTest, FatigueCountsDownAndAddsAPointInTheStepAfterTheCountdownRanOut) {
    stepFrames(1);  // frames of 1/30 s from here on
    // 0.02 s is less than one frame of about 0.033 s, so the hub's first step takes the countdown
    // below zero without adding a point yet.
    SetFatigue(0.02f, 300, 10, 20);
    WatchUIManager* h = MakeHub();  // first step at once
    EXPECT_LT(role->NextSec, 0.f);
    EXPECT_EQ(role->Fatigue, 10);
    stepFrames(1);
    // This step finds the countdown run out, so it starts again from the full 300 s and fatigue
    // goes from 10 to 11, a fill of 11 / 20 = 0.55.
    EXPECT_FLOAT_EQ(role->NextSec, 300.f);
    EXPECT_EQ(role->Fatigue, 11);
    EXPECT_EQ(h->textFatigue->text, "11/20");
    EXPECT_FLOAT_EQ(h->imageFatigue->fillAmount(), 0.55f);
    // 300 s later, on the virtual clock, the next point.
    stepSeconds(300.0);
    // One step may take the countdown to its end and the next adds the point, so two more frames
    // make room for both.
    stepFrames(2);
    EXPECT_EQ(role->Fatigue, 12);
}

TEST_F(HubTest, AtTheCapTheCountdownRunsAndGivesNothing) {
    stepFrames(1);
    // A countdown of exactly 0 counts as run out, so the hub's first step already restarts it at 2
    // s. Fatigue equals its cap, so no point is added.
    SetFatigue(0, 2, 20, 20);
    MakeHub();
    EXPECT_FLOAT_EQ(role->NextSec, 2.f);
    // Five seconds span two full countdowns of 2 s, enough for a point to slip past the cap if it
    // were not checked each time.
    stepSeconds(5.0);
    EXPECT_EQ(role->Fatigue, 20);
    EXPECT_GT(role->NextSec, 0.f);
    EXPECT_LE(role->NextSec, 2.f);
}

TEST_F(HubTest, WithNoSecondsPerPointAPointComesEveryStepUpToTheCap) {
    stepFrames(1);
    // Restarting from 0 leaves the countdown run out again, so each step adds a point: 18 when the
    // hub starts, 19 a frame later, then 20.
    SetFatigue(0, 0, 17, 20);
    WatchUIManager* h = MakeHub();
    EXPECT_EQ(role->Fatigue, 18);
    stepFrames(1);
    EXPECT_EQ(role->Fatigue, 19);
    // Only the first of these three steps can still add a point; the other two show that the cap
    // holds.
    stepFrames(3);
    EXPECT_EQ(role->Fatigue, 20);
    EXPECT_EQ(h->textFatigue->text, "20/20");
}

TEST_F(HubTest, PlayerReplyReplacesTheCountdownAtOnce) {
    stepFrames(1);
    SetFatigue(250, 300, 10, 20);
    WatchUIManager* h = MakeHub();
    // The last two arguments carry the new countdown of 40 s and the new 60 s per point.
    Reply("/home/player", lobbytest::PlayerReply(1, 2, 3, 10, 20, 0, 100, 40, 60));
    h->UpdatePlayerData();
    // Seeing the new seconds per point is the sign that the reply has been stored. Until then the
    // old countdown of 250 s is still running.
    ASSERT_TRUE(stepUntil([&] { return role->FatigueSec == 60; }, 300));
    EXPECT_LE(role->NextSec, 40.f);
    // Frames that run after the reply may already have taken a little off the 40 s, hence a range
    // of one second and not an exact value.
    EXPECT_GT(role->NextSec, 39.f);
}

TEST_F(HubTest, UpdateDataByTypeRefreshesByRewardType) {
    const std::pair<const char*, const char*> cases[] = {
        {"coin", "/home/player"}, {"item", "/home/bag"}, {"pet", "/home/pet"}};
    WatchUIManager* h = MakeHub();
    // The calendar the hub's sign-in panel asks for first.
    ASSERT_TRUE(stepUntil(
        [] { return Quorvale::HttpConnection::HttpConnection::instance()->apiList().empty(); }, 300));
    for (const auto& [type, path] : cases) {
        // Forgets earlier requests so that the first one seen below belongs to this reward type.
        server().clearRequests();
        h->UpdateDataByType(type);
        ASSERT_TRUE(stepUntilReceived(1)) << type;
        EXPECT_EQ(server().requests().front().path, path);
        EXPECT_EQ(server().requests().front().header("Authorization"), lobbytest::kToken);
        // Lets the exchange go on for a few frames before the next type clears the list of
        // requests.
        stepFrames(5);
    }
    server().clearRequests();
    // A type outside the three known ones must send nothing. The logged text says that the type
    // gold is not within the range.
    h->UpdateDataByType("gold");
    stepFrames(10);
    EXPECT_EQ(server().requestCount(), 0u);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "WatchUIManager.UpdateDataByType() gold型態未在範圍內"));
}

TEST_F(HubTest, RefreshFailuresShowTheirPopups) {
    WatchUIManager* h = MakeHub();
    // The player refresh keeps the server's Level: its one button pings.
    FailWith("/home/player", "3");
    // The failure level picks the popup: "3" gives PopupError here, and "3,2" further down gives
    // PopupConnection.
    h->UpdatePlayerData();
    ASSERT_TRUE(stepUntil([&] { return popups.size() == 1u; }, 300));
    EXPECT_EQ(popups.back().name, "PopupError");
    stepSeconds(1);
    // Drops the failed player request, so the first request after the press is the one the button
    // sends.
    server().clearRequests();
    Press("Popups/PopupError/Panel/Button0");
    ASSERT_TRUE(stepUntilReceived(1));
    EXPECT_EQ(server().requests().front().path, "/ping");
    stepSeconds(1);
    // The pet refresh leads back to the login scene, in the popup the server's Level names.
    FailWith("/home/pet", "3,2");
    h->UpdatePetData();
    ASSERT_TRUE(
        stepUntil([&] { return popups.size() >= 2u && popups.back().name == "PopupConnection"; }, 300));
    stepSeconds(1);
    Press("Popups/PopupConnection/Panel/Button0");
    // The scene change takes further frames after the press, so the state is polled and not read
    // at once.
    EXPECT_TRUE(
        stepUntil([&] { return controller()->NowSceneStateType() == SceneStateType::LoginState; }, 600));
}

TEST_F(LobbyTest, BagRefreshRedrawsTheSeedBag) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    // The third number of each row is the amount. The reply has to be in place before the refresh
    // asks for it.
    Reply("/home/bag", lobbytest::BagReply({{15, 2001, 7}, {15, 2003, 0}}));
    hub()->UpdateBagData();
    ASSERT_TRUE(stepUntil([&] { return lobby()->seedList.size() == 2u; }, 300));
    // Child 6 of a seed entry holds the amount label. The entry with amount 0 stays in the list
    // but is hidden, so the list still has two.
    EXPECT_EQ(lobby()->seedList[0]->GetChild(6)->GetComponent<engine::Label>()->text, "7");
    EXPECT_FALSE(lobby()->seedList[1]->activeSelf());
}

TEST_F(LobbyTest, AfterARewardOfPetsThePetBagShowsTheStoresNewList) {
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    // The bag starts with two pets, so the three in the reply below can only come from the
    // refresh.
    ASSERT_EQ(hub()->_petBackageManager->_newPetsBackPack->size(), 2u);
    Reply("/home/pet", lobbytest::PetReply({11, 12, 13}));
    hub()->UpdateDataByType("pet");
    ASSERT_TRUE(stepUntil([&] { return Infoinspector::GetNewPetBackPack()->size() == 3u; }, 300));
    // Compares the list pointers, not their contents: the bag must hold the store's current list
    // object, since one kept from before the refresh would go on showing the old pets.
    EXPECT_EQ(hub()->_petBackageManager->_newPetsBackPack, Infoinspector::GetNewPetBackPack());
}

TEST_F(HubTest, PauseKeepsTheVolumesAndTheHoldTimerEndsAfterHalfASecond) {
    WatchUIManager* h = MakeHub();
    h->_ssm->MusicVolumeValue = 0.3f;
    // Pausing and resuming stand in for the player leaving the game and coming back, and the
    // volumes must be on disk afterwards.
    world().SendPause(true);
    world().SendPause(false);
    auto saved =
        QZV_Script::QZVJsonManager<AudioController::VolumeData>("Scripts/00.Core/JsonData", "VolumeData", {})
            .Load();
    // Loaded by a separate manager, so the value comes from the file and not from the panel's
    // memory. It is tested for presence before it is read.
    ASSERT_TRUE(saved.has_value());
    EXPECT_FLOAT_EQ(saved->MusicVolumeValue, 0.3f);
    // Pressing records which pet slot is held and starts the timer.
    h->PointerDownShowPetInfo(2);
    EXPECT_TRUE(h->_isPress);
    EXPECT_EQ(h->_pressSort, 2);
    stepSeconds(0.4);
    EXPECT_TRUE(h->_isPress);
    // The hold now totals 0.7 s, past the half second, so it ends although the pointer was never
    // released.
    stepSeconds(0.3);
    EXPECT_FALSE(h->_isPress);
    // A second press shows the other ending: releasing clears the hold at once, with no time
    // passing.
    h->PointerDownShowPetInfo(1);
    h->PointerUpShowPetInfo();
    EXPECT_FALSE(h->_isPress);
}

}  // namespace
