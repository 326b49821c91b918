// The older item scene: pages by item kind, the count label, the sort by key text both ways,
// the same key undoing it, and the item detail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBasePlayer.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "inventory/BackpackPackageManager.h"
#include "inventory/Sample.h"
#include "scenes/BackpackPackageScene.h"
#include "shell/loop/GameLoop.h"
#include "shell/states/BackpackPackageState.h"
#include "support/BootShellTest.h"

namespace {

using Page = BackpackPackageManager::PageType;
using Quorvale::IDataBaseInventoryItem;
using Quorvale::Infoinspector;
using Quorvale::ItemType;

// Derives the other fields from the UUID, so a test can tell which entry a widget shows: UUID 4
// gives ItemID 504, name "Item4", text "About 4" and icon "item/4". The gain time and the edit
// time start out equal.
std::shared_ptr<IDataBaseInventoryItem> Entry(int uuid, ItemType type, int count, int level,
                                              const std::string& gained = "2026-01-01 10:00:00") {
    auto entry = std::make_shared<IDataBaseInventoryItem>();
    entry->UUID = uuid;
    entry->ItemID = 500 + uuid;
    entry->itemType = type;
    entry->count = count;
    entry->Level = level;
    entry->GainTime = gained;
    entry->EditTime = gained;
    auto info = std::make_shared<Quorvale::IDataBase>();
    info->Name = "Item" + std::to_string(uuid);
    info->Description = "About " + std::to_string(uuid);
    info->icon = "item/" + std::to_string(uuid);
    entry->itemInfo = info;
    return entry;
}

// Runs the real scene on a booted shell, with the player's pack as the only test data. The tests
// press widgets by path or call the manager directly, then read the result back from its buttons
// and labels.
class OlderItemSceneTest : public qvtest::BootShellTest {
protected:
    // The order matters: the store is emptied first, and the player is put in it before the scene
    // loads and the state begins, because the begin already lists the first page from that
    // player's pack.
    void SetUp() override {
        Infoinspector::Reset();
        Boot();
        role = std::make_shared<Quorvale::DataBasePlayer>();
        role->backPackLimit = 40;
        // Four equips, one chip and one seed. The equips have levels 4, 9, 1 and 7, in an order
        // that is sorted neither way, so a sort visibly moves them. Entry 6 has count 0 and must
        // stay off the page in every order.
        role->backPack = {Entry(1, ItemType::Equip_Upp, 1, 4),    Entry(2, ItemType::Chip_Move, 2, 1),
                          Entry(3, ItemType::Seed, 5, 2),         Entry(4, ItemType::Equip_Head, 1, 9),
                          Entry(5, ItemType::Equip_Weapon, 1, 1), Entry(6, ItemType::Equip_Low, 0, 7)};
        // Index 4 is the entry with UUID 5. It is still listed, but its button shows "--" instead
        // of a count.
        role->backPack[4]->ItemID = -1;
        Infoinspector::SetCurrentPlayer(role);
        world().scenes().LoadScene(BackpackPackageScene::kBuildIndex);
        ASSERT_TRUE(stepUntil([&] { return manager() != nullptr; }, 30));
        // The test plays the part of the state controller here: it makes the state, hands it the
        // manager found in the scene and begins it. The manager must exist by then, hence the wait
        // above.
        state = std::make_unique<BackpackPackageState>(shell()->sceneStateController());
        state->SetSceneManager(manager());
        state->StateBegin();
        stepFrames(1);
    }
    // The store is reached through static calls and outlives the fixture, so this test's player
    // must not be left in it for the next one.
    void TearDown() override { Infoinspector::Reset(); }

    BackpackPackageManager* manager() { return world().FindFirstComponent<BackpackPackageManager>(); }
    std::string Caption(engine::Button* b) {
        return b->object()->GetComponentInChildren<engine::Label>(true)->text;
    }
    // Reads a page's buttons in display order. Each button's object is named after its entry's
    // UUID, so the names give both which entries are listed and how they are ordered.
    std::vector<std::string> Listed(Page page) {
        std::vector<std::string> names;
        for (engine::Button* b : manager()->btnList[static_cast<size_t>(page)])
            names.push_back(b->object()->name());
        return names;
    }

    std::shared_ptr<Quorvale::DataBasePlayer> role;
    std::unique_ptr<BackpackPackageState> state;
};

TEST_F(OlderItemSceneTest, EntriesLandOnThePageOfTheirKind) {
    // The numbers test the edges of the ranges: 5 and 9 are still equips, 10 and 14 still chips,
    // while 4, 15 and 16 on either side fall to the item page. 7 and 12 lie inside their ranges.
    for (auto [type, page] : {std::pair{7, Page::Equip},
                              {12, Page::Chip},
                              {15, Page::Item},
                              {5, Page::Equip},
                              {9, Page::Equip},
                              {10, Page::Chip},
                              {14, Page::Chip},
                              {4, Page::Item},
                              {16, Page::Item}})
        EXPECT_EQ(BackpackPackageManager::PageOf(static_cast<ItemType>(type)), page) << "type " << type;
    // The begin lists page 0; an entry with no count stays off it.
    EXPECT_EQ(manager()->cur_page, Page::Equip);
    EXPECT_EQ(Listed(Page::Equip), (std::vector<std::string>{"1", "4", "5"}));
    // The count label counts the pack's entries, not the listed buttons or the sum of their
    // counts: all six, including the one with count 0, against the limit of 40.
    EXPECT_EQ(manager()->txt_content->text, "6/40");
    EXPECT_FALSE(manager()->itemDetail->enabled());
    Press("BackpackPackageCanvas/TabChip");
    EXPECT_EQ(Listed(Page::Chip), std::vector<std::string>{"2"});
    Press("BackpackPackageCanvas/TabItem");
    EXPECT_EQ(Listed(Page::Item), std::vector<std::string>{"3"});
    auto tab = [&](int i) { return manager()->btn_Page[static_cast<size_t>(i)]; };
    // The item tab was pressed last and is the one at index 1; it carries the second sprite and
    // the chosen colour. Tab 2 must be back to the plain colour.
    EXPECT_EQ(tab(1)->object()->GetComponent<engine::Image>()->sprite, manager()->img_btn[1]);
    EXPECT_EQ(tab(1)->object()->GetComponentInChildren<engine::Label>()->color,
              BackpackPackageManager::kChosenPageTextColor);
    EXPECT_EQ(tab(2)->object()->GetComponentInChildren<engine::Label>()->color,
              BackpackPackageManager::kPageTextColor);
}

TEST_F(OlderItemSceneTest, TheButtonsShowCountsIconsAndTheDetail) {
    // Page 0 lists entries 1, 4 and 5, so index 2 is the entry whose ItemID was set to -1.
    auto& buttons = manager()->btnList[0];
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(Caption(buttons[0]), "1");
    EXPECT_EQ(Caption(buttons[2]), "--") << "an entry with no item ID";
    EXPECT_EQ(buttons[0]->object()->GetChild(0)->GetComponent<engine::Image>()->sprite, "item/1");
    stepFrames(1);
    // The last part of the path is the button's own name, the UUID 4.
    Press("BackpackPackageCanvas/PageEquip/Viewport/Content/4");
    ASSERT_TRUE(manager()->itemDetail->enabled());
    EXPECT_EQ(manager()->txt_detailName->text, "Item4");
    EXPECT_EQ(manager()->txt_desricption->text, "物品敘述: \nAbout 4");
    EXPECT_EQ(manager()->img_icon->sprite, "item/4");
    Press("ItemDetailCanvas/Panel/BtnClose");
    EXPECT_FALSE(manager()->itemDetail->enabled());
}

TEST_F(OlderItemSceneTest, ASortOrdersByValueBothWaysAndTheSameKeyUndoesIt) {
    manager()->Sort(std::string(Sample::kLevel));
    // Levels 1, 4 and 9, low to high. The first sort by a key runs upwards.
    EXPECT_EQ(Listed(Page::Equip), (std::vector<std::string>{"5", "1", "4"}));
    EXPECT_EQ(Caption(manager()->btn_sortOrder), BackpackPackageManager::kRaising);
    EXPECT_EQ(Caption(manager()->btn_openFilter), std::string(Sample::kLevel));
    // Turns the direction round and lists again under the same key.
    manager()->RaiseOrder();
    EXPECT_EQ(Listed(Page::Equip), (std::vector<std::string>{"4", "1", "5"}));
    EXPECT_EQ(Caption(manager()->btn_sortOrder), BackpackPackageManager::kFalling);
    // The key is already the current one, so this call drops the sort: the key becomes "--" and
    // the page returns to pack order, although the direction was last set to falling.
    manager()->Sort(std::string(Sample::kLevel));
    EXPECT_EQ(manager()->sortKey, "--");
    EXPECT_EQ(Listed(Page::Equip), (std::vector<std::string>{"1", "4", "5"}));

    // Times sort by their date; one that is no date counts as 0 and is logged.
    role->backPack[0]->GainTime = "2026-03-01 08:00:00";
    // Index 3 is entry 4.
    role->backPack[3]->GainTime = "not a date";
    manager()->Sort(std::string(Sample::kOrderGained));
    // High to low, the direction RaiseOrder left behind: March for entry 1, January for entry 5,
    // then 0 for the unreadable time of entry 4.
    EXPECT_EQ(Listed(Page::Equip), (std::vector<std::string>{"1", "5", "4"}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "not a date"));
}

TEST_F(OlderItemSceneTest, TheFilterPanelOfThePageSortsByItsKeys) {
    Press("BackpackPackageCanvas/BtnOpenFilter");
    EXPECT_TRUE(manager()->can_Selection[0]->activeSelf());
    // Choosing a key does two things: it sorts by that key, here the level, and it closes the
    // panel again.
    Press("BackpackPackageCanvas/FilterEquip/Key1");
    EXPECT_EQ(manager()->sortKey, std::string(Sample::kLevel));
    EXPECT_FALSE(manager()->can_Selection[0]->activeSelf());
    // A new page starts unsorted.
    Press("BackpackPackageCanvas/TabChip");
    EXPECT_EQ(manager()->sortKey, "");
}

}  // namespace
