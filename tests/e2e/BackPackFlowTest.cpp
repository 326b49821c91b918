// The lobby's backpack against the local game server's own answers: a new role enters the lobby,
// opens the backpack with the Bag button, switches tabs, taps and holds cells, and uses an item
// package and an energy tank through the use dialog; the server changes bag and player, the
// notice shows its title and memo and the panel shows the new counts. A failed or withheld reply
// ends the opening in a popup, and the next press opens the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "e2e/LobbyFlowFixture.h"
#include "engine/core/Object.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Toggle.h"
#include "gameserver/ScriptedReply.h"
#include "inventory/BackPackManager.h"
#include "lobby/WatchUIManager.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "net/tcp/TCPconnection.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kPanel = "WatchCanvas/CVBackPack_CG/";

// A new role whose bag holds, by item ID: pet food 1101, two small energy tanks 1201, the starter
// package 1301, a seed package 1302, five carrot seeds 2001 and an emptied tomato seed entry 2002.
class BackPackFlowTest : public qvtest::LobbyFlowFixture {
protected:
    void SetUp() override {
        server().patchState({{"startingRole",
                              {{"Coin", 500},
                               {"Fatigue", 20},
                               {"TotalFatigue", 30},
                               {"FatigueSec", 0},
                               {"BagSize", 100},
                               {"PetSize", 50},
                               {"Bag",
                                {{{"ItemType", 15}, {"ItemID", 2001}, {"Quantity", 5}},
                                 {{"ItemType", 15}, {"ItemID", 2002}, {"Quantity", 0}},
                                 {{"ItemType", 30}, {"ItemID", 1301}, {"Quantity", 1}},
                                 {{"ItemType", 27}, {"ItemID", 1201}, {"Quantity", 2}},
                                 {{"ItemType", 1}, {"ItemID", 1101}, {"Quantity", 1}},
                                 {{"ItemType", 30}, {"ItemID", 1302}, {"Quantity", 1}}}},
                               {"Pets", {{{"PetID", 101}}, {{"PetID", 201}}}},
                               {"Team", Json::array()}}}});
        ASSERT_NO_FATAL_FAILURE(ToRoleSelection("e2e-backpack"));
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        ASSERT_NO_FATAL_FAILURE(AwaitLobbyReplies());
        ASSERT_TRUE(popups.empty()) << popups[0].name << ": " << popups[0].texts.at(1);
    }

    BackPackManager* bp() { return hub()->_bpManager.get(); }
    const BackPackData& refs() { return bp()->_bpData; }
    bool Settled() { return stepUntil(Idle, 600) && (stepFrames(2), true); }
    void PressPath(const std::string& path, int frames = 60) {
        engine::UiDriver::Result r{};
        ASSERT_TRUE(stepUntil(
            [&] {
                r = driver->Press(path);
                return r.ok;
            },
            frames))
            << path << ": " << r.error;
        stepFrames(2);
    }
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (const auto& r : server().requests()) out.push_back(r.method + " " + r.path);
        return out;
    }
    void Open() {
        PressPath("WatchCanvas/WatchButtons/OpenBPBtn");
        ASSERT_TRUE(Settled());
        stepSeconds(0.3);
        ASSERT_FLOAT_EQ(refs().CVBackPack_CG->alpha(), 1.f);
    }
    void ItemTab() {
        PressPath(std::string(kPanel) + "ToggleItem");
        ASSERT_EQ(bp()->_currentBPType, BackPackManager::BackPackType::ITEM);
    }
    std::string Cell(int row, int cell) {
        return std::string(kPanel) + "BP_ScrollZK/Viewport/Content/" + std::to_string(row) + "/Cell" +
               std::to_string(cell);
    }
    engine::CanvasGroup* CellGroup(int row, int cell) {
        engine::Object* o = world().Find(Cell(row, cell));
        return o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
    }
    std::string CellCount(int row, int cell) {
        engine::Object* o = world().Find(Cell(row, cell) + "/Count");
        return o ? o->GetComponent<engine::RichLabel>()->text : "?";
    }
    std::vector<int> ItemIDs() {
        std::vector<int> ids;
        for (const auto& e : *bp()->_itemBackPack) ids.push_back(e->ItemID);
        return ids;
    }
    // A tap on the cell, then the use dialog's confirm, then the server's notice and the refetch.
    void Use(int row, int cell) {
        PressPath(Cell(row, cell));
        stepSeconds(0.4);
        ASSERT_FLOAT_EQ(refs().ItemUse_CG->alpha(), 1.f);
        size_t before = popups.size();
        server().clearRequests();
        PressPath(std::string("WatchCanvas/ItemUse_CG/ConfirmBtn"));
        ASSERT_TRUE(stepUntil([&] { return popups.size() > before; }, 300));
        ASSERT_TRUE(Settled());
        stepSeconds(0.4);
    }
};

TEST_F(BackPackFlowTest, ThePanelOpensAfterItsThreeRepliesWithTheCountAgainstTheLimit) {
    server().clearRequests();
    ASSERT_NO_FATAL_FAILURE(Press("WatchCanvas/WatchButtons/OpenBPBtn"));
    stepFrames(1);
    EXPECT_TRUE(bp()->opening());
    EXPECT_FLOAT_EQ(refs().CVBackPack_CG->alpha(), 0.f) << "not before the replies";
    ASSERT_TRUE(Settled());
    std::vector<std::string> sent = Requests();
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"GET /home/bag", "GET /home/pet", "GET /home/player"}));
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(refs().CVBackPack_CG->alpha(), 1.f);
    EXPECT_EQ(bp()->_currentBPType, BackPackManager::BackPackType::PET);
    EXPECT_EQ(refs().Tex_Number->text, "2/50");
    EXPECT_TRUE(refs().CategoryKinds[6]->object()->activeSelf()) << "the pet tab sorts by ATK";

    ItemTab();
    // Five entries left once the emptied seed is gone: two rows, the second with one cell.
    EXPECT_EQ(refs().Tex_Number->text, "5/100");
    EXPECT_EQ(ItemIDs(), (std::vector<int>{1101, 1201, 1301, 1302, 2001}));
    EXPECT_EQ(Quorvale::Infoinspector::GetBackagebyItemID(2002), nullptr);
    EXPECT_EQ(bp()->ScrollCount, 2);
    EXPECT_FALSE(refs().CategoryKinds[6]->object()->activeSelf());
    EXPECT_EQ(CellCount(0, 1), "2");
    EXPECT_EQ(CellCount(1, 0), "5");
    ASSERT_NE(CellGroup(1, 0), nullptr);
    EXPECT_FLOAT_EQ(CellGroup(1, 0)->alpha(), 1.f);
    for (int cell = 1; cell < 4; ++cell) {
        ASSERT_NE(CellGroup(1, cell), nullptr);
        EXPECT_FLOAT_EQ(CellGroup(1, cell)->alpha(), 0.f) << cell;
        EXPECT_FALSE(CellGroup(1, cell)->blocksRaycasts) << cell;
        EXPECT_FALSE(driver->Press(Cell(1, cell)).ok) << "cell " << cell << " takes no press";
    }

    // Closed and opened again, the item tab stays.
    PressPath(std::string(kPanel) + "CloseBPBtn");
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(refs().CVBackPack_CG->alpha(), 0.f);
    Open();
    EXPECT_EQ(bp()->_currentBPType, BackPackManager::BackPackType::ITEM);
    EXPECT_EQ(refs().Tex_Number->text, "5/100");
}

TEST_F(BackPackFlowTest, TheSortPanelOrdersTheTabAndAShownTabStartsFromTheFirstKeyInTheChosenDirection) {
    Open();
    ItemTab();
    PressPath(std::string(kPanel) + "CategoryBtn");
    stepSeconds(0.2);
    PressPath("WatchCanvas/Category_CG/CategoryKinds1");  // count
    PressPath("WatchCanvas/Category_CG/CategoryWays1");   // descending
    EXPECT_FALSE(refs().CategoryKinds[0]->isOn());
    EXPECT_FALSE(refs().CategoryWays[0]->isOn());
    PressPath("WatchCanvas/Category_CG/CategoryConfirmBtn");
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(refs().Category_CG->alpha(), 0.f);
    // Counts 5, 2, then the three single pieces by ascending ID; the visible cells follow.
    EXPECT_EQ(ItemIDs(), (std::vector<int>{2001, 1201, 1101, 1301, 1302}));
    EXPECT_EQ(CellCount(0, 0), "5");
    EXPECT_EQ(CellCount(0, 1), "2");
    EXPECT_EQ(CellCount(1, 0), "1");

    // The pet tab: key 0 again, still descending.
    PressPath(std::string(kPanel) + "TogglePets");
    EXPECT_EQ(bp()->CategoryKinds, 0);
    EXPECT_TRUE(refs().CategoryKinds[0]->isOn());
    EXPECT_TRUE(bp()->CategoryWays);
    std::vector<int> ids;
    for (const auto& pet : *bp()->_newPetsBackPack) ids.push_back(pet->ID);
    EXPECT_EQ(ids, (std::vector<int>{201, 101}));
}

TEST_F(BackPackFlowTest, AFailedReplyEndsTheOpeningInItsPopupAndTheNextPressOpensThePanel) {
    struct Case {
        const char* path;
        qvtools::ScriptedReply reply;
        const char* popup;
    };
    const Case cases[] = {
        {"/home/bag", qvtools::ScriptedReply::ErrorRecord(500, "9", "E-1", "Tip", "went wrong", "0"),
         "PopupError"},
        {"/home/pet", qvtools::ScriptedReply::ErrorRecord(500, "9", "E-1", "Tip", "went wrong", "3,2"),
         "PopupConnection"},
        // A reply that cannot be read fails as its request would.
        {"/home/player", qvtools::ScriptedReply{200, "not a player", {}}, "PopupConnection"},
    };
    for (const Case& c : cases) {
        popups.clear();
        server().setReply("GET", c.path, c.reply);
        PressPath("WatchCanvas/WatchButtons/OpenBPBtn");
        ASSERT_TRUE(Settled()) << c.path;
        ASSERT_EQ(PopupNames(), std::vector<std::string>{c.popup}) << c.path;
        EXPECT_FALSE(bp()->opening()) << c.path;
        stepSeconds(0.5);
        EXPECT_FLOAT_EQ(refs().CVBackPack_CG->alpha(), 0.f) << c.path;
        server().clearRoute("GET", c.path);
        PressPath(std::string("Popups/") + c.popup + "/Panel/Button0");
        stepSeconds(0.5);
    }
    Open();
    EXPECT_EQ(refs().Tex_Number->text, "2/50");
}

// A withheld reply: another fetch of the pets is in flight and held by the server, so the
// opening's own is dropped as a duplicate and never answers; the opening ends at its limit all the
// same. Costs that limit in wall time (the peer holds the request).
TEST_F(BackPackFlowTest, AWithheldReplyEndsTheOpeningInAPopupAndPressesMeanwhileAreIgnored) {
    server().hang("GET", "/home/pet");
    server().clearRequests();
    auto* http = Quorvale::HttpConnection::HttpConnection::instance();
    http->SendData(
        http->Url_Server, http->GetAPI(Quorvale::HttpConnection::APICode::Pet),
        Quorvale::HttpConnection::HttpMethod::GET, [](const std::string&) {},
        [](const Message_JsonBundle&) {}, {{"Authorization", TCPconnection::Token}});
    ASSERT_TRUE(stepUntil([&] { return Requests() == std::vector<std::string>{"GET /home/pet"}; }, 60));
    server().clearRequests();
    PressPath("WatchCanvas/WatchButtons/OpenBPBtn");
    ASSERT_TRUE(bp()->opening());
    stepSeconds(1);
    PressPath("WatchCanvas/WatchButtons/OpenBPBtn");
    std::vector<std::string> sent = Requests();
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"GET /home/bag", "GET /home/player"}))
        << "the pets were in flight, and a press while the opening runs sends nothing";
    stepSeconds(BackPackManager::OpeningLimitSeconds() - 2);
    EXPECT_TRUE(bp()->opening());
    EXPECT_TRUE(popups.empty());
    stepSeconds(1.5);
    EXPECT_FALSE(bp()->opening());
    ASSERT_EQ(PopupNames(), std::vector<std::string>{"PopupConnection"});
    EXPECT_FLOAT_EQ(refs().CVBackPack_CG->alpha(), 0.f);

    server().clearRoute("GET", "/home/pet");
    PressPath("Popups/PopupConnection/Panel/Button0");
    stepSeconds(0.5);
    Open();
}

TEST_F(BackPackFlowTest, UsingAPackageAndATankChangesTheServersBagAndPlayerAndReopensWithTheNewCounts) {
    Open();
    ItemTab();
    // The starter package (cell 2): 3 carrot seeds and 200 coins.
    ASSERT_EQ(ItemIDs().at(2), 1301);
    ASSERT_NO_FATAL_FAILURE(Use(0, 2));
    EXPECT_EQ(Requests().front(), "PUT /home/bag/present");
    EXPECT_EQ(server().requests().front().body, R"({"item_id":1301,"count":1})");
    EXPECT_EQ(popups.back().name, "PopupError");
    EXPECT_EQ(popups.back().texts.at(0), "Starter Package");
    EXPECT_EQ(popups.back().texts.at(1), "Carrot Seed X 3\nCoin X 200");
    EXPECT_FLOAT_EQ(refs().CVBackPack_CG->alpha(), 1.f);
    EXPECT_EQ(ItemIDs(), (std::vector<int>{1101, 1201, 1302, 2001}));
    EXPECT_EQ(refs().Tex_Number->text, "4/100");
    EXPECT_EQ(CellCount(0, 3), "8");
    EXPECT_EQ(hub()->textStoneCoumt->text, "700");
    PressPath("Popups/PopupError/Panel/Button0");
    stepSeconds(0.5);

    // A small energy tank (cell 1): 10 of its 20 points fit under the total of 30.
    ASSERT_NO_FATAL_FAILURE(Use(0, 1));
    std::vector<std::string> sent = Requests();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "PUT /home/bag/deplete"), 1);
    EXPECT_EQ(popups.back().texts.at(0), "Small Energy Tank");
    EXPECT_EQ(popups.back().texts.at(1), "Fatigue +10");
    EXPECT_EQ(hub()->textFatigue->text, "30/30");
    EXPECT_EQ(CellCount(0, 1), "1");
    EXPECT_TRUE(refs().ConfirmBtn->interactable);
    EXPECT_TRUE(refs().CloseItemUseBtn->interactable);
}

TEST_F(BackPackFlowTest, AHoldOpensOnlyTheInfoDialogAndATapOnWhatCannotBeUsedDoesNothing) {
    Open();
    // A pet: a tap does nothing, a hold shows its info.
    PressPath(Cell(0, 0));
    stepSeconds(0.4);
    EXPECT_FLOAT_EQ(refs().PetInfo_CG->alpha(), 0.f);
    ASSERT_TRUE(driver->Hold(Cell(0, 0), 0.7f).ok);
    stepSeconds(1.2);
    EXPECT_FLOAT_EQ(refs().PetInfo_CG->alpha(), 1.f);
    EXPECT_TRUE(refs().PetInfoImageAnim->IsTriggerSet("Play"));
    // No language texts for its keys: the record's own name and skill.
    EXPECT_EQ(refs().PetTitle->text, "Puffball");
    EXPECT_EQ(refs().PetSkillName->text, "Puffball Strike");
    EXPECT_EQ(refs().PetLVText->text, "1");
    EXPECT_EQ(refs().PetHPText->text, "100");
    PressPath("WatchCanvas/PetInfo_CG/ClosePetInfoBtn");
    stepSeconds(0.3);

    ItemTab();
    // Pet food (cell 0) is not consumable: a tap opens nothing.
    PressPath(Cell(0, 0));
    stepSeconds(0.4);
    EXPECT_FLOAT_EQ(refs().ItemUse_CG->alpha(), 0.f);
    // A hold on a tank shows its info only; the release opens no use dialog.
    ASSERT_TRUE(driver->Hold(Cell(0, 1), 0.7f).ok);
    stepSeconds(1.2);
    EXPECT_FLOAT_EQ(refs().ItemInfo_CG->alpha(), 1.f);
    EXPECT_FLOAT_EQ(refs().ItemUse_CG->alpha(), 0.f);
    EXPECT_EQ(refs().ItemTitle->text, "Small Energy Tank") << "no language text: the record's own name";
    EXPECT_EQ(refs().ItemInst->text, "Restores 20 fatigue points.");
    server().clearRequests();
    PressPath("WatchCanvas/ItemInfo_CG/CloseItemInfoBtn");
    stepSeconds(0.3);
    EXPECT_TRUE(Requests().empty());
}

}  // namespace
