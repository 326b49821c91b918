// The slot screen and the park's slot sub-system on plain widgets, without a shell or server: which
// prize tables and spin results are taken, a local draw from arming to the log, the log rows and
// the price label.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/lang/LanguageManager.h"
#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/standins/Trigger2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "park/EntertainmentSlotController.h"
#include "park/EntertainmentSlotMachineSystem.h"
#include "park/SlotLogItem.h"
#include "park/SlotLog_JsonBundle.h"
#include "park/Tobrin_ScrollAnim.h"
#include "support/EngineTest.h"

namespace {

using engine::UiBuilder;
// Edge of a square picture and the height of one reel row. The stop line sits one cell below the
// reels, so a picture at rest on it has a local y of exactly -200.
constexpr float kCell = 200.f;
// Size of the picture list given to the controller, and so the longest table it takes: symbols 1
// to 9 pass, 1 to 10 are refused.
constexpr int kPictures = 9;

// Each entry's count repeats its fid, so Table({3, 1}) lists fid 3 with count 3, then fid 1 with
// count 1. An empty vector gives {"list":[]}.
std::string Table(const std::vector<int>& fids) {
    std::string list;
    for (int fid : fids)
        list += (list.empty() ? "" : ",") + std::string(R"({"fid":)") + std::to_string(fid) +
                R"(,"id":1101,"item_type":"item","count":)" + std::to_string(fid) + "}";
    return R"({"list":[)" + list + "]}";
}

// The fids text is pasted in as raw JSON, so the caller writes the brackets, as in "[4,1,2]", and
// can choose any number of symbols.
std::string Result(const std::string& fids, int count = 0) {
    return R"({"fid":)" + fids + R"(,"id":1101,"item_type":"item","count":)" + std::to_string(count) +
           R"(,"time":"2027-03-05 14:07:00","balance":{"coin":10,"gCoin":2}})";
}

class SlotMachineTest : public qvtest::EngineTest {
protected:
    SlotMachineTest() {
        LoadEmptyScene();
        world().CreateObject("LanguageManager")->AddComponent<LanguageManager>()->loadLanguage();
        engine::Object* canvas = UiBuilder::CreateCanvas(world(), "Canvas")->object();
        engine::Object* screen = UiBuilder::CreatePanel(canvas, "Slot", {0.f, 0.f}, {1080.f, 1800.f});
        c = screen->AddComponent<EntertainmentSlotController>();
        // One wide line serves all three reels, whose centres are at x = -240, 0 and 240.
        engine::Object* stop = UiBuilder::CreateRect(screen, "Stop", {0.f, -kCell}, {800.f, 10.f})->object();
        stop->AddComponent<engine::Trigger2D>()->size = {800.f, 10.f};
        for (int r = 0; r < 3; ++r) {
            engine::Object* reel = UiBuilder::CreateRect(screen, "Reel" + std::to_string(r),
                                                         {(r - 1) * 240.f, 0.f}, {kCell, kCell})
                                       ->object();
            auto* anim = reel->AddComponent<Tobrin_ScrollAnim>();
            anim->_Up = true;
            anim->_StopTimer = 0.f;
            anim->stopArea = stop;
            for (int i = 0; i < 3; ++i) {
                // All pictures are created at the same spot; their rows come from the reel, not
                // from this loop.
                engine::Object* p =
                    UiBuilder::CreateImage(reel, "P" + std::to_string(i), {}, {kCell, kCell})->object();
                // 180 high in a 200 row: stacked pictures keep a gap of 20 and don't touch each
                // other.
                p->AddComponent<engine::Trigger2D>()->size = {kCell, kCell - 20.f};
                anim->_Chils.push_back(p);
            }
            c->slots.push_back(anim);
        }
        // Picture names count from 1 while a reel's _SpriteIndex counts from 0, so index 3 shows
        // "slot/4".
        for (int n = 1; n <= kPictures; ++n) c->spriteListAll.push_back("slot/" + std::to_string(n));
        c->buttonClose = UiBuilder::CreateButton(screen, "Close", "Back", {}, {10.f, 10.f});
        c->buttonTip = UiBuilder::CreateButton(screen, "Tip", "?", {}, {10.f, 10.f});
        c->_StartLaoHuJiButton = UiBuilder::CreateButton(screen, "Spin", "Spin", {}, {10.f, 10.f});
        c->cost = UiBuilder::CreateLabel(screen, "Cost", "1000", {}, {10.f, 10.f});
        c->_Prompt_UI =
            UiBuilder::CreatePanel(screen, "Prompt", {}, {10.f, 10.f})->GetComponent<engine::CanvasGroup>();
        c->_Prompt_UI->setAlpha(0.f);
        engine::Object* logs = UiBuilder::CreateRect(screen, "Logs", {}, {10.f, 10.f})->object();
        c->logList = logs;
        for (int i = 0; i < 5; ++i) {
            engine::Object* row =
                UiBuilder::CreateRect(logs, "Row" + std::to_string(i), {}, {10.f, 10.f})->object();
            auto* item = row->AddComponent<SlotLogItem>();
            item->logTime = UiBuilder::CreateLabel(row, "Time", "", {}, {10.f, 10.f});
            // The starting text "old" lets a test tell a row that was written from one left alone.
            item->itemName = UiBuilder::CreateLabel(row, "Name", "old", {}, {10.f, 10.f});
            item->itemCount = UiBuilder::CreateLabel(row, "Count", "", {}, {10.f, 10.f});
        }
        stepFrames(1);  // the screen's first frame collects the rows
        machine = std::make_shared<EntertainmentSlotMachineSystem>();
        machine->slotController = c;
    }
    // Looks at the first reel alone; the other two are not compared.
    std::vector<std::string> Armed() const { return c->slots[0]->_Sprites; }

    // Owned by the screen object it was added to; the fixture and the machine just point at it.
    EntertainmentSlotController* c;
    std::shared_ptr<EntertainmentSlotMachineSystem> machine;
};

TEST_F(SlotMachineTest, APrizeTableIsTakenOnlyAsSymbolsOneToNWithinThePictures) {
    c->OnSlot = [] {};  // a server spin: the table form
    struct Case {
        const char* what;
        std::string body;
        bool taken;
        std::vector<std::string> armed;
    } cases[] = {
        {"out of order", Table({3, 1, 2}), true, {"slot/1", "slot/2", "slot/3"}},
        {"all pictures", Table({1, 2, 3, 4, 5, 6, 7, 8, 9}), true, {}},
        {"a gap", Table({1, 2, 4}), false, {}},
        {"twice", Table({1, 1, 2}), false, {}},
        {"from 0", Table({0, 1}), false, {}},
        {"past the pictures", Table({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), false, {}},
        {"a symbol past the pictures", Table({12}), false, {}},
        {"none", Table({}), false, {}},
        {"fid as text", R"({"list":[{"fid":"1","id":1,"item_type":"item","count":1}]})", false, {}},
        {"not JSON", "<html>", false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Emptied for each case, or the pictures armed by an earlier accepted table would still be
        // there when a refused one is checked.
        for (Tobrin_ScrollAnim* reel : c->slots) reel->_Sprites.clear();
        // With no reel counted as complete the screen is not idle, so IsIdle() afterwards shows
        // whether this very table armed it.
        c->completeCount = 0;
        EXPECT_EQ(machine->OnRewardList(k.body), k.taken);
        EXPECT_EQ(c->IsIdle(), k.taken);
        if (!k.taken) {
            EXPECT_TRUE(Armed().empty());
        }
        // An accepted case with an empty list, such as "all pictures", is checked for acceptance
        // alone.
        if (!k.armed.empty()) {
            EXPECT_EQ(Armed(), k.armed);
        }
    }
    // Without a spin hook the reels take the first n pictures.
    c->OnSlot = nullptr;
    // Cleared again so that the last table has to arm the screen by itself.
    c->completeCount = 0;
    EXPECT_TRUE(machine->OnRewardList(Table({2, 1})));
    EXPECT_EQ(c->numberCount, 2);
    EXPECT_EQ(Armed(), (std::vector<std::string>{"slot/1", "slot/2"}));
}

TEST_F(SlotMachineTest, ASpinResultIsTakenOnlyWithOneSymbolPerReelWithinTheTable) {
    c->OnSlot = [] {};
    // Four symbols out of nine pictures: 5 in a result is then refused because of the table,
    // although a picture 5 exists.
    ASSERT_TRUE(machine->OnRewardList(Table({1, 2, 3, 4})));
    struct Case {
        const char* what;
        std::string body;
        bool taken;
    } cases[] = {
        {"two for three reels", Result("[1,2]"), false},
        {"four for three reels", Result("[1,2,3,4]"), false},
        {"past the table", Result("[1,2,5]"), false},
        {"zero", Result("[0,1,1]"), false},
        {"none", Result("[]"), false},
        {"not JSON", "{", false},
        {"a count as text", R"({"fid":[1,1,1],"count":"2"})", false},
        {"in range", Result("[4,1,2]", 3), true},
    };
    // The accepted result has to stay last. Nothing is reset between cases, and once it sets the
    // reels turning the screen is no longer idle, which the refused cases expect it to be.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(machine->OnSpinReply(k.body), k.taken);
        EXPECT_EQ(c->IsIdle(), !k.taken);
    }
    // Symbols count from 1 and reel targets from 0, so [4,1,2] becomes 3, 0 and 1, in reel order.
    EXPECT_EQ(c->slots[0]->_SpriteIndex, 3);
    EXPECT_EQ(c->slots[1]->_SpriteIndex, 0);
    EXPECT_EQ(c->slots[2]->_SpriteIndex, 1);
    EXPECT_EQ(c->newLogData.count, 3);
    EXPECT_EQ(c->resultAudioIndex, EntertainmentSlotController::kSoundPrize);
    EXPECT_FALSE(c->_StartLaoHuJiButton->interactable);
}

TEST_F(SlotMachineTest, ALocalSpinStopsOnItsDrawAndLogsTheKeptResult) {
    c->SetSlot(10);  // more than the pictures: refused
    // A refused count leaves the screen as it was before any table: not idle, so the StartSlot()
    // below has no effect.
    EXPECT_FALSE(c->IsIdle());
    c->StartSlot();
    EXPECT_TRUE(c->buttonClose->interactable);  // not armed: nothing happens
    c->SetSlot(4);
    ASSERT_TRUE(c->IsIdle());
    // Seeded before StartSlot(), since the draw happens inside that call: the targets are read
    // right after it.
    engine::Random::InitState(42);
    c->newLogData = SlotLog_JsonBundle{0, "", 0, "2027-03-05 14:07:00"};
    c->StartSlot();
    EXPECT_FALSE(c->buttonClose->interactable);
    EXPECT_FALSE(c->buttonTip->interactable);
    EXPECT_FALSE(c->_StartLaoHuJiButton->interactable);
    // Saved before the second StartSlot(); if that call drew again, the pictures at rest would no
    // longer match these.
    std::vector<int> targets;
    for (Tobrin_ScrollAnim* reel : c->slots) {
        EXPECT_GE(reel->_SpriteIndex, 0);
        EXPECT_LT(reel->_SpriteIndex, 4);
        targets.push_back(reel->_SpriteIndex);
    }
    stepSeconds(1.0);
    c->StartSlot();  // turning: nothing
    // Nobody presses stop here, so the wait covers the reels' own stop, about five seconds in, and
    // their slowing down.
    ASSERT_TRUE(stepUntil([&] { return c->IsIdle(); }, 900));
    for (size_t i = 0; i < c->slots.size(); ++i) {
        // Compared without tolerance: exactly one picture per reel must rest on the line itself,
        // not merely near it.
        int onLine = 0;
        for (engine::Object* p : c->slots[i]->_Chils)
            if (p->localPosition.y == -kCell) {
                ++onLine;
                EXPECT_EQ(p->GetComponent<engine::Image>()->sprite, "slot/" + std::to_string(targets[i] + 1));
            }
        EXPECT_EQ(onLine, 1);
    }
    EXPECT_TRUE(c->buttonClose->interactable);
    EXPECT_TRUE(c->_StartLaoHuJiButton->interactable);
    // The kept result, without a prize, on the first free row.
    EXPECT_TRUE(c->logItems[0]->isSet);
    // The year and the seconds are dropped: "2027-03-05 14:07:00" becomes month/day above
    // hour:minute.
    EXPECT_EQ(c->logItems[0]->logTime->text, "03/05\n14:07");
    EXPECT_EQ(c->logItems[0]->itemCount->text, "");
    EXPECT_EQ(c->logItems[0]->itemName->text, "Thanks for playing");
    EXPECT_FALSE(c->logItems[1]->isSet);
    // The prompt fades in over time, so its alpha is read after the fade has had time to end.
    stepSeconds(0.6);
    EXPECT_EQ(c->_Prompt_UI->alpha(), 1.f);
    // Closing a popup calls the hook before it fades.
    int closed = 0;
    c->closePopup = [&] { ++closed; };
    c->HideGameObj_UI(c->_Prompt_UI);
    // Checked before any time passes, so the hook must have run inside HideGameObj_UI() itself.
    EXPECT_EQ(closed, 1);
    stepSeconds(0.6);
    EXPECT_EQ(c->_Prompt_UI->alpha(), 0.f);
}

// The whole text has to be a number. std::stoi would not do by itself: it reads "12x" as 12 and "
// 5" as 5, and throws on "" and "abc", where all four must give 1000.
TEST_F(SlotMachineTest, ThePriceIsTheLabelsIntegerElseAThousand) {
    struct Case {
        const char* label;
        int price;
    } cases[] = {{"1000", 1000}, {"250", 250}, {"", 1000}, {"abc", 1000}, {"12x", 1000}, {" 5", 1000}};
    for (const Case& k : cases)
        EXPECT_EQ(EntertainmentSlotMachineSystem::PriceOf(k.label), k.price) << k.label;
}

}  // namespace
