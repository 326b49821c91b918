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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "park/EntertainmentManager.h"
#include "shell/widgets/QZVPageControl.h"

namespace {

using engine::UiBuilder;

constexpr engine::Vector2 kCardSize{760.f, 900.f};

engine::CanvasGroup* Hidden(engine::Object* panel) {
    auto* g = panel->GetComponent<engine::CanvasGroup>();
    g->setAlpha(0.f);
    g->blocksRaycasts = false;
    return g;
}

engine::Label* Text(engine::Object* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                    const std::string& text = "") {
    engine::Label* label = UiBuilder::CreateLabel(parent, name, text, at, size);
    label->raycastTarget = false;
    return label;
}

engine::Label* CaptionOf(engine::Button* button) {
    return button->object()->GetComponentInChildren<engine::Label>();
}

// The editor's asset of cards; none (logged) when it cannot be read, and the carousel shows no page.
DataBaseEntertainmentMiainLobby Cards() {
    DataBaseEntertainmentMiainLobby cards;
    std::ifstream in(engine::Application::ContentFile(EntertainmentScene::kCardsFile), std::ios::binary);
    std::stringstream text;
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
    strip->anchorMin = strip->anchorMax = {0.f, 0.5f};
    strip->pivot = {0.f, 0.5f};
    strip->setAnchoredPosition({0.f, 0.f});
    auto* control = area->object()->AddComponent<QZV_Script::QZVPageControl>();
    control->MainPage = area;
    control->RectChild = strip;
    control->SmoothTurn = true;
    m->pageControl_MainLobby = control;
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
    for (int i = 0; i < 9; ++i) {
        engine::Object* sector =
            UiBuilder::CreateRect(wheel, "Sector" + std::to_string(i), {0.f, 0.f}, {160.f, 200.f})->object();
        m->imagesAwardedOdds.push_back(UiBuilder::CreateImage(sector, "Icon", {0.f, 30.f}, {100.f, 100.f}));
        m->tmpAwardedOdds.push_back(Text(sector, "Count", {0.f, -60.f}, {140.f, 50.f}));
        m->spritesFrame_AwardedColor_LuckySpin.push_back("park/frame_" + std::to_string(i));
    }
    m->tmpAwardedOddsTitle_LuckySpin = Text(panel, "tmpAwardedOddsTitle", {0.f, 700.f}, {400.f, 60.f});
    m->tmpAwardedLogTitle_LuckySpin = Text(panel, "tmpAwardedLogTitle", {0.f, -300.f}, {400.f, 60.f});
    for (int i = 0; i < 5; ++i)
        m->textAwardedLog.push_back(
            Text(panel, "Log" + std::to_string(i), {0.f, -370.f - 60.f * i}, {800.f, 56.f}));
    m->btnPlay_LuckySpin = UiBuilder::CreateButton(panel, "btnPlay", "Go", {0.f, -720.f}, {300.f, 120.f});
    m->tmpPlayTitle_LuckySpin = CaptionOf(m->btnPlay_LuckySpin);
    UiBuilder::CreateImage(panel, "IconCost", {200.f, -720.f}, {50.f, 50.f}, "ui/coin_silver");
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
    m->imageFrame_AwardedColor_LuckySpin =
        UiBuilder::CreateImage(panel, "imageFrame_AwardedColor", {0.f, 100.f}, {360.f, 360.f});
    m->imageFrame_AwardedOdds_LuckySpin =
        UiBuilder::CreateImage(panel, "imageFrame_AwardedOdds", {0.f, 100.f}, {240.f, 240.f});
    m->tmpIconCount_Result_LuckySpin = Text(panel, "tmpIconCount", {90.f, 0.f}, {120.f, 50.f});
    m->tmpAwardedOdds_Result_LuckySpin = Text(panel, "tmpAwardedOdds", {0.f, -150.f}, {600.f, 60.f});
    m->tmpCount_Result_LuckySpin = Text(panel, "tmpCount", {0.f, -220.f}, {400.f, 60.f});
    engine::Object* sparkle =
        UiBuilder::CreateRect(panel, "fxSparkleArea", {0.f, 100.f}, {600.f, 600.f})->object();
    sparkle->SetActive(false);
    m->fxSparkleArea_Result_LuckySpin = sparkle;
    m->btnBack_Result_LuckySpin =
        UiBuilder::CreateButton(panel, "btnConfirm", "Confirm", {0.f, -400.f}, {300.f, 100.f});
    m->tmpBtnBack_Result_LuckySpin = CaptionOf(m->btnBack_Result_LuckySpin);
}

}  // namespace

void EntertainmentScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kSceneName, kBuildIndex, [](engine::World& w) { Build(w); });
}

void EntertainmentScene::Build(engine::World& w) {
    engine::Object* cameraObject = w.CreateObject("Main Camera");
    cameraObject->setTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();
    engine::Object* canvas = UiBuilder::CreateCanvas(w, "EntertainmentCanvas")->object();
    auto* manager = w.CreateObject("EntertainmentManager")->AddComponent<EntertainmentManager>();
    BuildCarousel(canvas, manager);
    // The slot machine's panel, hidden; its game comes with its own work.
    engine::Object* slot = UiBuilder::CreatePanel(canvas, "SlotMachine", {0.f, -60.f}, {1080.f, 1800.f});
    manager->canvasGroupEntertainmentSlotMachine = Hidden(slot);
    BuildWheel(canvas, manager);
    BuildBalance(canvas, manager);
    BuildDescription(canvas, manager);
    BuildResult(canvas, manager);
}
