// The buy shop against the local game server's own market: a new role enters the lobby, opens the
// store's entry panel and its shop button, and buys through the rows and the trade page as a
// player presses them; the server takes the coins and gives the pieces, and the shop follows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "data/store/Infoinspector.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "gameserver/MarketHandlers.h"
#include "gameserver/ScriptedReply.h"
#include "lobby/WatchUIManager.h"
#include "shop/StoreShopSystem.h"
#include "support/LogCapture.h"

namespace {

// Drives the store's buy shop by scene path and checks each step on several sides: what the
// widgets show, what StoreShopSystem holds, and which requests the server recorded. SetUp brings a
// new role into the lobby and empties the request log, so later counts start at the shop. Most
// tests then go through PressShop, which waits for the tab replies, and those that buy go on
// through OpenFirstOffer to the trade page. Scripted replies are set on the server before the
// press that should meet them.
constexpr const char* kShop = "WatchCanvas/canvasGroupStoreShop/";
constexpr const char* kTrade = "WatchCanvas/canvasGroupStoreShop_Trade/";
constexpr const char* kBuyApi = "/home/market/commodity/buy/";

// A guest's new role in the lobby (500 coins, 20 gold coins), with the server's market
// (content/servers/Market.json): tab 0's first offer is 2 pet food for 80 coins, twice at most.
class ShopFlowTest : public qvtest::LobbyFlowFixture {
protected:
    // An ASSERT inside a helper returns from that helper only, so each lobby step is wrapped to
    // stop SetUp at the first one that fails.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection("e2e-shop"));
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        ASSERT_TRUE(popups.empty());
        server().clearRequests();
    }

    StoreShopSystem* shop() { return hub()->storeShopSystem.get(); }
    const StoreShopSystem::SceneRefs& ui() { return shop()->ui; }
    // False when requests are still open after the 600-step limit. Otherwise two more frames run,
    // so the screen can take in the last reply, and the comma expression yields true.
    bool Settled() { return stepUntil(Idle, 600) && (stepFrames(2), true); }
    // Retries until the driver accepts the press, since a target may not be pressable yet. The
    // result lives outside the lambda so that the last refusal can be printed when the 60-step
    // limit runs out.
    void PressPath(const std::string& path) {
        engine::UiDriver::Result r{};
        ASSERT_TRUE(stepUntil(
            [&] {
                r = driver->Press(path);
                return r.ok;
            },
            60))
            << path << ": " << r.error;
        stepFrames(2);
    }
    // The store button, then the entry panel's shop button: every tab fetched.
    void PressShop() {
        PressPath("WatchCanvas/WatchButtons/btnStore_MiainLobby");
        stepSeconds(0.6);
        PressPath("WatchCanvas/canvasGroupStoreMainLobby/btnShop_MiainLobby_Store");
        ASSERT_TRUE(Settled());
        stepSeconds(0.6);
    }
    // Row and slot both count from 0, with three slots to a row: offer index 3 is row 3 / 3 = 1,
    // slot 3 % 3 = 0, so Slot(1, 0).
    std::string Slot(int row, int slot) {
        return std::string(kShop) + "scrollList_Shop_Store/Viewport/Content/" + std::to_string(row) +
               "/Slot" + std::to_string(slot);
    }
    // The part may be a nested path such as Discount/TextDiscount. Gives null for a missing object
    // or label, and the tests read the text without checking, so ask only for parts the slot has.
    engine::Label* SlotLabel(int row, int slot, const std::string& part) {
        engine::Object* o = world().Find(Slot(row, slot) + "/" + part);
        return o != nullptr ? o->GetComponent<engine::Label>() : nullptr;
    }
    // False both for a missing slot and for a hidden overlay, so only a true result proves that
    // the slot exists.
    bool SoldOutShown(int row, int slot) {
        engine::Object* o = world().Find(Slot(row, slot));
        o = o != nullptr ? o->Find("SoldOut") : nullptr;
        return o != nullptr && o->activeSelf();
    }
    // -1 means the bag has no entry for the item, which is different from an entry whose count is
    // 0.
    int Held(int itemID) {
        auto entry = Quorvale::Infoinspector::GetBackagebyItemID(itemID);
        return entry ? entry->count : -1;
    }
    // Counts exact matches of method and path since the last clearRequests; a GET and a POST on
    // the same tab path are counted apart.
    size_t Requests(const std::string& method, const std::string& path) {
        size_t n = 0;
        for (const auto& r : server().requests())
            if (r.method == method && r.path == path) ++n;
        return n;
    }
    // Opens the trade page of tab 0's first offer.
    void OpenFirstOffer() {
        PressPath(Slot(0, 0));
        stepFrames(2);
        ASSERT_FLOAT_EQ(ui().canvasGroupStoreShop_Trade->alpha(), 1.f);
    }
};

TEST_F(ShopFlowTest, TheShopOpensOnTabZeroOnlyOnceAllFourTabsHaveArrived) {
    PressShop();
    for (const char* tab : {"activity", "seed", "pet", "item"})
        EXPECT_EQ(Requests("GET", std::string(kBuyApi) + tab), 1u) << tab;
    EXPECT_FLOAT_EQ(ui().canvasGroupStoreShop->alpha(), 1.f);
    EXPECT_EQ(shop()->nowToggleIndex, 0);
    EXPECT_TRUE(ui().toggleSpecials_Shop_Store->isOn());
    // Four offers: a row of three, then one with two empty slots hidden.
    EXPECT_EQ(shop()->RowCount(0), 2);
    EXPECT_EQ(SlotLabel(0, 0, "Name")->text, "(<color=#FF0000>Buy only</color>)Pet FoodX2");
    EXPECT_EQ(SlotLabel(0, 0, "Discount/TextDiscount")->text, "80%");
    EXPECT_EQ(SlotLabel(0, 1, "Name")->text, "Small Energy TankX1");
    // This offer costs more than the role's 500 coins. The same overlay also marks a used-up
    // limit, so its text has to be checked to tell the two apart.
    EXPECT_TRUE(SoldOutShown(1, 0)) << "1000 coins are not there";
    EXPECT_EQ(SlotLabel(1, 0, "SoldOut/TextSoldOut")->text, "Not enough");
    engine::Object* row1 = world().Find(std::string(kShop) + "scrollList_Shop_Store/Viewport/Content/1");
    ASSERT_NE(row1, nullptr);
    // Existence is asserted first, so the next check proves that the empty slot is hidden and not
    // merely absent.
    ASSERT_NE(row1->Find("Slot1"), nullptr);
    EXPECT_FALSE(row1->Find("Slot1")->activeSelf());

    // Another tab, then the shop closed and opened again: back on tab 0.
    ASSERT_TRUE(driver->Toggle(std::string(kShop) + "toggleSeed_Shop_Store").ok);
    stepFrames(3);
    EXPECT_EQ(shop()->nowToggleIndex, 1);
    EXPECT_FALSE(ui().toggleSpecials_Shop_Store->isOn());
    PressPath(std::string(kShop) + "btnBack_Shop_Store");
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(ui().canvasGroupStoreShop->alpha(), 0.f);
    PressPath("WatchCanvas/canvasGroupStoreMainLobby/btnShop_MiainLobby_Store");
    ASSERT_TRUE(Settled());
    stepSeconds(0.6);
    EXPECT_EQ(shop()->nowToggleIndex, 0);
    EXPECT_FLOAT_EQ(ui().canvasGroupStoreShop->alpha(), 1.f);
}

TEST_F(ShopFlowTest, OneFailingTabGivesOnePopupAndNoPanel) {
    // A 200 reply that is no list of offers fails its tab as an error record does.
    struct Case {
        const char* name;
        bool garbage;
        const char* popup;
    } cases[] = {{"error record", false, "PopupError"}, {"garbage 200", true, "PopupConnection"}};
    const std::string pet = std::string(kBuyApi) + "pet";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing a popup does not take it off this record, so it is emptied before each case to
        // count only that case's popups.
        popups.clear();
        if (c.garbage)
            server().garbage("GET", pet);
        else
            server().setReply(
                "GET", pet,
                qvtools::ScriptedReply::ErrorRecord(500, "500", "E-009-01", "Tip", "market closed", "0"));
        PressShop();
        // Must stop the test on a mismatch, because the lines below index into popups.
        ASSERT_EQ(PopupNames(), std::vector<std::string>{c.popup});
        if (!c.garbage) {
            EXPECT_EQ(popups[0].texts.at(1), "market closed");
        }
        EXPECT_FLOAT_EQ(ui().canvasGroupStoreShop->alpha(), 0.f);
        EXPECT_LT(shop()->completeCount, StoreShopSystem::kTabs);
        // Index 2 is the pet tab, by the order activity, seed, pet, item.
        EXPECT_EQ(shop()->dataString[2], "") << "a failed tab keeps no text";
        EXPECT_FALSE(shop()->listTriplePurchaseDataGroup[2].has_value());
        PressPath("Popups/" + popups.back().name + "/Panel/Button0");
        stepSeconds(0.5);
        // Takes the scripted reply away, so the next case, or the final press after the loop,
        // starts from the server's own answer.
        server().clearRoute("GET", pet);
    }
    // Mended, the next press opens the shop.
    PressShop();
    EXPECT_FLOAT_EQ(ui().canvasGroupStoreShop->alpha(), 1.f);
}

TEST_F(ShopFlowTest, APurchaseTakesTheCoinsOnTheServerAndAUsedUpLimitRedrawsAsOutOfStock) {
    PressShop();
    OpenFirstOffer();
    auto* count = world()
                      .Find(std::string(kTrade) + "inputFieldCount_Trade_Shop_Store")
                      ->GetComponent<engine::InputField>();
    EXPECT_EQ(count->text(), "1");
    EXPECT_EQ(ui().textPrice_Trade_Shop_Store->text, "80");
    EXPECT_EQ(ui().textDescription_Trade_Shop_Store->text,
              "Only buy：4PC/2serving\n(The product：1/2PC)\nMaximum Purchase Limit <color=#FF0000>2</color> "
              "serving");
    PressPath(std::string(kTrade) + "btnIncrease_Trade_Shop_Store");
    // The first press went from 1 to 2; this one is held at the limit, so the price below is 2 x
    // 80 = 160.
    PressPath(std::string(kTrade) + "btnIncrease_Trade_Shop_Store");  // the maximum is 2
    EXPECT_EQ(count->text(), "2");
    EXPECT_EQ(ui().textPrice_Trade_Shop_Store->text, "160");

    // Cleared here so that the purchase is the first request recorded and can be read at index 0.
    server().clearRequests();
    PressPath(std::string(kTrade) + "btnShop_Trade_Shop_Store");
    ASSERT_TRUE(Settled());
    // The message is built only when the assertion fails, so popups[0] is read only when there is
    // a popup.
    ASSERT_TRUE(popups.empty()) << popups[0].texts.at(1);
    EXPECT_FLOAT_EQ(ui().canvasGroupStoreShop_Result->alpha(), 1.f);
    EXPECT_EQ(ui().textDescription_Result_Shop_Store->text, "Get\nPet Food\nX4");
    ASSERT_TRUE(server().lastRequest().has_value());
    const auto sent = server().requests();
    // The count sent is in servings, not pieces: 2 servings of 2 pieces each give the X4 on the
    // result page and the 4 in the bag.
    EXPECT_EQ(sent.at(0).body, R"({"id":1,"count":2})");
    EXPECT_EQ(Requests("GET", "/home/player"), 1u);
    EXPECT_EQ(Requests("GET", "/home/bag"), 1u);
    // 500 - 2 x 80 = 340, shown after the role and the bag have each been fetched once more.
    EXPECT_EQ(hub()->textStoneCoumt->text, "340");
    EXPECT_EQ(Held(1101), 4);

    PressPath("WatchCanvas/canvasGroupStoreShop_Result/btnBack_Result_Shop_Store");
    stepFrames(3);
    EXPECT_FLOAT_EQ(ui().canvasGroupStoreShop_Trade->alpha(), 0.f);
    // Leaving the result page also puts the trade amount back from 2 to 1.
    EXPECT_EQ(shop()->countTradePage, 1);
    EXPECT_TRUE(SoldOutShown(0, 0));
    EXPECT_EQ(SlotLabel(0, 0, "SoldOut/TextSoldOut")->text, "Out of stock");
    // The next fetch shows the same: the server kept the purchase.
    PressPath(std::string(kShop) + "btnBack_Shop_Store");
    stepSeconds(0.6);
    PressPath("WatchCanvas/canvasGroupStoreMainLobby/btnShop_MiainLobby_Store");
    ASSERT_TRUE(Settled());
    // The indexes are tab, row, then slot in the row. The limit of 2 less the 2 servings bought
    // leaves 0.
    EXPECT_EQ((*shop()->listTriplePurchaseDataGroup[0])[0].purchaseData_JsonBundles[0]->limit, 0);
}

TEST_F(ShopFlowTest, ARefusedPurchaseAndAGarbageReceiptBothLeaveTheTradePageUsable) {
    struct Case {
        const char* name;
        bool garbage;
        const char* popup;
    } cases[] = {{"refused", false, "PopupError"}, {"garbage", true, "PopupConnection"}};
    // Opened once for both cases. Only the POST is scripted below, so the tab's GET on the same
    // path keeps its normal answer.
    PressShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups.clear();
        const std::string api = std::string(kBuyApi) + "activity";
        if (c.garbage)
            server().garbage("POST", api);
        else
            server().setReply(
                "POST", api,
                qvtools::ScriptedReply::ErrorRecord(409, "409", "E-009-02", "Tip", "sold out", "0"));
        OpenFirstOffer();
        PressPath(std::string(kTrade) + "btnShop_Trade_Shop_Store");
        ASSERT_TRUE(Settled());
        ASSERT_EQ(PopupNames(), std::vector<std::string>{c.popup});
        EXPECT_TRUE(ui().canvasGroupStoreShop_Trade->blocksRaycasts);
        EXPECT_FLOAT_EQ(ui().canvasGroupStoreShop_Result->alpha(), 0.f);
        EXPECT_EQ(hub()->textStoneCoumt->text, "500");
        // The limit held by the shop goes down only with an accepted purchase, so it is still 2
        // after either failure.
        EXPECT_EQ((*shop()->listTriplePurchaseDataGroup[0])[0].purchaseData_JsonBundles[0]->limit, 2);
        PressPath("Popups/" + popups.back().name + "/Panel/Button0");
        stepSeconds(0.5);
        // Still usable: the amount steps, and the page closes.
        PressPath(std::string(kTrade) + "btnIncrease_Trade_Shop_Store");
        // The page opens at 1 in each case, so one step gives 2 in the second round as well.
        EXPECT_EQ(shop()->countTradePage, 2);
        PressPath(std::string(kTrade) + "btnBack_Trade_Shop_Store");
        stepFrames(2);
        server().clearRoute("POST", api);
    }
    // Neither failed purchase left a bag entry, not even one with a count of 0.
    EXPECT_EQ(Held(1101), -1);
}

TEST_F(ShopFlowTest, AnUnreachableNetworkSendsOnlyTheFirstTabAndShowsOnePopup) {
    // The entry panel is opened while the network is still up, so only the shop button meets the
    // outage.
    PressPath("WatchCanvas/WatchButtons/btnStore_MiainLobby");
    stepSeconds(0.6);
    server().clearRequests();
    engine::Application::Current().internetReachability = engine::NetworkReachability::NotReachable;
    PressPath("WatchCanvas/canvasGroupStoreMainLobby/btnShop_MiainLobby_Store");
    stepSeconds(0.6);
    // Restored before the checks. A failed press above returns only from PressPath, so this line
    // is still reached.
    engine::Application::Current().internetReachability = engine::NetworkReachability::ViaLocalAreaNetwork;
    EXPECT_EQ(PopupNames(), std::vector<std::string>{"PopupConnection"});
    EXPECT_EQ(server().requests().size(), 0u) << "nothing reaches the server";
    EXPECT_FLOAT_EQ(ui().canvasGroupStoreShop->alpha(), 0.f);
}

TEST_F(ShopFlowTest, AHoldDescribesEvenASoldOutOfferAndAnOfferTheTablesLackIsRefused) {
    std::string error;
    auto market = qvtools::MarketHandlers::Load(qvtools::MarketHandlers::ContentFile(), &error);
    ASSERT_TRUE(market) << error;
    // Copies a valid offer and changes only its id and item, so the unknown item is the one thing
    // that can get it refused.
    nlohmann::json unknown = (*market)["buy"]["activity"][0];
    unknown["id"] = 99;
    unknown["item_id"] = 9999;
    (*market)["buy"]["activity"].push_back(unknown);
    // Must come before PressShop, which fetches the offers.
    server().patchState({{"market", *market}});
    PressShop();

    // A hold past half a second on an offer that cannot be bought opens its description, not the trade.
    ASSERT_TRUE(SoldOutShown(1, 0));
    ASSERT_TRUE(driver->Hold(Slot(1, 0), 0.8f).ok);
    stepSeconds(1.5);
    EXPECT_FLOAT_EQ(ui().canvasGroupStoreShop_Trade->alpha(), 0.f);
    EXPECT_FLOAT_EQ(ui().canvasGroup_Description_Item_Shop_Store->alpha(), 1.f);
    EXPECT_EQ(ui().textItemName_Description_Item_Shop_Store->text, "Large Energy Tank");
    PressPath("WatchCanvas/canvasGroup_Description_Item_Shop_Store/btnBack_Description_Item_Shop_Store");
    EXPECT_FLOAT_EQ(ui().canvasGroup_Description_Item_Shop_Store->alpha(), 0.f);
    EXPECT_EQ(ui().textItemName_Description_Item_Shop_Store->text, "");

    // The fifth offer sells item 9999: no picture, no name, and neither a tap nor a hold opens a page.
    qvtest::LogCapture log;
    // Offer index 4 falls in row 4 / 3 = 1, slot 4 % 3 = 1, a slot that stays hidden when the tab
    // has only four offers.
    EXPECT_EQ(SlotLabel(1, 1, "Name")->text, "");
    EXPECT_EQ(world().Find(Slot(1, 1) + "/Icon")->GetComponent<engine::Image>()->sprite, "");
    // PressPath needs the driver to accept the press, so the slot does take the tap and the
    // refusal comes from the shop, as the log line checked at the end confirms.
    PressPath(Slot(1, 1));
    ASSERT_TRUE(driver->Hold(Slot(1, 1), 0.8f).ok);
    stepSeconds(1.5);
    EXPECT_FLOAT_EQ(ui().canvasGroupStoreShop_Trade->alpha(), 0.f);
    EXPECT_FLOAT_EQ(ui().canvasGroup_Description_Item_Shop_Store->alpha(), 0.f);
    EXPECT_TRUE(log.Contains("a tap on an offer the tables lack is refused")) << log.Dump();
}

}  // namespace
