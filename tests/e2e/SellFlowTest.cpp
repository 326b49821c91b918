// The sell shop against the local game server's own market: a new role enters the lobby, opens the
// store's sell button and sells seeds and pet fragments through the rows and the trade page; the
// server takes the pieces and pays the coins, and a row with nothing left to sell redraws as sold
// out.
#include <gtest/gtest.h>

#include <string>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseNewPets.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "gameserver/ScriptedReply.h"
#include "gameserver/WorldDatabase.h"
#include "lobby/WatchUIManager.h"
#include "shop/StoreSellSystem.h"

namespace {

// Paths of the sell page and its trade page, each ending in a slash so that a control's name can
// be appended directly.
constexpr const char* kSell = "WatchCanvas/canvasGroupStoreSell/";
constexpr const char* kTrade = "WatchCanvas/canvasGroupStoreSell_Trade/";

// A guest's new role in the lobby (500 coins; seeds 2001 x5, 2002 x3, 2003 x1; pets 101 and 102
// without fragments), with the server's market (content/servers/Market.json): the seed tab takes
// 5 carrot seeds for 20 coins, 1 tomato seed for 5 and 1 sunflower seed for 8; the pet tab 5
// fragments of pet 101 for 40 coins, and of pet 102 for 1 gold coin.
class SellFlowTest : public qvtest::LobbyFlowFixture {
protected:
    // Every test begins in the lobby with the first replies in and no popup up, so a popup seen
    // later comes from the test's own steps. The wrappers stop the setup at the first helper that
    // fails.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection("e2e-sell"));
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        ASSERT_TRUE(popups.empty());
    }

    StoreSellSystem* shop() { return hub()->storeSellSystem.get(); }
    // The shop's own references to its controls, so the tests read the very objects the shop
    // writes to.
    const StoreSellSystem::SceneRefs& ui() { return shop()->ui; }
    // Waits for Idle, then steps two more frames so the screen can take up what arrived. If the
    // wait fails, the && skips those frames and the result is false.
    bool Settled() { return stepUntil(Idle, 600) && (stepFrames(2), true); }
    void PressPath(const std::string& path) {
        engine::UiDriver::Result r{};
        // A control may not accept a press yet, so the press is tried again until one succeeds.
        // Exactly one press gets through, and if none does the last error is reported.
        ASSERT_TRUE(stepUntil(
            [&] {
                r = driver->Press(path);
                return r.ok;
            },
            60))
            << path << ": " << r.error;
        stepFrames(2);
    }
    void OpenSell() {
        PressPath("WatchCanvas/WatchButtons/btnStore_MiainLobby");
        stepSeconds(0.6);
        PressPath("WatchCanvas/canvasGroupStoreMainLobby/btnSell_MiainLobby_Store");
        ASSERT_TRUE(Settled());
        stepSeconds(0.6);
        ASSERT_FLOAT_EQ(ui().canvasGroupStoreSell->alpha(), 1.f);
    }
    void ShowTab(const std::string& toggle) {
        ASSERT_TRUE(driver->Toggle(std::string(kSell) + toggle).ok);
        stepFrames(3);
    }
    // Rows are counted from 0 in the order of the open tab; on the seed tab row 0 is the carrot
    // seed and row 2 the sunflower seed.
    std::string Row(int row) {
        return std::string(kSell) + "scrollList_Sell_Store/Viewport/Content/" + std::to_string(row) + "/Btn";
    }
    bool SoldOutShown(int row) {
        engine::Object* o = world().Find(Row(row));
        o = o != nullptr ? o->Find("SoldOut") : nullptr;
        // A missing row or mark also reads as not sold out, and activeSelf looks at the mark's own
        // flag, not at its parents.
        return o != nullptr && o->activeSelf();
    }
    // The role's holdings changed on the server, and the lobby told.
    void OnServer(const std::string& sql) {
        // The inner assertion leaves only the lambda, so callers wrap this helper in
        // ASSERT_NO_FATAL_FAILURE to stop on a failed statement.
        ASSERT_TRUE(
            server().withWorld([&](qvtools::WorldDatabase& db) { ASSERT_TRUE(db.prepare(sql).run()); }));
        // Changing the database does not change what the client holds. Both the bag and the pets
        // are fetched again, because the statement may have touched either.
        hub()->UpdatePlayerDataAndBagData();
        hub()->UpdatePetData();
        ASSERT_TRUE(Settled());
    }
    // Row's trade page, its sell button with `taps` increases first, the result, and back.
    void Sell(int row, int increases, const std::string& result) {
        // The trade page starts at one batch, so with no increases a single batch is sold.
        PressPath(Row(row));
        ASSERT_FLOAT_EQ(ui().canvasGroupStoreSell_Trade->alpha(), 1.f);
        for (int i = 0; i < increases; ++i) PressPath(std::string(kTrade) + "btnIncrease_Trade_Sell_Store");
        PressPath(std::string(kTrade) + "btnShop_Trade_Sell_Store");
        ASSERT_TRUE(Settled());
        // A refused sale shows a popup; its text is put into the failure message.
        ASSERT_TRUE(popups.empty()) << popups[0].texts.at(1);
        EXPECT_FLOAT_EQ(ui().canvasGroupStoreSell_Result->alpha(), 1.f);
        EXPECT_EQ(ui().textDescription_Result_Sell_Store->text, result);
        PressPath("WatchCanvas/canvasGroupStoreSell_Result/btnBack_Result_Sell_Store");
        stepFrames(3);
        // Going back from the result must close the trade page as well, not return to it.
        EXPECT_FLOAT_EQ(ui().canvasGroupStoreSell_Trade->alpha(), 0.f);
    }
    int Held(int itemID) {
        auto entry = Quorvale::Infoinspector::GetBackagebyItemID(itemID);
        // -1 stands for no entry at all, which keeps it apart from an entry whose count has fallen
        // to 0.
        return entry ? entry->count : -1;
    }
    int Fragments(int petID) {
        auto pet = Quorvale::Infoinspector::GetPetsbyPetID(petID);
        return pet ? pet->Now_Fragment : -1;
    }
};

TEST_F(SellFlowTest, SellingAllOfAPetsFragmentsAndAllOfASeedPaysTheCoinsAndRedrawsTheRowsAsSoldOut) {
    // Five fragments are exactly one batch, so one sale uses them up.
    ASSERT_NO_FATAL_FAILURE(OnServer("UPDATE lobby_pets SET fragment = 5 WHERE pet_id = 101"));
    ASSERT_EQ(Fragments(101), 5);
    OpenSell();
    EXPECT_EQ(shop()->nowToggleIndex, 0);
    EXPECT_FALSE(SoldOutShown(2));
    Sell(2, 0, "Get CoinX8");  // the only sunflower seed
    // 500 coins at the start plus 8 for the seed.
    EXPECT_EQ(hub()->textStoneCoumt->text, "508");
    EXPECT_EQ(Held(2003), 0);
    EXPECT_TRUE(SoldOutShown(2));
    PressPath(Row(2));
    EXPECT_FLOAT_EQ(ui().canvasGroupStoreSell_Trade->alpha(), 0.f) << "a sold-out row's tap opens nothing";

    ShowTab("togglePet_Sell_Store");
    EXPECT_EQ(shop()->nowToggleIndex, 1);
    EXPECT_TRUE(SoldOutShown(1)) << "pet 102 has no fragments";
    PressPath(Row(0));
    EXPECT_EQ(ui().textDescription_Trade_Sell_Store->text, "Only sell：5PC/1serving\n(The product：1/5PC)");
    EXPECT_EQ(ui().textPrice_Trade_Sell_Store->text, "40");
    // Backing out sells nothing: the sale after it still finds the five fragments and brings the
    // coins from 508 to 548.
    PressPath(std::string(kTrade) + "btnBack_Trade_Sell_Store");
    Sell(0, 0, "Get CoinX40");
    EXPECT_EQ(hub()->textStoneCoumt->text, "548");
    EXPECT_EQ(Fragments(101), 0);
    EXPECT_TRUE(SoldOutShown(0));
}

// Only whole batches of 5 can be sold. Holding 12 gives 12 / 5 = 2 batches, or 10 pieces, with 2
// left over; holding 4 gives none, so the row shows as sold out.
TEST_F(SellFlowTest, TheBatchesOnSaleAreTheWholeBatchesHeld) {
    struct Case {
        int held;
        bool soldOut;
        const char* description;
    } cases[] = {{12, false, "Only sell：10PC/2serving\n(The product：1/5PC)"}, {4, true, ""}};
    OpenSell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        ASSERT_NO_FATAL_FAILURE(
            OnServer("UPDATE lobby_bag SET quantity = " + std::to_string(c.held) + " WHERE item_id = 2001"));
        // The page is closed and opened again so that its rows are drawn from the changed
        // quantity.
        PressPath(std::string(kSell) + "btnBack_Sell_Store");
        stepSeconds(0.6);
        PressPath("WatchCanvas/canvasGroupStoreMainLobby/btnSell_MiainLobby_Store");
        ASSERT_TRUE(Settled());
        stepSeconds(0.6);
        EXPECT_EQ(SoldOutShown(0), c.soldOut);
        if (c.soldOut) {
            // A hold still describes it.
            ASSERT_TRUE(driver->Hold(Row(0), 0.8f).ok);
            stepSeconds(1.5);
            EXPECT_FLOAT_EQ(ui().canvasGroupStoreSell_Trade->alpha(), 0.f);
            EXPECT_FLOAT_EQ(ui().canvasGroup_Description_Item_Sell_Store->alpha(), 1.f);
            EXPECT_EQ(ui().textItemName_Description_Item_Sell_Store->text, "Carrot Seed");
            PressPath(
                "WatchCanvas/canvasGroup_Description_Item_Sell_Store/btnBack_Description_Item_Sell_Store");
            continue;
        }
        PressPath(Row(0));
        EXPECT_EQ(ui().textDescription_Trade_Sell_Store->text, c.description);
        // Three increases from 1 would reach 4, but the count stops at the 2 batches held, and the
        // price at 2 * 20 = 40.
        for (int i = 0; i < 3; ++i) PressPath(std::string(kTrade) + "btnIncrease_Trade_Sell_Store");
        EXPECT_EQ(shop()->countTradePage, 2) << "no more than the batches held";
        EXPECT_EQ(ui().textPrice_Trade_Sell_Store->text, "40");
        PressPath(std::string(kTrade) + "btnBack_Trade_Sell_Store");
    }
}

// A refusal and an unreadable reply take different ways through the client, seen in the different
// popups. After both the trade page must take input again and the result page must stay hidden.
TEST_F(SellFlowTest, ARefusedSaleAndAGarbageReceiptLeaveTheTradePageUsableAndNothingSold) {
    struct Case {
        const char* name;
        bool garbage;
        const char* popup;
    } cases[] = {{"refused", false, "PopupError"}, {"garbage", true, "PopupConnection"}};
    OpenSell();
    const std::string api = "/home/market/commodity/sell/seed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups.clear();
        if (c.garbage)
            server().garbage("POST", api);
        else
            server().setReply(
                "POST", api,
                qvtools::ScriptedReply::ErrorRecord(409, "409", "E-009-03", "Tip", "not enough", "0"));
        PressPath(Row(0));
        PressPath(std::string(kTrade) + "btnShop_Trade_Sell_Store");
        ASSERT_TRUE(Settled());
        // The whole list is compared, so a second popup for the same failure would be noticed too.
        ASSERT_EQ(PopupNames(), std::vector<std::string>{c.popup});
        EXPECT_TRUE(ui().canvasGroupStoreSell_Trade->blocksRaycasts);
        EXPECT_FLOAT_EQ(ui().canvasGroupStoreSell_Result->alpha(), 0.f);
        PressPath("Popups/" + popups.back().name + "/Panel/Button0");
        stepSeconds(0.5);
        // Pressing back shows that the page really reacts, and leaves the row free for the next
        // case.
        PressPath(std::string(kTrade) + "btnBack_Trade_Sell_Store");
        // The scripted reply is removed so that it cannot answer anything after this case.
        server().clearRoute("POST", api);
    }
    // The seeds and coins are those the role came with, so neither failure was counted as a sale.
    EXPECT_EQ(Held(2001), 5);
    EXPECT_EQ(hub()->textStoneCoumt->text, "500");
}

}  // namespace
