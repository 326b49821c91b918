// The backpack row's tap relay: a tap runs the cell's use action, a press held past half a second
// its info action and not the use, and a press on another cell while one is timed is ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "inventory/ItemEventManager.h"
#include "support/EngineTest.h"

namespace {

class ItemEventManagerTest : public qvtest::EngineTest {
protected:
    void SetUp() override {
        engine::Object* row = world().CreateObject("Row");
        relay = row->AddComponent<ItemEventManager>();
        for (int j = 0; j < 4; ++j) {
            engine::Object* cell = world().CreateObject("Cell" + std::to_string(j), row);
            ItemEventManager::ItemInfoData slot;
            slot.ClickItem = engine::Ref<engine::Object>(cell);
            slot.ShowInfoEvent = [this, j] { calls.push_back("info " + std::to_string(j)); };
            slot.UseEvent = [this, j] { calls.push_back("use " + std::to_string(j)); };
            relay->ClickItem.push_back(slot);
        }
        stepFrames(1);
    }
    // Press, hold for `seconds`, release over the cell: the toolkit's click follows the release.
    void Tap(int slot, double seconds) {
        relay->PointerDownShowInfo(slot);
        stepSeconds(seconds);
        relay->PointerUpShowInfo();
        relay->Click(slot);
    }

    ItemEventManager* relay = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ItemEventManagerTest, ATapUsesAndAHoldShowsTheInfoOnly) {
    Tap(2, 0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"use 2"});
    calls.clear();
    Tap(1, 0.7);
    EXPECT_EQ(calls, std::vector<std::string>{"info 1"}) << "the release of a hold uses nothing";
    calls.clear();
    Tap(1, 0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"use 1"}) << "the next tap counts again";
}

TEST_F(ItemEventManagerTest, APressOnAnotherCellWhileOneIsTimedIsIgnored) {
    relay->PointerDownShowInfo(0);
    stepSeconds(0.3);
    relay->PointerDownShowInfo(3);
    EXPECT_EQ(relay->_pressSort, 0);
    stepSeconds(0.3);
    EXPECT_EQ(calls, std::vector<std::string>{"info 0"});
    EXPECT_FALSE(relay->_isPress);
}

TEST_F(ItemEventManagerTest, TheActionsRunAreThoseOfTheLatestFill) {
    relay->ClickItem[0].UseEvent = [this] { calls.push_back("refilled"); };
    Tap(0, 0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"refilled"});
}

}  // namespace
