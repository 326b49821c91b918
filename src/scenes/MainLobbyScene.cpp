/*
 * Builds the lobby's object tree in one pass: first the camera and the farm in the world, then the
 * canvas with the hub and its pages, and last the references between them. The hub is passed by
 * reference to the page builders, which store their widgets in its fields. Order matters on the
 * canvas, where a page made later lies over the ones before it. The pages made here start at alpha
 * 0 and stay in the tree, so opening one means changing its group. No press handler is attached
 * here; the managers receive the buttons as plain fields.
 */
#include "scenes/MainLobbyScene.h"

#include <string>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Collider.h"
#include "engine/standins/MeshFilter.h"
#include "engine/standins/MeshRenderer.h"
#include "engine/standins/ParticleSystem.h"
#include "engine/standins/ParticleSystemRenderer.h"
#include "engine/standins/SpriteMask.h"
#include "engine/standins/SpriteRenderer.h"
#include "engine/standins/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"
#include "farm/FarmContainer.h"
#include "farm/Farmfield.h"
#include "inventory/BackPackManager.h"
#include "lobby/GameEventManager.h"
#include "lobby/MainLobbyManager.h"
#include "lobby/MarqueeMassageSystem.h"
#include "lobby/MenuManager.h"
#include "lobby/SignRewardManager.h"
#include "lobby/SystemSettingManager.h"
#include "lobby/WanderingSystem.h"
#include "lobby/WatchUIManager.h"
#include "scenes/CombatPagesContent.h"
#include "scenes/PetBagContent.h"
#include "scenes/WanderingContent.h"
#include "shell/widgets/AutoSizeLayout.h"
#include "shop/MallManager.h"
#include "shop/StoreSellSystem.h"
#include "shop/StoreShopSystem.h"

namespace {

using engine::UiBuilder;

// A hidden page: its canvas group at alpha 0 takes no presses until a panel fades it in.
engine::CanvasGroup* HiddenPage(engine::Object* parent, const std::string& name) {
    // The group is looked up and not added, so this relies on CreatePanel putting a CanvasGroup on
    // the panel. The page itself stays active, which lets its children be wired while it is out of
    // sight.
    engine::Object* page = UiBuilder::CreatePanel(parent, name, {0.f, 0.f}, {1000.f, 1400.f});
    auto* group = page->GetComponent<engine::CanvasGroup>();
    group->setAlpha(0.f);
    group->blocksRaycasts = false;
    return group;
}

// One seed row: its button and image on the root, children 0 to 7 by position.
engine::ObjectTemplate SeedRowTemplate() {
    return engine::ObjectTemplate("btn_Seed", [](engine::World& w) {
        engine::Object* row = w.CreateObject("btn_Seed");
        row->AddComponent<engine::UiRect>()->extraSize = {160.f, 200.f};
        row->AddComponent<engine::Image>();
        row->AddComponent<engine::Button>();
        // Creation order gives the child indexes: Frame 0, Back 1, Icon 2, Name 3, Time 4,
        // CountBack 5, Count 6, AnimFrame 7. A child added in between shifts those after it.
        UiBuilder::CreateImage(row, "Frame", {0.f, 0.f}, {160.f, 200.f})->raycastTarget = false;
        UiBuilder::CreateImage(row, "Back", {0.f, 0.f}, {150.f, 190.f})->raycastTarget = false;
        UiBuilder::CreateImage(row, "Icon", {0.f, 20.f}, {100.f, 100.f})->raycastTarget = false;
        UiBuilder::CreateLabel(row, "Name", "", {0.f, -50.f}, {160.f, 30.f});
        UiBuilder::CreateLabel(row, "Time", "", {0.f, -80.f}, {160.f, 30.f});
        UiBuilder::CreateImage(row, "CountBack", {50.f, 70.f}, {50.f, 40.f})->raycastTarget = false;
        UiBuilder::CreateLabel(row, "Count", "", {50.f, 70.f}, {50.f, 40.f});
        auto* frame = UiBuilder::CreateImage(row, "AnimFrame", {0.f, 0.f}, {170.f, 210.f});
        frame->raycastTarget = false;
        auto* anim = frame->object()->AddComponent<engine::Animator>();
        anim->SetDefaultState("Idle");
        // The images were switched off one by one above; this does the same for the three labels.
        // The root's own image then takes the press for the button wherever the row is touched.
        for (engine::Object* child : row->children()) {
            if (auto* label = child->GetComponent<engine::Label>()) label->raycastTarget = false;
        }
        return row;
    });
}

void BuildPlayerBar(engine::Object* canvas, WatchUIManager& hub) {
    engine::Object* bar = UiBuilder::CreatePanel(canvas, "PlayerBar", {0.f, 860.f}, {1080.f, 160.f});
    hub.textLv = UiBuilder::CreateLabel(bar, "textLv", "", {-460.f, 0.f}, {100.f, 60.f});
    hub.textFatigue = UiBuilder::CreateLabel(bar, "textFatigue", "", {-260.f, 20.f}, {200.f, 50.f});
    hub.imageFatigue = UiBuilder::CreateImage(bar, "imageFatigue", {-260.f, -30.f}, {200.f, 20.f});
    // An image in spite of its name: a strip 16 high under the level label, to be handled as a
    // picture and not given a text.
    hub.textExp = UiBuilder::CreateImage(bar, "textExp", {-460.f, -60.f}, {140.f, 16.f});
    hub.textStoneCoumtG = UiBuilder::CreateLabel(bar, "textStoneCoumtG", "", {120.f, 0.f}, {240.f, 60.f});
    hub.textStoneCoumt = UiBuilder::CreateLabel(bar, "textStoneCoumt", "", {400.f, 0.f}, {240.f, 60.f});
    for (engine::Image* fill : {hub.imageFatigue, hub.textExp}) fill->raycastTarget = false;
    hub.spriteCoin = "ui/coin";
    hub.spriteCoinG = "ui/coin_gold";
}

// The news page: title, the date one digit to a label, the text, the way back, and the buttons to
// the exchange events and to an amusement scene that a reply may offer.
void BuildNewsPage(engine::Object* canvas, WatchUIManager& hub) {
    hub.canvasGroupNews = HiddenPage(canvas, "canvasGroupNews");
    engine::Object* page = hub.canvasGroupNews->object();
    hub.textTitleNews = UiBuilder::CreateLabel(page, "textTitleNews", "News", {0.f, 600.f}, {600.f, 80.f});
    engine::UiStyle::SetInk(hub.textTitleNews, engine::UiStyle::Ink::Title);
    hub.dateNumberParent =
        UiBuilder::CreateRect(page, "dateNumberParent", {0.f, 480.f}, {800.f, 80.f})->object();
    for (int i = 0; i < MainLobbyScene::kNewsDateDigits; ++i) {
        // Digit 0 lands at -350 and digit 7 at -350 + 700 = 350, so the eight are centred, with 10
        // units between labels 90 wide. In yyyyMMdd order, labels 0 to 3 are the year, 4 and 5 the
        // month, 6 and 7 the day.
        float x = -350.f + 100.f * static_cast<float>(i);
        UiBuilder::CreateLabel(hub.dateNumberParent, "Number" + std::to_string(i), "", {x, 0.f}, {90.f, 80.f})
            ->raycastTarget = false;
    }
    hub.textContentNews = UiBuilder::CreateLabel(page, "textContentNews", "", {0.f, 0.f}, {900.f, 800.f});
    hub.textContentNews->raycastTarget = false;
    hub.btnBackNews = UiBuilder::CreateButton(page, "btnBackNews", "Close", {400.f, 620.f}, {140.f, 100.f});
    hub.btnEvent = UiBuilder::CreateButton(page, "btnEvent", "Events", {-220.f, -580.f}, {360.f, 120.f});
    hub.btnEntertain = UiBuilder::CreateButton(page, "btnEntertain", "", {220.f, -580.f}, {360.f, 120.f});
    // The button is made with an empty caption, so its label is kept too, for the text to be set
    // later. It is found by the child name Text that CreateButton gives it.
    hub.entertainText = hub.btnEntertain->object()->Find("Text")->GetComponent<engine::Label>();
}

// A mark on a plot's soil, just above it, and the sprite mask under which it shows when it is
// masked: the middle of the plot.
engine::SpriteRenderer* SoilMark(engine::World& w, engine::Object* plot, const std::string& name,
                                 const std::string& sprite, engine::Color color) {
    engine::Object* mark = w.CreateObject(name, plot);
    // The plot is 0.5 high, so its top is at 0.25; the extra 0.01 keeps the mark from lying in the
    // same plane as the soil and flickering against it.
    mark->localPosition = {0.f, 0.26f, 0.f};
    auto* renderer = mark->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->color = color;
    renderer->size = {2.1f, 0.f, 2.1f};
    renderer->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    // A child of the mark, so it follows the mark. With masking on, just the middle 0.8 of the 2.1
    // is seen.
    w.CreateObject(name + "Mask", mark)->AddComponent<engine::SpriteMask>()->size = {0.8f, 0.f, 0.8f};
    return renderer;
}

// A plot's label over it, transparent until a hold shows it.
engine::TextMesh* PlotLabel(engine::World& w, engine::Object* plot, const std::string& name, float height,
                            float fontSize) {
    engine::Object* label = w.CreateObject(name, plot);
    label->localPosition = {0.f, height, 0.f};
    auto* text = label->AddComponent<engine::TextMesh>();
    // Hidden by colour and not by switching the object off, so that an animator on the same
    // object, such as the timer's, stays active.
    text->color = engine::Color::clear();
    text->fontSize = fontSize;
    return text;
}

}  // namespace

// Components are added first and their fields filled afterwards, so nothing a component reads from
// these fields can be counted on until Build has returned.
void MainLobbyScene::Build(engine::World& w) {
    engine::Object* cameraObject = w.CreateObject("Main Camera");
    cameraObject->setTag(engine::Camera::kMainCameraTag);
    cameraObject->localPosition = {0.f, 12.f, -30.f};
    cameraObject->localAngles = {20.f, 0.f, 0.f};
    cameraObject->AddComponent<engine::Camera>();
    // The lobby pose is taken from the camera when the lobby starts; the farm pose looks down on the plots.
    engine::Object* transformLobby = w.CreateObject("TransformLobby");
    engine::Object* transformFarm = w.CreateObject("TransformFarm");
    // From height 20 and pitched down 60 degrees, the view meets the ground about 20 / tan 60 =
    // 11.5 further on, at z 31.5. That is close to the middle of the farm, whose rows run from z
    // 24 to 36.
    transformFarm->localPosition = {0.f, 20.f, 20.f};
    transformFarm->localAngles = {60.f, 0.f, 0.f};

    // The farm: five rows of four plots in front of the farm pose.
    engine::Object* farmObject = w.CreateObject("FarmContainer");
    farmObject->localPosition = {0.f, 0.f, 30.f};
    for (int i = 0; i < kFarmPlots; ++i) {
        engine::Object* plot = w.CreateObject("Farmfield" + std::to_string(i), farmObject);
        // i % 4 is the column and i / 4 the row: plot 0 is at (-4.5, -6), plot 7 at (4.5, -3),
        // plot 19 at (4.5, 6). Steps of 3 leave 0.5 between plots 2.5 wide. Another plot count
        // needs new offsets to stay centred.
        plot->localPosition = {-4.5f + 3.f * static_cast<float>(i % 4), 0.f,
                               -6.f + 3.f * static_cast<float>(i / 4)};
        plot->AddComponent<engine::Collider>()->size = {2.5f, 0.5f, 2.5f};
        plot->AddComponent<engine::MeshFilter>()->mesh = "farm_dry";
        engine::UiStyle::SetModel(plot->AddComponent<engine::MeshRenderer>(), engine::UiStyle::Model::Ground,
                                  {}, {2.5f, 0.5f, 2.5f});
        auto* field = plot->AddComponent<Farmfield>();
        field->farm_dry = "farm_dry";
        field->farm_wet = "farm_wet";
        // The list goes by position. The entries named unused_1 and unused_3 hold places 1 and 3,
        // which keeps growing at 2, harvested at 4, ripe at 5 and empty at 6; removing one would
        // shift the rest.
        field->StateImg = {"farm/icon_need_water", "farm/icon_unused_1",  "farm/icon_growing",
                           "farm/icon_unused_3",   "farm/icon_harvested", "farm/icon_ripe",
                           "farm/icon_empty"};
        // The icon is a screen element with a UiRect, unlike the plot's other parts, which stand
        // in the world. The FarmIcons rect, set as the farm's UIHandler near the end of Build,
        // gives the farm a place on the canvas.
        field->FarmIconTemplate = engine::ObjectTemplate("FarmIcon", [](engine::World& iconWorld) {
            engine::Object* icon = iconWorld.CreateObject("FarmIcon");
            icon->AddComponent<engine::UiRect>()->extraSize = {64.f, 64.f};
            icon->AddComponent<engine::Image>()->raycastTarget = false;
            return icon;
        });
        field->PlantingRd = SoilMark(w, plot, "PlantingRd", "farm/planting_mark", {0.78f, 0.62f, 0.36f, 1.f});
        field->WateringRd = SoilMark(w, plot, "WateringRd", "farm/watering_mark", {0.36f, 0.62f, 0.86f, 1.f});
        field->CropTrans = w.CreateObject("CropTrans", plot);
        field->CropTrans->localPosition = {0.f, 0.25f, 0.f};
        field->FarmIconTrans = w.CreateObject("FarmIconTrans", plot);
        field->FarmIconTrans->localPosition = {0.f, Farmfield::kIconRaise, 0.f};
        field->ItemNameText = PlotLabel(w, plot, "ItemNameText", 2.6f, 30.f);
        field->TimerText = PlotLabel(w, plot, "TimerText", 1.9f, 38.f);
        engine::Object* timer = field->TimerText->object();
        field->TimerAnim = timer->AddComponent<engine::Animator>();
        field->TimerAnim->SetDefaultState("Idle");
        // Trigger and state share a name, so one string serves both. The animator sits on the
        // label's own object and so can act on its text.
        field->TimerAnim->AddTriggerTransition("ShowTime", "ShowTime");
        field->TimerAnim->AddTriggerTransition("HideTime", "HideTime");
        field->waterParsys = w.CreateObject("WaterParticle", plot)->AddComponent<engine::ParticleSystem>();
        field->waterParsys->loop = false;
    }
    auto* farm = farmObject->AddComponent<FarmContainer>();
    // Beside the farm, not under it: every child of the farm is a plot's slot.
    farm->HarvestCrop = w.CreateObject("HarvestCrop")->AddComponent<engine::ParticleSystem>();
    farm->HarvestCrop->loop = false;
    farm->CropRenderer = farm->HarvestCrop->object()->AddComponent<engine::ParticleSystemRenderer>();
    // The ornamental trees' screen effects, off until a tree stands.
    for (const FarmContainer::TreeKind& kind : FarmContainer::kTreeKinds) {
        // Kinds may name the same screen effect. The first one makes the object and the others
        // share it through the map, so a name never gets two objects.
        if (farm->screens.contains(kind.screen)) continue;
        engine::Object* screen = w.CreateObject(kind.screen);
        screen->SetActive(false);
        farm->screens[kind.screen] = screen;
    }

    engine::Object* canvas = UiBuilder::CreateCanvas(w, "WatchCanvas")->object();
    auto* lobby = w.CreateObject("MainLobbyManager")->AddComponent<Quorvale::MainLobbyManager>();
    engine::Object* hubObject = w.CreateObject("WatchUIManager", canvas);
    hubObject->AddComponent<engine::UiRect>();
    auto* hub = hubObject->AddComponent<WatchUIManager>();

    BuildPlayerBar(canvas, *hub);
    // The watch face and its pie menu first: every page the hub opens lies over them.
    hub->PieMenu = MenuManager::BuildScene(canvas);
    SignRewardManager::BuildScene(canvas, kSignCells, *hub);
    // The hub's buttons along the bottom, each with the page it opens.
    engine::Object* buttons =
        UiBuilder::CreateRect(canvas, "WatchButtons", {0.f, -860.f}, {1080.f, 160.f})->object();
    // Seven places 150 apart, from -450 to 450; at 140 wide each button leaves 10 to the next. A
    // place is fixed by its x and not by the order of creation.
    hub->btnSign = UiBuilder::CreateButton(buttons, "btnSign", "Sign in", {-450.f, 0.f}, {140.f, 120.f});
    hub->btnNews = UiBuilder::CreateButton(buttons, "btnNews", "News", {-300.f, 0.f}, {140.f, 120.f});
    hub->btnStore_MiainLobby =
        UiBuilder::CreateButton(buttons, "btnStore_MiainLobby", "Store", {-150.f, 0.f}, {140.f, 120.f});
    hub->BPData.OpenBPBtn = UiBuilder::CreateButton(buttons, "OpenBPBtn", "Bag", {0.f, 0.f}, {140.f, 120.f});
    hub->SettingBtn =
        UiBuilder::CreateButton(buttons, "SettingBtn", "Settings", {150.f, 0.f}, {140.f, 120.f});
    hub->ButtonCircleMenu =
        UiBuilder::CreateButton(buttons, "ButtonCircleMenu", "Menu", {450.f, 0.f}, {140.f, 120.f});
    auto* openFarm = UiBuilder::CreateButton(buttons, "ButtonOpenFarm", "Farm", {300.f, 0.f}, {140.f, 120.f});
    BuildNewsPage(canvas, *hub);
    // Over the news page, whose event button opens the boards.
    GameEventManager::BuildScene(canvas, *hub);
    hub->canvasGroupStoreMainLobby = HiddenPage(canvas, "canvasGroupStoreMainLobby");
    hub->btnShop_MiainLobby_Store =
        UiBuilder::CreateButton(hub->canvasGroupStoreMainLobby->object(), "btnShop_MiainLobby_Store", "Buy",
                                {-200.f, 0.f}, {300.f, 120.f});
    hub->btnSell_MiainLobby_Store =
        UiBuilder::CreateButton(hub->canvasGroupStoreMainLobby->object(), "btnSell_MiainLobby_Store", "Sell",
                                {200.f, 0.f}, {300.f, 120.f});
    hub->btnBack_MiainLobby_Store =
        UiBuilder::CreateButton(hub->canvasGroupStoreMainLobby->object(), "btnBack_MiainLobby_Store", "Back",
                                {400.f, 620.f}, {140.f, 100.f});
    // The shops' pages over the entry panel.
    hub->ShopStore = StoreShopSystem::BuildScene(canvas);
    hub->SellStore = StoreSellSystem::BuildScene(canvas);
    // The mall's pages and button; nothing builds the mall, so they stay without handlers.
    hub->MallPage = MallManager::BuildScene(canvas, buttons);
    // Must follow the line that fills MallPage: that assignment replaces the whole record and
    // would wipe a value set before it.
    hub->MallPage.dataBaseEventKanban_MallMain = hub->dataBaseEventKanban;
    hub->SettingPage = SystemSettingManager::BuildScene(canvas);
    BackPackManager::BuildScene(canvas, hub->BPData);
    CombatPagesContent::BuildPages(canvas, *hub);
    PetBagContent::BuildCombatReady(canvas, *hub);
    CombatPagesContent::BuildReady(canvas, *hub);
    // Needed by PetBagContent::Build on the next line, which logs an error and builds nothing when
    // this page is null.
    hub->CanvasPet_CG = HiddenPage(canvas, "CanvasPet_CG");
    PetBagContent::Build(canvas, *hub);
    MarqueeMassageSystem::BuildScene(canvas);  // hidden until something feeds it
    hub->PieCloseBg_CG = HiddenPage(canvas, "PieCloseBg_CG");

    // The seed bag of the farm view, hidden in the lobby view.
    engine::Object* seedBag = UiBuilder::CreatePanel(canvas, "objSeedBag", {0.f, -640.f}, {1080.f, 280.f});
    engine::Object* container =
        UiBuilder::CreateRect(seedBag, "SeedBagContainer", {0.f, 0.f}, {900.f, 220.f})->object();
    // The seed rows stand side by side: five of 160 with four gaps of 10 take 840 of the
    // container's 900 units.
    auto* layout = container->AddComponent<AutoSizeLayout>();
    layout->isVertical = false;
    layout->isResizeSelf = false;
    layout->isLoopUpdate = true;
    layout->spacing = 10.f;
    engine::Label* notice =
        UiBuilder::CreateLabel(seedBag, "NoSeedMsgText", "No seeds", {0.f, 0.f}, {600.f, 60.f});
    // The notice lies across the middle of the seed rows, so neither the label nor its group may
    // take the presses meant for them.
    notice->raycastTarget = false;
    auto* noticeGroup = notice->object()->AddComponent<engine::CanvasGroup>();
    noticeGroup->blocksRaycasts = false;
    engine::Toggle* waterer =
        UiBuilder::CreateToggle(seedBag, "ToggleWaterer", "Waterer", {-480.f, 170.f}, {120.f, 80.f});
    auto* watererAnim = waterer->object()->AddComponent<engine::Animator>();
    watererAnim->SetDefaultState("Idle");
    // The animator stays off until something enables it; the lobby gets it as animatorWaterer.
    watererAnim->SetEnabled(false);
    auto* closeFarm =
        UiBuilder::CreateButton(seedBag, "ButtonCloseFarm", "Back", {480.f, 170.f}, {120.f, 80.f});

    // Last, so the model display's page lies over the hub's pages.
    WanderingContent::Built figures =
        WanderingContent::Build(nullptr, canvas, cameraObject->GetComponent<engine::Camera>());
    WanderingSystem* wandering = figures.wanderingSystem;
    hub->ExitMD_Btn = figures.ExitMD_Btn;
    hub->ModelDisplay_CG = figures.ModelDisplay_CG;

    // Made after the pages, so whatever is put under it lies over them. It spans 1080 by 1920 but
    // is a bare rect, and the farm icons have rays off, so presses still reach the buttons
    // beneath.
    farm->UIHandler = UiBuilder::CreateRect(canvas, "FarmIcons", {0.f, 0.f}, {1080.f, 1920.f})->object();
    // References run in circles here, farm to lobby and lobby to farm, so they are set once both
    // ends exist. Hub and lobby must get the same farm and the same wandering system.
    farm->mainLobbyManager = lobby;
    hub->farmContainer = farm;
    hub->wanderingSystem = wandering;
    lobby->_watchUIManager = hub;
    lobby->_wanderingSystem = wandering;
    lobby->transformLobby = transformLobby;
    lobby->transformFarm = transformFarm;
    lobby->buttonOpenFarm = openFarm;
    lobby->buttonCloseFarm = closeFarm;
    lobby->farmContainer = farm;
    lobby->objSeedBag = seedBag;
    lobby->SeedBagContainer = container;
    lobby->toggleWaterer = waterer;
    lobby->animatorWaterer = watererAnim;
    // A template and not a row: rows are made from it later, and SeedBagContainer has the layout
    // for them.
    lobby->btn_Seed = SeedRowTemplate();
    lobby->NoSeedMsgText_CG = noticeGroup;
}
