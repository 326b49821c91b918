// The pet cells: what a cell draws from a pet's fragments and level, and how a slot cell and a
// list row tell a tap from a hold, one press at a time, on the virtual clock.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/DataBaseNewPets.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "inventory/Cell_TeamBag.h"
#include "inventory/Cell_TeamMember.h"
#include "inventory/PetFigures.h"
#include "inventory/PetGroupManager.h"
#include "scenes/PetBagContent.h"
#include "support/UiTest.h"

namespace {

using Quorvale::DataBaseNewPets;

// The UUID and icon are fixed, because the cells are tested on fragments and level only; those two
// decide the percentage, the button and the gold bar.
std::shared_ptr<DataBaseNewPets> MakePet(int now, int require, int level) {
    auto pet = std::make_shared<DataBaseNewPets>();
    pet->UUID = 7;
    pet->Level = level;
    pet->Now_Fragment = now;
    pet->Require_Fragment = require;
    pet->icon = "pet/icon7";
    return pet;
}

// Holds one slot cell and one list row on the same canvas. Both report into one list, so a test
// sees the order and number of reports, and the CbFrom value tells which of the two sent them.
class PetCellsTest : public qvtest::UiTest {
protected:
    PetCellsTest() {
        canvas = MakeCanvas("Canvas")->object();
        slot = PetBagContent::TeamMemberCell(canvas, "Slot", 0.f, 300.f);
        slot->CellCallback = [this](int index, CbFrom from, CellCallbackType type) {
            reports.push_back({index, from, type});
        };
        // The slot sends this index with its reports, so the expected ones below start with 2.
        slot->memberIndex = 2;
        row = PetBagContent::PetRowTemplate().Instantiate(world(), canvas)->GetComponent<PetGroupManager>();
        row->CellCallback = [this](int index, CbFrom from, CellCallbackType type) {
            reports.push_back({index, from, type});
        };
        stepFrames(1);
    }
    struct Report {
        int index;
        CbFrom from;
        CellCallbackType type;
        // Lets whole lists of reports be compared at once, so an extra or missing report fails as
        // well as a wrong one.
        bool operator==(const Report&) const = default;
    };

    engine::Object* canvas = nullptr;
    Cell_TeamMember* slot = nullptr;
    PetGroupManager* row = nullptr;
    std::vector<Report> reports;
};

TEST_F(PetCellsTest, BothCellsDrawTheFragmentBarAndTheLevelUpStateAlike) {
    // The bar shows now divided by required, held at 100%: 12 of 30 gives 40%, 45 of 30 gives
    // 100%. Nothing required counts as full. A full bar allows a level-up below level 20; at level
    // 20 it turns gold instead, so the two flags are never both true.
    struct Case {
        const char* name;
        int now, require, level;
        const char* percent;
        bool canLevelUp;
        bool gold;
    } cases[] = {
        {"12 of 30", 12, 30, 5, "40%", false, false},
        {"30 of 30 at 19", 30, 30, 19, "100%", true, false},
        {"full at the top level", 30, 30, 20, "100%", false, true},
        {"0 of 0 counts as full", 0, 0, 3, "100%", true, false},
        {"over full", 45, 30, 2, "100%", true, false},
        {"nothing needed at the top", 0, 0, 20, "100%", false, true},
    };
    // The row holds several cells; one is enough here, since the test is about what a cell draws.
    Cell_TeamBag* bag = row->_petInfoCell[1];
    for (const Case& c : cases) {
        auto pet = MakePet(c.now, c.require, c.level);
        bag->SetCell(pet, "frame/bag", 5);
        slot->SetCell(pet, "frame/team");
        stepFrames(1);
        EXPECT_TRUE(bag->object()->activeSelf()) << c.name;
        EXPECT_EQ(bag->EnergyPercentText->text, c.percent) << c.name;
        EXPECT_EQ(slot->eneryText->text, c.percent) << c.name;
        EXPECT_EQ(bag->LevelUpBtn->interactable, c.canLevelUp) << c.name;
        EXPECT_EQ(slot->levelUpButton->interactable, c.canLevelUp) << c.name;
        EXPECT_EQ(bag->goldSlider->activeSelf(), c.gold) << c.name;
        EXPECT_EQ(slot->goldSlider->activeSelf(), c.gold) << c.name;
        // The list cell also hides the arrow's parent object when no level-up is possible, besides
        // setting the trigger.
        EXPECT_EQ(bag->PointUpAnim->object()->parent()->activeSelf(), c.canLevelUp) << c.name;
        // One of the two triggers is set on each fill, so the animation is told to stop as well as
        // to start.
        const char* trigger = c.canLevelUp ? "Up" : "Stop";
        EXPECT_TRUE(bag->PointUpAnim->IsTriggerSet(trigger)) << c.name;
        EXPECT_TRUE(slot->pointUp->IsTriggerSet(trigger)) << c.name;
        EXPECT_EQ(bag->PetLevelText->text, std::to_string(c.level)) << c.name;
        EXPECT_EQ(slot->level->text, std::to_string(c.level)) << c.name;
        // A trigger stays set until it is used or reset. Two cases in a row expect "Up", so
        // without the reset the second could pass on the first one's trigger.
        bag->PointUpAnim->ResetTrigger(trigger);
        slot->pointUp->ResetTrigger(trigger);
    }
}

TEST_F(PetCellsTest, AnEmptySlotShowsNothingAndAnEmptyListCellHidesKeepingItsPosition) {
    // Filled first, so that the call with no pet has something to clear.
    slot->SetCell(MakePet(1, 2, 4), "frame/team");
    slot->SetCell(nullptr, {});
    EXPECT_FALSE(slot->iconParent->activeSelf());
    EXPECT_FALSE(slot->levelUpButton->interactable);
    EXPECT_TRUE(slot->level->text.empty());
    EXPECT_EQ(slot->barBg->sprite, slot->barBgSprites[0]);

    Cell_TeamBag* bag = row->_petInfoCell[0];
    bag->SetCell(MakePet(1, 2, 4), "frame/bag", 9);
    // The new position 12 is ignored when there is no pet: the cell hides and keeps 9.
    bag->SetCell(nullptr, {}, 12);
    EXPECT_FALSE(bag->object()->activeSelf());
    EXPECT_EQ(bag->petIndex, 9);
}

TEST_F(PetCellsTest, ASlotTellsATapFromAHoldAndTheHoldsReleaseDoesNotSelect) {
    struct Case {
        float seconds;
        std::vector<Report> expected;
    } cases[] = {
        {0.2f, {{2, CbFrom::Member, CellCallbackType::Select}}},
        {0.6f, {{2, CbFrom::Member, CellCallbackType::PetInfo}}},
    };
    // The hold fires after 0.5 s, so 0.2 s is a tap and 0.6 s a hold. Each case expects exactly
    // one report, which also proves that letting go after a hold adds no Select.
    for (const Case& c : cases) {
        reports.clear();
        auto r = driver().Hold("Canvas/Slot/iconTrigger", c.seconds);
        ASSERT_TRUE(r.ok) << r.error;
        Settle();
        stepFrames(2);
        EXPECT_EQ(reports, c.expected) << c.seconds << " s";
    }
}

TEST_F(PetCellsTest, AListCellTellsATapFromAHoldAndReportsItsPosition) {
    // Positions start at 4 so that they differ from the cell numbers: Cell2 must report 4 + 2 = 6,
    // its place in the whole list, not 2.
    for (int k = 0; k < PetGroupManager::kCells; ++k)
        row->_petInfoCell[static_cast<size_t>(k)]->SetCell(MakePet(1, 2, 3), "f", 4 + k);
    stepFrames(1);
    const std::string frame = row->object()->name() + "/Cell2/RareType";
    struct Case {
        float seconds;
        std::vector<Report> expected;
    } cases[] = {
        {0.2f, {{6, CbFrom::Bag, CellCallbackType::Select}}},
        {0.6f, {{6, CbFrom::Bag, CellCallbackType::PetInfo}}},
    };
    for (const Case& c : cases) {
        reports.clear();
        auto r = driver().Hold("Canvas/" + frame, c.seconds);
        ASSERT_TRUE(r.ok) << r.error;
        // The release and any click that follows it must be handled before the reports are
        // compared.
        Settle();
        stepFrames(2);
        EXPECT_EQ(reports, c.expected) << c.seconds << " s";
    }
}

TEST_F(PetCellsTest, ASecondPressWhileOneRunsDoesNotRestartTheHold) {
    // Slot cell: pressed again 0.3 s in, the hold still fires 0.5 s after the first press.
    slot->OnPointer(false);
    stepSeconds(0.3);
    slot->OnPointer(false);
    // Now 0.6 s after the first press but only 0.3 s after the second. A restarted hold would not
    // have fired yet and the list would be empty.
    stepSeconds(0.3);
    EXPECT_EQ(reports, (std::vector<Report>{{2, CbFrom::Member, CellCallbackType::PetInfo}}));
    // The press ends when the hold fires, without waiting for a release.
    EXPECT_FALSE(slot->isPress());

    // List row: a press on another cell while one runs is ignored; the first cell's hold fires.
    reports.clear();
    // Positions equal the cell numbers here, so the index in a report names the pressed cell
    // directly.
    for (int k = 0; k < PetGroupManager::kCells; ++k)
        row->_petInfoCell[static_cast<size_t>(k)]->SetCell(MakePet(1, 2, 3), "f", k);
    row->PointerDownShowInfo(1);
    stepSeconds(0.3);
    row->PointerDownShowInfo(3);
    stepSeconds(0.3);
    // The index is 1, not 3: the running press keeps its own cell.
    EXPECT_EQ(reports, (std::vector<Report>{{1, CbFrom::Bag, CellCallbackType::PetInfo}}));
    // Its release's click does not select.
    row->PointerUpShowInfo();
    row->SelectTeamSlot(0);
    // Still the one report from the hold; the Select was swallowed.
    EXPECT_EQ(reports.size(), 1u);
}

TEST(PetFiguresTest, ShortNumbersAndThePercentageNeverSeeNaN) {
    EXPECT_EQ(PetFigures::Number(100.f), "100");
    EXPECT_EQ(PetFigures::Number(12.5f), "12.5");
    EXPECT_EQ(PetFigures::Number(0.1f), "0.1");
    // The percentage is cut, not rounded, so 100% appears only for a bar that is really full.
    // Values outside 0 to 1 are held at the ends, infinity included.
    EXPECT_EQ(PetFigures::Percent(0.999f), "99%");
    EXPECT_EQ(PetFigures::Percent(-2.f), "0%");
    EXPECT_EQ(PetFigures::Percent(std::numeric_limits<float>::infinity()), "100%");
    DataBaseNewPets pet;
    pet.Now_Fragment = 5;
    pet.Require_Fragment = 0;
    // Plain division would give infinity for 5 of 0 and NaN for 0 of 0; a requirement of 0 is
    // taken as full.
    EXPECT_EQ(PetFigures::Percent(PetFigures::Fill(pet)), "100%") << "5 of 0";
}

}  // namespace
