/*
 * Builds the amusement park's objects and hands them to EntertainmentManager, whose fields the
 * Build functions fill panel by panel. The carousel starts visible, while the slot screen, wheel,
 * balance, description and result panels start hidden through their CanvasGroups. The slot screen
 * has its own controller and is built by a public method that needs just a panel, so it also works
 * without the manager. Click listeners are added here for the slot screen alone; the buttons of
 * the other panels are stored in the manager unbound. Creation order matters, because later
 * siblings lie over earlier ones.
 */
#include "scenes/EntertainmentScene.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Trigger2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "park/EntertainmentManager.h"
#include "park/EntertainmentSlotController.h"
#include "park/SlotLogItem.h"
#include "park/Tobrin_ScrollAnim.h"
#include "shell/widgets/QZVPageControl.h"

namespace {

using engine::UiBuilder;

// Shared by the viewport, the strip and each card, so that one card fills the viewport exactly;
// change the size here and not in one of the three.
constexpr engine::Vector2 kCardSize{760.f, 900.f};

// Hides by alpha and raycasts alone. The object stays active, so showing the panel again means
// restoring both values, not calling SetActive. The panel must already carry a CanvasGroup, as the
// result of GetComponent is used without a check.
engine::CanvasGroup* Hidden(engine::Object* panel) {
    auto* g = panel->GetComponent<engine::CanvasGroup>();
    g->setAlpha(0.f);
    g->blocksRaycasts = false;
    return g;
}

engine::Label* Text(engine::Object* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                    const std::string& text = "") {
    engine::Label* label = UiBuilder::CreateLabel(parent, name, text, at, size);
    // Text lies over panels and buttons; as a raycast target it could take the taps meant for what
    // is below it.
    label->raycastTarget = false;
    return label;
}

engine::Label* CaptionOf(engine::Button* button) {
    // The caption is a Label on a child that CreateButton makes, so it is searched for below the
    // button. Storing it lets the manager change the wording later.
    return button->object()->GetComponentInChildren<engine::Label>();
}

// The editor's asset of cards; none (logged) when it cannot be read, and the carousel shows no page.
DataBaseEntertainmentMiainLobby Cards() {
    DataBaseEntertainmentMiainLobby cards;
    std::ifstream in(engine::Application::ContentFile(EntertainmentScene::kCardsFile), std::ios::binary);
    std::stringstream text;
    // If the file did not open, nothing is copied and text stays empty, so a missing file takes
    // the same path through Read as a malformed one.
    text << in.rdbuf();
    if (!engine::JsonReader::Read(text.str(), cards))
        engine::Log::Error(std::string("EntertainmentScene: ") + EntertainmentScene::kCardsFile +
                           " cannot be read");
    return cards;
}

void BuildCarousel(engine::Object* canvas, EntertainmentManager* m) {
    engine::Object* panel = UiBuilder::CreatePanel(canvas, "MainLobby", {0.f, 0.f}, {1080.f, 1920.f});
    m->canvasGroupEntertainmentMainLobby = panel->GetComponent<engine::CanvasGroup>();
    engine::UiRect* area = UiBuilder::CreateRect(panel, "Strip", {0.f, 150.f}, kCardSize);
    engine::UiRect* strip = UiBuilder::CreateRect(area->object(), "Content", {0.f, 0.f}, kCardSize);
    // Anchors and pivot sit at the middle of the left edge, so x = 0 puts the strip's left edge on
    // the viewport's left edge and any added width grows to the right. The position is set again
    // afterwards because it is measured from the anchors to the pivot.
    strip->anchorMin = strip->anchorMax = {0.f, 0.5f};
    strip->pivot = {0.f, 0.5f};
    strip->setAnchoredPosition({0.f, 0.f});
    auto* control = area->object()->AddComponent<QZV_Script::QZVPageControl>();
    control->MainPage = area;
    control->RectChild = strip;
    control->SmoothTurn = true;
    m->pageControl_MainLobby = control;
    // Nothing is instantiated here: the template holds a function that builds one card in whatever
    // world it is given. It captures nothing, so it can run long after BuildCarousel has returned.
    // The card has no text of its own; the introduction label belongs to the panel.
    m->objCell_EntertainmentMiainLobby = engine::ObjectTemplate("Card", [](engine::World& w) {
        engine::Object* card = w.CreateObject("Card");
        auto* rect = card->AddComponent<engine::UiRect>();
        rect->setSize(kCardSize);
        card->AddComponent<engine::Image>()->sprite = "park/card";
        return card;
    });
    m->btnLift = UiBuilder::CreateButton(panel, "btnLift", "<", {-470.f, 150.f}, {100.f, 160.f});
    m->btnRight = UiBuilder::CreateButton(panel, "btnRight", ">", {470.f, 150.f}, {100.f, 160.f});
    m->textIntroduction__MainLobby = Text(panel, "textIntroduction", {0.f, -420.f}, {900.f, 160.f});
    m->btnOpenGames = UiBuilder::CreateButton(panel, "btnOpenGames", "Play", {0.f, -620.f}, {360.f, 120.f});
    m->btnBackMainScene =
        UiBuilder::CreateButton(panel, "btnBackMainScene", "Back", {-440.f, 860.f}, {180.f, 100.f});
    m->dataBaseEntertainmentMiainLobby = Cards();
}

void BuildBalance(engine::Object* canvas, EntertainmentManager* m) {
    engine::Object* panel = UiBuilder::CreatePanel(canvas, "Balance", {0.f, 880.f}, {1080.f, 120.f});
    m->canvasGroupEntertainmentBalance = Hidden(panel);
    UiBuilder::CreateImage(panel, "IconAu", {140.f, 0.f}, {60.f, 60.f}, "ui/coin_gold");
    m->textCoinAu_Balance = Text(panel, "textCoinAu", {280.f, 0.f}, {200.f, 60.f});
    UiBuilder::CreateImage(panel, "IconAg", {-200.f, 0.f}, {60.f, 60.f}, "ui/coin_silver");
    m->textCoinAg_Balance = Text(panel, "textCoinAg", {-60.f, 0.f}, {200.f, 60.f});
}

void BuildWheel(engine::Object* canvas, EntertainmentManager* m) {
    engine::Object* panel = UiBuilder::CreatePanel(canvas, "LuckySpin", {0.f, -60.f}, {1080.f, 1800.f});
    m->canvasGroupEntertainmentLuckySpin = Hidden(panel);
    m->tmpTitle_LuckySpin = Text(panel, "tmpTitle", {0.f, 780.f}, {600.f, 80.f});
    engine::Object* wheel =
        UiBuilder::CreateImage(panel, "Wheel", {0.f, 260.f}, {800.f, 800.f}, "park/wheel")->object();
    // The wheel's graph: "spin" plays the stop clip onto the sector "color" names, which holds its
    // last frame; "define" is the sector's pick, taken as the clip starts.
    auto* anim = wheel->AddComponent<engine::Animator>();
    anim->SetDefaultState("Idle");
    anim->AddTriggerTransition("define", "");
    anim->AddTriggerTransition("spin", "Show");
    anim->SetStateLength("Show", EntertainmentScene::kShowSeconds, "");
    anim->SetStateTag("Show", "show");
    m->animatorSpin = anim;
    // Icon, count and frame sprite are appended in the same pass, so index i means the same sector
    // in the three lists: sector 4 has the frame "park/frame_4". Adding a sector means extending
    // them together.
    for (int i = 0; i < 9; ++i) {
        engine::Object* sector =
            UiBuilder::CreateRect(wheel, "Sector" + std::to_string(i), {0.f, 0.f}, {160.f, 200.f})->object();
        m->imagesAwardedOdds.push_back(UiBuilder::CreateImage(sector, "Icon", {0.f, 30.f}, {100.f, 100.f}));
        m->tmpAwardedOdds.push_back(Text(sector, "Count", {0.f, -60.f}, {140.f, 50.f}));
        m->spritesFrame_AwardedColor_LuckySpin.push_back("park/frame_" + std::to_string(i));
    }
    m->tmpAwardedOddsTitle_LuckySpin = Text(panel, "tmpAwardedOddsTitle", {0.f, 700.f}, {400.f, 60.f});
    m->tmpAwardedLogTitle_LuckySpin = Text(panel, "tmpAwardedLogTitle", {0.f, -300.f}, {400.f, 60.f});
    // Rows run downwards from y = -370 in steps of 60, so the fifth is at -610; at 56 high they
    // leave gaps of 4.
    for (int i = 0; i < 5; ++i)
        m->textAwardedLog.push_back(
            Text(panel, "Log" + std::to_string(i), {0.f, -370.f - 60.f * i}, {800.f, 56.f}));
    m->btnPlay_LuckySpin = UiBuilder::CreateButton(panel, "btnPlay", "Go", {0.f, -720.f}, {300.f, 120.f});
    m->tmpPlayTitle_LuckySpin = CaptionOf(m->btnPlay_LuckySpin);
    UiBuilder::CreateImage(panel, "IconCost", {200.f, -720.f}, {50.f, 50.f}, "ui/coin_silver");
    // This is just the text shown beside the button; changing it does not change what a spin
    // costs.
    m->tmpCount_Cost_LuckySpin = Text(panel, "tmpCount_Cost", {300.f, -720.f}, {140.f, 60.f}, "300");
    m->btnDescription_LuckySpin =
        UiBuilder::CreateButton(panel, "btnDescription", "?", {440.f, 780.f}, {100.f, 100.f});
    m->btnBack_LuckySpin = UiBuilder::CreateButton(panel, "btnBack", "Back", {-440.f, 780.f}, {180.f, 100.f});
}

// Lies beside the wheel panel, so it takes taps while the wheel refuses them.
void BuildDescription(engine::Object* canvas, EntertainmentManager* m) {
    engine::Object* panel = UiBuilder::CreatePanel(canvas, "Description", {0.f, 0.f}, {900.f, 1000.f});
    m->canvasGroupDescription_LuckySpin = Hidden(panel);
    m->tmpTitle_Description_LuckySpin = Text(panel, "tmpTitle", {0.f, 420.f}, {600.f, 80.f});
    m->tmpSubTitle_Description_LuckySpin = Text(panel, "tmpSubTitle", {0.f, 320.f}, {700.f, 60.f});
    m->tmpContainer_Description_LuckySpin = Text(panel, "tmpContainer", {0.f, 0.f}, {800.f, 500.f});
    m->btnBack_Description_LuckySpin =
        UiBuilder::CreateButton(panel, "btnConfirm", "Confirm", {0.f, -400.f}, {300.f, 100.f});
    m->tmpBtnBack_Description_LuckySpin = CaptionOf(m->btnBack_Description_LuckySpin);
}

void BuildResult(engine::Object* canvas, EntertainmentManager* m) {
    engine::Object* panel = UiBuilder::CreatePanel(canvas, "Result", {0.f, 0.f}, {900.f, 1000.f});
    m->canvasGroupResult_LuckySpin = Hidden(panel);
    m->tmpTitle_Result_LuckySpin = Text(panel, "tmpTitle", {0.f, 420.f}, {600.f, 80.f});
    // Frame and prize picture share a centre. The frame is created first and so lies behind, and
    // being 360 against 240 it shows a border of 60 on each side.
    m->imageFrame_AwardedColor_LuckySpin =
        UiBuilder::CreateImage(panel, "imageFrame_AwardedColor", {0.f, 100.f}, {360.f, 360.f});
    m->imageFrame_AwardedOdds_LuckySpin =
        UiBuilder::CreateImage(panel, "imageFrame_AwardedOdds", {0.f, 100.f}, {240.f, 240.f});
    // Placed over the lower right corner of the prize picture: that picture ends at x = 120 and y
    // = -20, and this label covers x from 30 to 150 and y from -25 to 25.
    m->tmpIconCount_Result_LuckySpin = Text(panel, "tmpIconCount", {90.f, 0.f}, {120.f, 50.f});
    m->tmpAwardedOdds_Result_LuckySpin = Text(panel, "tmpAwardedOdds", {0.f, -150.f}, {600.f, 60.f});
    m->tmpCount_Result_LuckySpin = Text(panel, "tmpCount", {0.f, -220.f}, {400.f, 60.f});
    engine::Object* sparkle =
        UiBuilder::CreateRect(panel, "fxSparkleArea", {0.f, 100.f}, {600.f, 600.f})->object();
    // Switched off as an object, unlike the panels hidden by alpha, so it needs SetActive(true) to
    // appear, even when the result panel is already visible.
    sparkle->SetActive(false);
    m->fxSparkleArea_Result_LuckySpin = sparkle;
    m->btnBack_Result_LuckySpin =
        UiBuilder::CreateButton(panel, "btnConfirm", "Confirm", {0.f, -400.f}, {300.f, 100.f});
    m->tmpBtnBack_Result_LuckySpin = CaptionOf(m->btnBack_Result_LuckySpin);
}

// Returns the group and not the panel, since showing and hiding work on the group; callers reach
// the panel for its children through object().
engine::CanvasGroup* HiddenPopup(engine::Object* parent, const std::string& name, engine::Vector2 size) {
    return Hidden(UiBuilder::CreatePanel(parent, name, {0.f, 0.f}, size));
}

// One reel: a cell-sized rectangle with its column of pictures from its top row down.
Tobrin_ScrollAnim* BuildReel(engine::Object* machine, int index, float x, engine::Object* stopArea) {
    using S = EntertainmentScene;
    engine::Object* reel =
        UiBuilder::CreateRect(machine, "Reel" + std::to_string(index), {x, S::kReelTop}, {S::kCell, S::kCell})
            ->object();
    auto* anim = reel->AddComponent<Tobrin_ScrollAnim>();
    anim->_Type = Tobrin_ScrollType::Vertical;
    anim->_Up = true;
    anim->_StopTimer = 0.f;
    // The three reels share one stop area, so they are measured against the same line.
    anim->stopArea = stopArea;
    for (int i = 0; i < S::kReelPictures; ++i) {
        engine::Image* picture =
            UiBuilder::CreateImage(reel, "Symbol" + std::to_string(i), {0.f, 0.f}, {S::kCell, S::kCell});
        picture->raycastTarget = false;
        // Short of the cell, so neighbours never touch: any contact counts as reaching the stop line.
        picture->object()->AddComponent<engine::Trigger2D>()->size = {S::kCell, S::kCell - 20.f};
        anim->_Chils.push_back(picture->object());
    }
    // One weight per symbol picture, even: only the reel's own draw, which nothing calls, reads them.
    anim->_Probabilitys.assign(S::kSymbolPictures, 1);
    return anim;
}

// The row has no component that points to its parts, so code that fills one has to find them by
// name or by order. Keep the names R1 to R3, Count and RewardName, and their order, when changing
// the layout.
engine::ObjectTemplate PrizeRow() {
    return engine::ObjectTemplate("RewardItem", [](engine::World& w) {
        engine::Object* row = w.CreateObject("RewardItem");
        row->AddComponent<engine::UiRect>()->setSize({500.f, 80.f});
        for (int i = 0; i < 3; ++i)
            UiBuilder::CreateImage(row, "R" + std::to_string(i + 1), {-210.f + 70.f * i, 0.f}, {60.f, 60.f})
                ->raycastTarget = false;
        Text(row, "Count", {10.f, 0.f}, {100.f, 60.f});
        Text(row, "RewardName", {170.f, 0.f}, {200.f, 60.f});
        return row;
    });
}

void BuildSlot(engine::Object* canvas, EntertainmentManager* m) {
    engine::Object* panel = UiBuilder::CreatePanel(canvas, "SlotMachine", {0.f, -60.f}, {1080.f, 1800.f});
    m->canvasGroupEntertainmentSlotMachine = Hidden(panel);
    m->slotMachine = EntertainmentScene::BuildSlotScreen(panel);
}

}  // namespace

EntertainmentSlotController* EntertainmentScene::BuildSlotScreen(engine::Object* panel) {
    using S = EntertainmentScene;
    // The controller sits on the panel itself, and the buttons and popups are built below it. The
    // listeners at the end capture plain pointers to the controller and the popups, and so rely on
    // these living together under one panel.
    auto* c = panel->AddComponent<EntertainmentSlotController>();
    Text(panel, "tmpTitle", {0.f, 780.f}, {600.f, 80.f}, "Slot Machine");
    c->buttonClose = UiBuilder::CreateButton(panel, "btnBack", "Back", {-440.f, 780.f}, {180.f, 100.f});
    c->buttonTip = UiBuilder::CreateButton(panel, "btnTip", "?", {440.f, 780.f}, {100.f, 100.f});
    c->_GoldText = Text(panel, "GoldText", {280.f, 680.f}, {200.f, 60.f});
    c->_SilverText = Text(panel, "SilverText", {-60.f, 680.f}, {200.f, 60.f});

    engine::Object* machine = UiBuilder::CreateRect(panel, "LaoHuJi", {0.f, 0.f}, {1080.f, 1800.f})->object();
    c->_LaoHuJi_UI = machine;
    c->_ShouYe_UI = UiBuilder::CreateRect(panel, "ShouYe", {0.f, 0.f}, {1080.f, 1800.f})->object();
    // The line's centre is one cell below the reels' top row: 560 - 200 = 360, the middle of the
    // second of three rows. Its width is 3 * 200 + 80 = 680, which is three reels plus the two
    // gaps of 40 between them, so it reaches from the left edge of the first reel to the right
    // edge of the last.
    engine::Object* stop =
        UiBuilder::CreateRect(machine, "StopArea", {0.f, S::kReelTop - S::kCell}, {3 * S::kCell + 80.f, 10.f})
            ->object();
    stop->AddComponent<engine::Trigger2D>()->size = {3 * S::kCell + 80.f, 10.f};
    // Reel centres are at -240, 0 and 240. The (i - 1) centres the row for three reels only;
    // another value of kReels needs a new formula here and a new width for the stop area.
    for (int i = 0; i < S::kReels; ++i)
        c->slots.push_back(BuildReel(machine, i, (i - 1) * (S::kCell + 40.f), stop));
    // Picture names count from 1 but the list from 0, so index 0 holds "slot/1" and index 8 holds
    // "slot/9".
    for (int n = 1; n <= S::kSymbolPictures; ++n) c->spriteListAll.push_back("slot/" + std::to_string(n));

    c->_StartLaoHuJiButton =
        UiBuilder::CreateButton(machine, "btnSpin", "Spin", {-150.f, -60.f}, {260.f, 120.f});
    engine::Button* stopButton =
        UiBuilder::CreateButton(machine, "btnStop", "Stop", {150.f, -60.f}, {260.f, 120.f});
    UiBuilder::CreateImage(machine, "IconCost", {340.f, -60.f}, {50.f, 50.f}, "ui/coin_silver");
    c->cost = Text(machine, "cost", {440.f, -60.f}, {140.f, 60.f}, "1000");

    // The prize table and the log side by side; the tabs show one of them.
    engine::Button* rewardTab =
        UiBuilder::CreateButton(machine, "btnRewardList", "Rewards", {-270.f, -180.f}, {300.f, 90.f});
    engine::Button* logTab =
        UiBuilder::CreateButton(machine, "btnLogList", "Record", {270.f, -180.f}, {300.f, 90.f});
    // At 520 wide, this page covers x from -530 to -10 and the log page from 10 to 530, so they do
    // not overlap even when both are visible.
    engine::Object* rewardPage =
        UiBuilder::CreateRect(machine, "RewardTab", {-270.f, -520.f}, {520.f, 560.f})->object();
    engine::Object* rewards =
        UiBuilder::CreateRect(rewardPage, "RewardList", {0.f, 0.f}, {520.f, 560.f})->object();
    // The grid sets the place and size of the rows added under this object, so they need no
    // coordinates of their own.
    auto* rewardGrid = rewards->AddComponent<engine::GridLayout>();
    rewardGrid->cellSize = {500.f, 60.f};
    c->rewardListParent = rewards;
    // Handed over as a template, because no prize row is created here; the log below gets a fixed
    // number of rows at once.
    c->rewardItem = PrizeRow();
    engine::Object* logPage =
        UiBuilder::CreateRect(machine, "LogTab", {270.f, -520.f}, {520.f, 560.f})->object();
    engine::Object* logs = UiBuilder::CreateRect(logPage, "LogList", {0.f, 0.f}, {520.f, 560.f})->object();
    auto* logGrid = logs->AddComponent<engine::GridLayout>();
    logGrid->cellSize = {500.f, 100.f};
    c->logList = logs;
    // The rows are all created at the same point and spread by the grid. Five rows of 100 take 500
    // of the list's 560, so a sixth would not fit. Unlike a prize row, each has a SlotLogItem
    // pointing to its labels, so these can be filled without a search by name.
    for (int i = 0; i < S::kLogRows; ++i) {
        engine::Object* row =
            UiBuilder::CreateRect(logs, "Log" + std::to_string(i), {0.f, 0.f}, {500.f, 100.f})->object();
        auto* item = row->AddComponent<SlotLogItem>();
        item->logTime = Text(row, "logTime", {-180.f, 0.f}, {140.f, 90.f});
        item->itemName = Text(row, "itemName", {30.f, 0.f}, {260.f, 60.f});
        item->itemCount = Text(row, "itemCount", {200.f, 0.f}, {100.f, 60.f});
    }

    // Popups over the machine.
    engine::CanvasGroup* tip = HiddenPopup(panel, "Tip", {900.f, 1000.f});
    Text(tip->object(), "tmpTitle", {0.f, 420.f}, {600.f, 80.f}, "Tip");
    Text(tip->object(), "tmpContainer", {0.f, 0.f}, {800.f, 600.f},
         "Three of a symbol on the middle row win its prize; each spin costs 1000 silver coins.");
    engine::Button* tipClose =
        UiBuilder::CreateButton(tip->object(), "btnConfirm", "Confirm", {0.f, -400.f}, {300.f, 100.f});
    engine::CanvasGroup* prompt = HiddenPopup(panel, "Prompt", {900.f, 1000.f});
    c->_Prompt_UI = prompt;
    c->resultTitle = Text(prompt->object(), "resultTitle", {0.f, 380.f}, {600.f, 80.f}, "Reward");
    c->resultIcon = UiBuilder::CreateImage(prompt->object(), "resultIcon", {0.f, 100.f}, {240.f, 240.f});
    c->resultIcon->raycastTarget = false;
    c->resultCount = Text(prompt->object(), "resultCount", {0.f, -100.f}, {300.f, 60.f});
    // Has the same centre as resultIcon, so the two would overlap if shown together. The prompt
    // serves both outcomes: title, icon and count for a prize, this text for none.
    c->loseText = Text(prompt->object(), "loseText", {0.f, 100.f}, {700.f, 100.f}, "No prize this time");
    engine::Button* promptClose =
        UiBuilder::CreateButton(prompt->object(), "btnConfirm", "Confirm", {0.f, -400.f}, {300.f, 100.f});

    // The scene's bindings.
    c->_StartLaoHuJiButton->onClick.AddSceneListener([c] { c->StartSlot(); });
    stopButton->onClick.AddSceneListener([c] { c->OnClickStopButton(); });
    rewardTab->onClick.AddSceneListener([c] { c->ShowRewardList(); });
    logTab->onClick.AddSceneListener([c] { c->ShowLogList(); });
    // The tip is known to the controller only as the argument of these two listeners, which open
    // and close it. The prompt is also stored in _Prompt_UI, and here only its closing is bound to
    // a button.
    c->buttonTip->onClick.AddSceneListener([c, tip] { c->ShowGameObj_UI(tip); });
    tipClose->onClick.AddSceneListener([c, tip] { c->HideGameObj_UI(tip); });
    promptClose->onClick.AddSceneListener([c, prompt] { c->HideGameObj_UI(prompt); });
    return c;
}

void EntertainmentScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kSceneName, kBuildIndex, [](engine::World& w) { Build(w); });
}

// The order of the calls is the stacking order. The balance panel spans y from 820 to 940 and the
// slot and wheel panels reach up to 840, so it has to come after them to stay on top where they
// meet. Description and result come last because they open over the rest.
void EntertainmentScene::Build(engine::World& w) {
    engine::Object* cameraObject = w.CreateObject("Main Camera");
    cameraObject->setTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();
    engine::Object* canvas = UiBuilder::CreateCanvas(w, "EntertainmentCanvas")->object();
    // Created before the panels, since the functions below write into its fields. Those fields are
    // still unset while AddComponent runs, so the manager cannot use them at that moment.
    auto* manager = w.CreateObject("EntertainmentManager")->AddComponent<EntertainmentManager>();
    BuildCarousel(canvas, manager);
    BuildSlot(canvas, manager);
    BuildWheel(canvas, manager);
    BuildBalance(canvas, manager);
    BuildDescription(canvas, manager);
    BuildResult(canvas, manager);
}
