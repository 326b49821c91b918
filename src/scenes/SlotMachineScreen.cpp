/*
 * Builds the slot machine's screen inside a given panel and fills the fields of the controller it
 * adds to that panel. The controller is created first, because the helpers for reels, tabs and
 * prompt store their widgets in it as they go. Button clicks travel through one binding helper to
 * the controller's methods. The tip and the prompt are hidden through their canvas groups and stay
 * active, while the prize tab is switched off as an object. They are created after the machine, so
 * they lie over it when shown.
 */
#include "scenes/SlotMachineScreen.h"

#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/standins/Trigger2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "park/EntertainmentSlotController.h"
#include "park/SlotLogItem.h"
#include "park/Tobrin_ScrollAnim.h"

namespace {

using engine::UiBuilder;

// Edge length of one picture; the reel spacing, the stop line and the contact boxes are all
// derived from it.
constexpr float kCell = 200.f;

// The label does not take pointer events, so text lying over a button or panel does not catch the
// click.
engine::Label* Text(engine::Object* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                    const std::string& text = "") {
    engine::Label* label = UiBuilder::CreateLabel(parent, name, text, at, size);
    label->raycastTarget = false;
    return label;
}

// The panel must already carry a CanvasGroup, since the result is used unchecked. Alpha 0 alone
// would leave an invisible panel that still catches clicks, so blocking is turned off as well and
// the widgets beneath stay usable.
engine::CanvasGroup* Hidden(engine::Object* panel) {
    auto* g = panel->GetComponent<engine::CanvasGroup>();
    g->setAlpha(0.f);
    g->blocksRaycasts = false;
    return g;
}

// A scene listener on the controller, which dies with it.
template <class F>
void Bind(engine::Button* button, EntertainmentSlotController* c, F call) {
    // The ref and the call are copied into the listener, so a caller may pass a temporary lambda.
    // A click without a living controller does nothing.
    engine::Ref<EntertainmentSlotController> target(c);
    button->onClick.AddSceneListener([target, call] {
        if (EntertainmentSlotController* s = target.get()) call(*s);
    });
}

// Reels are added to slots from left to right, so index 0 is the left one. With a spacing of 240
// they stand at x = -240, 0 and 240 for r = 0, 1 and 2.
void BuildReels(engine::Object* machine, EntertainmentSlotController* c) {
    for (int r = 0; r < SlotMachineScreen::kReels; ++r) {
        const float x = (static_cast<float>(r) - 1.f) * (kCell + 40.f);
        const std::string n = std::to_string(r);
        engine::Object* reel =
            UiBuilder::CreateRect(machine, "Reel" + n, {x, 300.f}, {kCell, kCell})->object();
        std::vector<engine::Object*> pictures;
        // All pictures start on the same spot; their order in the list, not their position here,
        // is what the scroll component receives. A contact box is 180 high in a cell of 200, which
        // leaves 20 free between neighbours.
        for (int i = 0; i < SlotMachineScreen::kPicturesPerReel; ++i) {
            engine::Object* p =
                UiBuilder::CreateImage(reel, "Picture" + std::to_string(i), {0.f, 0.f}, {kCell, kCell})
                    ->object();
            p->GetComponent<engine::Image>()->raycastTarget = false;
            // Short of the cell, so neighbours never touch: a contact means the stop line is reached.
            p->AddComponent<engine::Trigger2D>()->size = {kCell, kCell - 20.f};
            pictures.push_back(p);
        }
        // The stop line across the reel's second row.
        engine::Object* stop =
            UiBuilder::CreateRect(machine, "Stop" + n, {x, 300.f - kCell}, {kCell, 10.f})->object();
        // The line belongs to the machine, not to the reel, so it is not one of the scrolled
        // pictures. It lies at y = 100, one cell below the reel's centre at 300.
        stop->AddComponent<engine::Trigger2D>()->size = {kCell, 10.f};
        // The component sits on the reel and gets its pictures and its own stop line; sharing a
        // line between reels would mix up their contacts.
        auto* anim = reel->AddComponent<Tobrin_ScrollAnim>();
        anim->_Type = Tobrin_ScrollType::Vertical;
        anim->_Up = true;
        anim->_StopTimer = 0.f;
        anim->_Chils = pictures;
        anim->stopArea = stop;
        c->slots.push_back(anim);
    }
    // Symbols count from 1 while the list counts from 0, so symbol s is found at index s - 1.
    for (int s = 1; s <= SlotMachineScreen::kSymbols; ++s)
        c->spriteListAll.push_back(SlotMachineScreen::Symbol(s));
}

void BuildTabs(engine::Object* machine, EntertainmentSlotController* c) {
    // The log tab shows first: its rows must be active when the screen first runs.
    engine::Object* rewards = UiBuilder::CreatePanel(machine, "RewardTab", {0.f, -420.f}, {900.f, 520.f});
    // Both tabs cover the same rectangle, so only one of them should be active at a time.
    rewards->SetActive(false);
    c->rewardListParent = UiBuilder::CreateRect(rewards, "RewardList", {0.f, 0.f}, {880.f, 500.f})->object();
    c->rewardItem = engine::ObjectTemplate("RewardItem", [](engine::World& w) {
        engine::Object* row = w.CreateObject("RewardItem");
        row->AddComponent<engine::UiRect>()->setSize({860.f, 60.f});
        // The three pictures stand at x = -310, -240 and -170. The last ends at -142, clear of the
        // name label, which begins at -120.
        for (int i = 1; i <= 3; ++i)
            UiBuilder::CreateImage(row, "R" + std::to_string(i), {-380.f + 70.f * static_cast<float>(i), 0.f},
                                   {56.f, 56.f});
        Text(row, "RewardName", {60.f, 0.f}, {360.f, 56.f});
        Text(row, "Count", {340.f, 0.f}, {140.f, 56.f});
        return row;
    });
    engine::Object* logs = UiBuilder::CreatePanel(machine, "LogTab", {0.f, -420.f}, {900.f, 520.f});
    c->logList = UiBuilder::CreateRect(logs, "LogList", {0.f, 0.f}, {880.f, 500.f})->object();
    // Log rows are fixed objects made once, unlike the prize rows, which come from a template. At
    // 90 high and 100 apart they leave gaps of 10, and the 500 high list has room for five, from y
    // = 200 down to -200.
    for (int i = 0; i < SlotMachineScreen::kLogRows; ++i) {
        engine::Object* row = UiBuilder::CreateRect(c->logList, "Log" + std::to_string(i),
                                                    {0.f, 200.f - 100.f * i}, {860.f, 90.f})
                                  ->object();
        // The row's component holds its three labels directly, so filling a row needs no lookup by
        // name.
        auto* item = row->AddComponent<SlotLogItem>();
        item->logTime = Text(row, "LogTime", {-320.f, 0.f}, {200.f, 90.f});
        item->itemName = Text(row, "ItemName", {40.f, 0.f}, {400.f, 90.f});
        item->itemCount = Text(row, "ItemCount", {340.f, 0.f}, {160.f, 90.f});
    }
    auto* showRewards =
        UiBuilder::CreateButton(machine, "BtnRewardTab", "Prizes", {-200.f, -120.f}, {260.f, 90.f});
    Bind(showRewards, c, [](EntertainmentSlotController& s) { s.ShowRewardList(); });
    auto* showLog = UiBuilder::CreateButton(machine, "BtnLogTab", "Log", {200.f, -120.f}, {260.f, 90.f});
    Bind(showLog, c, [](EntertainmentSlotController& s) { s.ShowLogList(); });
}

void BuildPrompt(engine::Object* panel, EntertainmentSlotController* c) {
    engine::Object* prompt = UiBuilder::CreatePanel(panel, "Prompt", {0.f, 0.f}, {800.f, 800.f});
    c->_Prompt_UI = Hidden(prompt);
    c->resultTitle = Text(prompt, "ResultTitle", {0.f, 300.f}, {600.f, 80.f}, "Prize");
    // The icon and the losing text further down share the centre {0, 60}, so showing both at once
    // would print one over the other.
    c->resultIcon = UiBuilder::CreateImage(prompt, "ResultIcon", {0.f, 60.f}, {240.f, 240.f});
    c->resultCount = Text(prompt, "ResultCount", {0.f, -120.f}, {300.f, 70.f});
    c->loseText = Text(prompt, "LoseText", {0.f, 60.f}, {600.f, 80.f}, "No prize this time");
    auto* close = UiBuilder::CreateButton(prompt, "BtnConfirm", "Confirm", {0.f, -300.f}, {300.f, 100.f});
    // The group has a ref of its own beside the controller's, and it is read at the click, not
    // when the button is bound.
    engine::Ref<engine::CanvasGroup> group(c->_Prompt_UI);
    Bind(close, c, [group](EntertainmentSlotController& s) { s.HideGameObj_UI(group.get()); });
}

}  // namespace

// The returned controller is a component of the panel. Each call adds another controller and
// another set of widgets, so a panel should be built once.
EntertainmentSlotController* SlotMachineScreen::Build(engine::Object* panel) {
    auto* c = panel->AddComponent<EntertainmentSlotController>();
    // This rectangle gets no children here and has the same place and size as the machine's.
    engine::Object* home = UiBuilder::CreateRect(panel, "ShouYe", {0.f, 0.f}, {1080.f, 1800.f})->object();
    c->_ShouYe_UI = home;
    engine::Object* machine = UiBuilder::CreateRect(panel, "LaoHuJi", {0.f, 0.f}, {1080.f, 1800.f})->object();
    c->_LaoHuJi_UI = machine;
    // The reels come first among the machine's children, so the buttons, labels and tabs added
    // later lie over them.
    BuildReels(machine, c);

    UiBuilder::CreateImage(machine, "IconGold", {-420.f, 800.f}, {60.f, 60.f}, "ui/coin_gold");
    c->_GoldText = Text(machine, "GoldText", {-280.f, 800.f}, {200.f, 60.f});
    UiBuilder::CreateImage(machine, "IconSilver", {-80.f, 800.f}, {60.f, 60.f}, "ui/coin_silver");
    c->_SilverText = Text(machine, "SilverText", {60.f, 800.f}, {200.f, 60.f});
    c->buttonClose = UiBuilder::CreateButton(machine, "BtnClose", "Close", {430.f, 800.f}, {180.f, 100.f});

    c->_StartLaoHuJiButton =
        UiBuilder::CreateButton(machine, "BtnSpin", "Spin", {-160.f, 0.f}, {280.f, 120.f});
    Bind(c->_StartLaoHuJiButton, c, [](EntertainmentSlotController& s) { s.StartSlot(); });
    auto* stop = UiBuilder::CreateButton(machine, "BtnStop", "Stop", {160.f, 0.f}, {280.f, 120.f});
    Bind(stop, c, [](EntertainmentSlotController& s) { s.OnClickStopButton(); });
    UiBuilder::CreateImage(machine, "IconCost", {380.f, 0.f}, {50.f, 50.f}, "ui/coin_silver");
    c->cost = Text(machine, "Cost", {470.f, 0.f}, {120.f, 60.f}, kPrice);
    BuildTabs(machine, c);

    // A child of the panel rather than of the machine, so it covers the whole machine, including
    // the tip button that opens it.
    engine::Object* tip = UiBuilder::CreatePanel(panel, "TipPanel", {0.f, 0.f}, {900.f, 1000.f});
    engine::CanvasGroup* tipGroup = Hidden(tip);
    Text(tip, "TipText", {0.f, 100.f}, {800.f, 600.f},
         "Spin the reels: the server draws the symbols and the prize, and charges the price in silver.");
    auto* tipClose = UiBuilder::CreateButton(tip, "BtnConfirm", "Confirm", {0.f, -400.f}, {300.f, 100.f});
    engine::Ref<engine::CanvasGroup> tipRef(tipGroup);
    Bind(tipClose, c, [tipRef](EntertainmentSlotController& s) { s.HideGameObj_UI(tipRef.get()); });
    // Made after the tip panel because its listener needs the ref to that panel's group. As a
    // child of the machine it still lies beneath the tip.
    c->buttonTip = UiBuilder::CreateButton(machine, "BtnTip", "?", {300.f, 800.f}, {100.f, 100.f});
    Bind(c->buttonTip, c, [tipRef](EntertainmentSlotController& s) { s.ShowGameObj_UI(tipRef.get()); });
    // Built last, so the result prompt lies above both the machine and the tip.
    BuildPrompt(panel, c);
    return c;
}
