/*
 * Sets up a complete turn-battle stage in code and supplies the fighters and result panels it
 * needs. Registration only stores a builder; the objects come into being when that builder is run
 * with a world. Build makes the cameras, canvases and spawn containers, then the manager, and then
 * fills the manager's fields. Fighters and result panels are handed over as templates, so none of
 * them exists until the template is instantiated. The order matters in one place above all: the
 * containers must be in place before the manager component is added.
 */
#include "scenes/SemiBattleScene.h"

#include <string>

#include "combat/BattleResult.h"
#include "combat/CharacterContainer.h"
#include "combat/PetsEntity.h"
#include "combat/SemiBattleManager.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Collider.h"
#include "engine/standins/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"

using engine::UiBuilder;
using Quorvale::BattleResult;
using Quorvale::CharacterContainer;
using Quorvale::PetsEntity;
using Quorvale::SemiBattleManager;

// The lambda captures nothing and builds into the world it is given, so the same registration can
// serve repeated loads.
void SemiBattleScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kSceneName, kBuildIndex, [](engine::World& w) { Build(w); });
}

// The name is copied into the template, so the caller's string need not live on. It only names the
// root object: body, numbers and skill are the same for every model name.
engine::ObjectTemplate SemiBattleScene::FighterModel(const std::string& name) {
    return engine::ObjectTemplate(name, [name](engine::World& w) {
        engine::Object* root = w.CreateObject(name);
        // All six anchors sit at the same point, 1.5 above the root. Their names come from
        // PetsEntity's constants, so renaming one there renames it here as well.
        for (const char* anchor :
             {PetsEntity::kUiAnchor, PetsEntity::kBodyEffectAnchor, PetsEntity::kFloorEffectAnchor,
              PetsEntity::kDamageAnchor, PetsEntity::kSpawnAnchor, PetsEntity::kAimAnchor})
            w.CreateObject(anchor, root)->localPosition = {0.f, 1.5f, 0.f};
        w.CreateObject("Body", root)->AddComponent<engine::SkinnedMeshRenderer>();
        // The box is centred at height 1 and is 2 high, so it spans y from 0 to 2 and the root
        // lies at the fighter's feet. It sits on the root, next to PetsEntity, not on the Body
        // child.
        auto* hitBox = root->AddComponent<engine::Collider>();
        hitBox->center = {0.f, 1.f, 0.f};
        hitBox->size = {1.f, 2.f, 1.f};
        // Added after the anchors, the body and the collider, so they are already there when the
        // component comes to life. Its numbers and templates are set only afterwards.
        auto* fighter = root->AddComponent<PetsEntity>();
        // Fighters start at full health but with 10 of 50 power. These are plain starting values
        // on the component.
        fighter->MaxHealth = fighter->CurrentHealth = 100;
        fighter->MaxPower = 50;
        fighter->CurrentPower = 10;
        fighter->Attack = 30;
        fighter->Defence = 10;
        fighter->recPowerper = 10;
        // The single skill costs no power, so it is affordable even at zero and a fighter is not
        // left without a move for lack of power.
        Quorvale::DataBaseSkill strike;
        strike.Name = "Strike";
        strike.Attack = 1;
        strike.powerCost = 0;
        strike.AnimDurtion = 0.5f;
        fighter->Skills = {strike};
        // Each bar carries its own "Text" label as a child of the slider, so the text moves with
        // its bar. The inner lambda takes its own world parameter, since the template is
        // instantiated later than the fighter's.
        fighter->UI_Health = engine::ObjectTemplate("UI_Health", [](engine::World& bw) {
            engine::Object* bars = bw.CreateObject("UI_Health");
            bars->AddComponent<engine::UiRect>();
            for (const char* bar : {"HP", "MP"}) {
                engine::Slider* slider = UiBuilder::CreateSlider(bars, bar, {0.f, 0.f}, {120.f, 16.f});
                UiBuilder::CreateLabel(slider->object(), "Text", "", {0.f, 0.f}, {120.f, 16.f});
            }
            return bars;
        });
        fighter->DamageUI = engine::ObjectTemplate("DamageUI", [](engine::World& dw) {
            engine::Object* number = dw.CreateObject("DamageUI");
            number->AddComponent<engine::UiRect>();
            UiBuilder::CreateLabel(number, "Text", "", {0.f, 0.f}, {100.f, 40.f});
            return number;
        });
        // The marker is a bare object with no image or mesh of its own.
        fighter->aimObject =
            engine::ObjectTemplate("Aim", [](engine::World& aw) { return aw.CreateObject("Aim"); });
        return root;
    });
}

// The win flag decides just two things, the title and the number of buttons; the rest of the panel
// is the same for both results.
engine::ObjectTemplate SemiBattleScene::ResultPanel(const std::string& name, bool win) {
    return engine::ObjectTemplate(name, [name, win](engine::World& w) {
        engine::Object* root = w.CreateObject(name);
        root->AddComponent<engine::UiRect>()->extraSize = {1080.f, 1920.f};
        // Black at 70 percent opacity over the full 1080 by 1920, so the battle stays dimly
        // visible behind the result.
        root->AddComponent<engine::Image>()->color = {0.f, 0.f, 0.f, 0.7f};
        auto* panel = root->AddComponent<BattleResult>();
        UiBuilder::CreateLabel(root, "Title", win ? "Victory" : "Defeat", {0.f, 760.f}, {600.f, 100.f});
        // The order counts: index 0 is the unlit star, index 1 the lit one. The star images below
        // start with the unlit sprite.
        panel->img_star = {"ui/star_off", "ui/star_on"};
        // Three lists grow in step, so index i is one achievement in all of them. For i = 0 the
        // big star is at x = -200 and the detail row at y = 380; for i = 2 they are at x = 200 and
        // y = 160.
        for (int i = 0; i < kAchievements; ++i) {
            const float x = -200.f + 200.f * static_cast<float>(i);
            panel->StarList.emplace_back(UiBuilder::CreateImage(root, "Star" + std::to_string(i), {x, 600.f},
                                                                {120.f, 120.f}, "ui/star_off"));
            // The detail star and its text share this y, which keeps them on one line.
            const float y = 380.f - 110.f * static_cast<float>(i);
            panel->StarListDetail.emplace_back(UiBuilder::CreateImage(
                root, "DetailStar" + std::to_string(i), {-420.f, y}, {80.f, 80.f}, "ui/star_off"));
            panel->achieveList.emplace_back(
                UiBuilder::CreateLabel(root, "Achieve" + std::to_string(i), "", {60.f, y}, {820.f, 80.f}));
        }
        panel->rewardHandler =
            UiBuilder::CreateRect(root, "Rewards", {0.f, -100.f}, {900.f, 160.f})->object();
        // Icon and count fit inside the 150 high entry without touching: the icon spans y from -40
        // to 70, the count from -75 to -45.
        panel->RewardImgPrefab = engine::ObjectTemplate("Reward", [](engine::World& rw) {
            engine::Object* entry = rw.CreateObject("Reward");
            entry->AddComponent<engine::UiRect>()->extraSize = {120.f, 150.f};
            UiBuilder::CreateImage(entry, "Icon", {0.f, 15.f}, {110.f, 110.f});
            UiBuilder::CreateLabel(entry, "Count", "", {0.f, -60.f}, {110.f, 30.f});
            return entry;
        });
        panel->txt_EXP = UiBuilder::CreateLabel(root, "txt_EXP", "EXP: +0", {-220.f, -280.f}, {400.f, 60.f});
        panel->txt_Coin =
            UiBuilder::CreateLabel(root, "txt_Coin", "Coin: +0", {220.f, -280.f}, {400.f, 60.f});
        panel->img_Player = UiBuilder::CreateImage(root, "img_Player", {-400.f, -400.f}, {140.f, 140.f});
        panel->txt_Level = UiBuilder::CreateLabel(root, "txt_Level", "", {-240.f, -400.f}, {160.f, 60.f});
        engine::Slider* bar = UiBuilder::CreateSlider(root, "slider_Exp", {120.f, -400.f}, {520.f, 30.f});
        UiBuilder::CreateLabel(bar->object(), "Text", "", {0.f, 0.f}, {520.f, 30.f});
        panel->slider_Exp = bar;
        // "Next" stands last so that a defeat can drop it by building two buttons. Index 0 is
        // therefore "Again" and index 1 "Close" on both panels, at x = -340 and 0; a win adds
        // index 2 at x = 340. A new caption put in front would shift these indexes.
        const char* captions[] = {"Again", "Close", "Next"};
        const int buttons = win ? 3 : 2;
        for (int i = 0; i < buttons; ++i) {
            const float x = -340.f + 340.f * static_cast<float>(i);
            panel->buttons.emplace_back(UiBuilder::CreateButton(root, "Button" + std::to_string(i),
                                                                captions[i], {x, -700.f}, {300.f, 110.f}));
        }
        return root;
    });
}

void SemiBattleScene::Build(engine::World& w) {
    engine::Object* mainCamera = w.CreateObject("Main Camera");
    mainCamera->setTag(engine::Camera::kMainCameraTag);
    mainCamera->AddComponent<engine::Camera>();
    // This second camera carries no main-camera tag; the manager gets it directly as its
    // CharacterCamera.
    engine::Object* eye = w.CreateObject("CharacterCamera");
    eye->localPosition = {0.f, 2.f, -10.f};
    auto* battleCamera = eye->AddComponent<engine::Camera>();

    engine::Canvas* dynamic = UiBuilder::CreateCanvas(w, "BattleCanvas");
    engine::Object* canvas = dynamic->object();
    // The bar layer is the canvas's first child, so the labels, the banner and the buttons created
    // later lie over the fighters' bars.
    engine::Object* bars = UiBuilder::CreateStretched(canvas, "UIHandler")->object();
    engine::Object* resultCanvas = UiBuilder::CreateCanvas(w, "ResultCanvas", 10)->object();

    // The containers are the manager's children before it is created, so it finds them.
    engine::Object* managerObject = w.CreateObject("SemiBattleManager");
    // The names are the manager's own constants, so its lookup and this scene cannot drift apart.
    // The sides stand at x = -2 and x = 2, evenly about the battle camera's x of 0.
    engine::Object* players = w.CreateObject(SemiBattleManager::kPlayerContainerName, managerObject);
    players->localPosition = {-2.f, 0.f, 0.f};
    players->AddComponent<CharacterContainer>();
    engine::Object* enemies = w.CreateObject(SemiBattleManager::kEnemyContainerName, managerObject);
    enemies->localPosition = {2.f, 0.f, 0.f};
    enemies->AddComponent<CharacterContainer>();
    // Adding the component is the turning point: children made above are visible to it at once,
    // while the fields below are still unset at that moment.
    auto* manager = managerObject->AddComponent<SemiBattleManager>();
    manager->battleType = BattleType::SemiBattle;
    manager->CharacterCamera = battleCamera;
    manager->canvasDynamic = dynamic;
    manager->uiHandler = bars;
    manager->TargetCanvas = resultCanvas;
    manager->WinPrefab = ResultPanel("Win", true);
    manager->LosePrefab = ResultPanel("Lose", false);
    // Every model name gets an answer, a newly made template, so an unknown name does not fail
    // here.
    manager->modelLibrary = [](const std::string& model) { return FighterModel(model); };

    manager->textWave = UiBuilder::CreateLabel(canvas, "TxtWave", "", {-380.f, 880.f}, {260.f, 80.f});
    manager->txt_Round = UiBuilder::CreateLabel(canvas, "TxtRound", "", {0.f, 880.f}, {260.f, 80.f});
    manager->txt_timeScale =
        UiBuilder::CreateLabel(canvas, "TxtTimeScale", "", {380.f, 880.f}, {200.f, 80.f});
    engine::Object* banner =
        UiBuilder::CreateImage(canvas, "WaveBanner", {0.f, 300.f}, {900.f, 200.f}, "battle/wave_banner")
            ->object();
    // The banner rests in "Idle". One constant serves as both arguments of the transition, so the
    // trigger and the state it leads to share a name.
    auto* bannerAnimator = banner->AddComponent<engine::Animator>();
    bannerAnimator->SetDefaultState("Idle");
    bannerAnimator->AddTriggerTransition(SemiBattleManager::kBannerTrigger,
                                         SemiBattleManager::kBannerTrigger);
    manager->Canvas_Animator = bannerAnimator;

    // The editor's bindings of the free operations.
    engine::Ref<SemiBattleManager> self(manager);
    // The helper itself captures by reference, which holds because it is used only inside Build.
    // The listener copies the ref and the call instead, so it keeps no reference to Build's locals
    // after Build returns.
    auto bind = [&](const std::string& name, const std::string& caption, engine::Vector2 at, auto call) {
        UiBuilder::CreateButton(canvas, name, caption, at, {200.f, 90.f})
            ->onClick.AddSceneListener([self, call] {
                if (SemiBattleManager* m = self.get()) call(*m);
            });
    };
    bind("BtnSpeed", "Speed", {380.f, 780.f}, [](SemiBattleManager& m) { m.SetBattleSpeed(); });
    bind("BtnPause", "Pause", {-380.f, 780.f}, [](SemiBattleManager& m) { m.OpenPause(); });
    bind("BtnSetting", "Setting", {-160.f, 780.f}, [](SemiBattleManager& m) { m.OpenSetting(); });
    bind("BtnBack", "Back", {160.f, 780.f}, [](SemiBattleManager& m) { m.BackToAdventure(); });
}
