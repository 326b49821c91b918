// A level row: shown only for an active level, its button only for an unlocked one, the status
// text only while locked, its stars as the achievements hold them, the name's fall-back, and a
// hidden row keeping its place in the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/DataBaseCombatLevel.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "story/StageItem.h"
#include "support/UiTest.h"

namespace {

using engine::UiBuilder;

// Each test builds a row of its own through Make(), feeds it levels made by Level(), and reads the
// widgets back or presses the button through the UI driver.
class StageItemTest : public qvtest::UiTest {
protected:
    // Wires every widget by hand before the first frame, so that the row already holds its button,
    // labels and stars when it starts. Labels and stars are children of the button's object, three
    // of each star kind, with the index matching the achievement's.
    StageItem* Make() {
        engine::Object* canvas = MakeCanvas("Canvas")->object();
        engine::Object* root = UiBuilder::CreateRect(canvas, "Row", {0.f, 0.f}, {900.f, 145.f})->object();
        engine::Button* button = UiBuilder::CreateButton(root, "levelBtn", "", {0.f, 0.f}, {900.f, 140.f});
        auto* item = root->AddComponent<StageItem>();
        item->levelBtn = button;
        item->indexText = Label(button->object(), "indexText");
        item->stageName = Label(button->object(), "stageName");
        item->energy = Label(button->object(), "energy");
        item->status = Label(button->object(), "status");
        for (int k = 0; k < 3; ++k) {
            item->starClose.emplace_back(Star(button->object(), "starClose" + std::to_string(k)));
            item->starOpen.emplace_back(Star(button->object(), "starOpen" + std::to_string(k)));
        }
        stepFrames(1);  // the row starts
        return item;
    }
    static engine::Label* Label(engine::Object* parent, const std::string& name) {
        engine::Label* l = UiBuilder::CreateLabel(parent, name, "", {0.f, 0.f}, {100.f, 40.f});
        // The labels lie over the button; as raycast targets they could take the press meant for
        // it. The stars are set the same way.
        l->raycastTarget = false;
        return l;
    }
    static engine::Image* Star(engine::Object* parent, const std::string& name) {
        engine::Image* i = UiBuilder::CreateImage(parent, name, {0.f, 0.f}, {40.f, 40.f});
        i->raycastTarget = false;
        return i;
    }
    // Each bool becomes one achievement, in order: {true, false, true} gives stars 0 and 2. The
    // key in nameLevel_0 has no language text, so the row has to fall back to nameLevel.
    static CombatLevelData Level(bool active, bool open, std::vector<bool> stars) {
        CombatLevelData l;
        l.indexLevel = "1-2";
        l.nameLevel = "The Ford";
        l.nameLevel_0 = "NoSuchKey";
        l.energyLevel = 7;
        l.isActive = active;
        l.isInteractable = open;
        l.statusBtn = "Locked";
        for (bool s : stars) {
            AchievementData a;
            a.star = s;
            l.datasAchievement.push_back(a);
        }
        return l;
    }
};

TEST_F(StageItemTest, ARowShowsItsLevelAsItStands) {
    StageItem* item = Make();
    struct Case {
        bool open;
        std::vector<bool> stars;
    };
    // Both cases go through the same item, so the second also proves that SetItem undoes the
    // first: stars 0 and 2 go back to closed and the status text returns.
    for (const Case& c : {Case{true, {true, false, true}}, Case{false, {false, false, false}}}) {
        SCOPED_TRACE(c.open);
        int runs = 0;
        item->SetItem(Level(true, c.open, c.stars), [&] { ++runs; });
        EXPECT_TRUE(item->object()->activeSelf());
        EXPECT_EQ(item->levelBtn->interactable, c.open);
        EXPECT_EQ(item->status->object()->activeSelf(), !c.open) << "the status only while locked";
        EXPECT_EQ(item->status->text, "Locked");
        EXPECT_EQ(item->stageName->text, "The Ford") << "no language text: the table's name";
        EXPECT_EQ(item->energy->text, "7");
        EXPECT_EQ(item->indexText->text, "1-2");
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(item->starOpen[k]->object()->activeSelf(), c.stars[k]) << k;
            EXPECT_EQ(item->starClose[k]->object()->activeSelf(), !c.stars[k]) << k;
        }
        // Press only begins the gesture; runs is read after Settle, when a click has had time to
        // reach the callback.
        auto pressed = driver().Press("Canvas/Row/levelBtn");
        Settle();
        EXPECT_EQ(pressed.ok, c.open) << pressed.error;
        EXPECT_EQ(runs, c.open ? 1 : 0) << "a locked row cannot be pressed";
    }
}

TEST_F(StageItemTest, AnInactiveLevelHidesItsRowAndAnotherLevelShowsItAgain) {
    StageItem* item = Make();
    // The level is unlocked and has all its stars, so only isActive can be what hides the row.
    item->SetItem(Level(false, true, {true, true, true}), [] {});
    EXPECT_FALSE(item->object()->activeSelf());
    // The labels are built with empty text, so the name would appear here only if SetItem had
    // filled the hidden row.
    EXPECT_NE(item->stageName->text, "The Ford") << "a hidden row is not filled";
    item->SetItem(Level(true, true, {false, false, false}), [] {});
    EXPECT_TRUE(item->object()->activeSelf());
    EXPECT_EQ(item->stageName->text, "The Ford");
}

}  // namespace
