/*
 * Builds the whole role-selection scene in code: two overlapping pages and a confirmation panel on
 * one canvas, and a manager on an object of its own. The manager comes first and its fields are
 * filled as each widget is made, so the listeners at the end can rely on both page controls being
 * set. Both pages take their swipe strip from one helper, which ties the drag area, the page
 * control, the dots and the flip buttons to a single content rectangle. The strips start empty;
 * the manager receives templates for the pages and the models rather than finished objects. User
 * events reach the manager through refs that are checked on each call.
 */
#include "scenes/SelectPlayerScene.h"

#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"
#include "entry/SelectPlayerManager.h"
#include "entry/StripDragArea.h"
#include "shell/widgets/QZVPageControl.h"

namespace {

// The visible area, the strip's content and one Character entry all use this size, so one entry
// fills the area exactly. With a width of 720, page 2 rests at x = -1440. Changing the size in one
// of those places alone would break that match.
constexpr engine::Vector2 kPageSize{720.f, 760.f};
// Every look, in Ethnicity order; the first kCreatableLooks can be created.
constexpr std::array<const char*, 6> kLooks{"EB", "EG", "WB", "WG", "AB", "AG"};

// A page area with its strip (content anchored at the area's left edge, so page p rests at
// x = -width * p), the page dots below it and the two buttons that flip pages.
QZV_Script::QZVPageControl* CreateStrip(engine::Object* page, engine::Vector2 at, engine::UiRect** content) {
    engine::UiRect* area = engine::UiBuilder::CreateRect(page, "Strip", at, kPageSize);
    area->object()->AddComponent<engine::Image>()->color = engine::Color{0.15f, 0.2f, 0.3f, 1.f};
    engine::UiRect* strip = engine::UiBuilder::CreateRect(area->object(), "Content", {0.f, 0.f}, kPageSize);
    // Anchor and pivot both lie at the middle of the left edge, so the anchored x is the distance
    // between the strip's left edge and the area's. With a centred pivot the resting positions
    // would be off by half a width. The position is set after them, so that zero is measured from
    // the new anchor.
    strip->anchorMin = strip->anchorMax = {0.f, 0.5f};
    strip->pivot = {0.f, 0.5f};
    strip->setAnchoredPosition({0.f, 0.f});
    // The dots' centre lies 40 units below the area's bottom edge: for an area at y = 300 that is
    // 300 - 380 - 40 = -120.
    engine::Object* dots =
        engine::UiBuilder::CreateRect(page, "Points", {at.x, at.y - kPageSize.y * 0.5f - 40.f}, {400.f, 40.f})
            ->object();
    // Dragging and page turning act on the same rectangle, so content here and RectChild below
    // must stay the same strip.
    area->object()->AddComponent<StripDragArea>()->content = strip;
    auto* control = area->object()->AddComponent<QZV_Script::QZVPageControl>();
    control->MainPage = area;
    control->RectChild = strip;
    control->PointGP = dots;
    control->PointEffect = true;
    control->SmoothTurn = true;
    // No dot is made here; the control gets a template, and each dot made from it is 24 by 24 with
    // its own image.
    control->PointPrefab = engine::ObjectTemplate("Point", [](engine::World& w) {
        engine::Object* dot = w.CreateObject("Point");
        dot->AddComponent<engine::UiRect>()->extraSize = {24.f, 24.f};
        dot->AddComponent<engine::Image>()->sprite = "select/point";
        return dot;
    });
    // The flip buttons stand just outside the area: its half width is 360, and a button 100 wide
    // centred at 420 starts at 370, which leaves a gap of 10.
    auto* left = engine::UiBuilder::CreateButton(page, "btn_left", "<", {at.x - 420.f, at.y}, {100.f, 160.f});
    auto* right =
        engine::UiBuilder::CreateButton(page, "btn_right", ">", {at.x + 420.f, at.y}, {100.f, 160.f});
    // The listeners copy a ref instead of the raw pointer, so a click that comes after the control
    // is gone does nothing.
    engine::Ref<QZV_Script::QZVPageControl> ref(control);
    left->onClick.AddSceneListener([ref] {
        if (auto* c = ref.get()) c->FadeLeft();
    });
    right->onClick.AddSceneListener([ref] {
        if (auto* c = ref.get()) c->FadeRight();
    });
    *content = strip;
    return control;
}

engine::Label* Label(engine::Object* parent, const std::string& name, engine::Vector2 at,
                     engine::Vector2 size) {
    auto* label = engine::UiBuilder::CreateLabel(parent, name, "", at, size);
    label->fontSize = 36.f;
    return label;
}

// The box is fixed at 300 wide, so three of these centred at x = -300, 0 and 300 stand edge to
// edge without overlapping.
engine::RichLabel* Mesh(engine::Object* parent, const std::string& name, engine::Vector2 at) {
    auto* label = engine::UiBuilder::CreateRichLabel(parent, name, "", at, {300.f, 50.f});
    label->fontSize = 36.f;
    return label;
}

}  // namespace

void SelectPlayerScene::Build(engine::World& w) {
    engine::Object* cameraObject = w.CreateObject("Main Camera");
    cameraObject->setTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();

    engine::Object* canvas = engine::UiBuilder::CreateCanvas(w, kCanvasName)->object();
    // The component is added while its fields are still unset, so nothing it does at that moment
    // can use the widgets or templates assigned below.
    auto* manager = w.CreateObject("SelectPlayerManager")->AddComponent<SelectPlayerManager>();

    // One page of a strip; its first child holds the model.
    manager->character_prefab = engine::ObjectTemplate("Character", [](engine::World& world) {
        // The entry uses the same left-middle anchor and pivot as the strip's content, so its x is
        // measured from the strip's left edge, in the same way as the page positions.
        engine::Object* entry = world.CreateObject("Character");
        auto* r = entry->AddComponent<engine::UiRect>();
        r->anchorMin = r->anchorMax = {0.f, 0.5f};
        r->pivot = {0.f, 0.5f};
        r->extraSize = kPageSize;
        engine::UiBuilder::CreateRect(entry, "Model", {0.f, 0.f}, {400.f, 600.f})->anchorMin = {0.5f, 0.5f};
        return entry;
    });
    for (const char* look : kLooks) {
        // Both lists are filled in step, so index i means kLooks[i] in each: index 2 is "WB",
        // giving "Charactor_WB" and "select/full_WB". The template copies the name because this
        // local string ends with the iteration; look points to a literal and can be kept as it is.
        std::string name = std::string("Charactor_") + look;
        manager->Prefab_CharactorTD.push_back(
            engine::ObjectTemplate(name, [name, look](engine::World& world) {
                engine::Object* model = world.CreateObject(name);
                model->AddComponent<engine::UiRect>()->extraSize = {400.f, 600.f};
                model->AddComponent<engine::Image>()->sprite = std::string("select/model_") + look;
                return model;
            }));
        manager->full_sprite.push_back(std::string("select/full_") + look);
    }

    // Select page.
    engine::Object* select = engine::UiBuilder::CreateStretched(canvas, "Select")->object();
    manager->Select = select;
    engine::UiRect* selectContent = nullptr;
    // The helper returns the page control and hands back the strip through the out parameter; the
    // manager keeps both.
    manager->_qzvpageCon_Select = CreateStrip(select, {0.f, 300.f}, &selectContent);
    manager->RectChild_Select = selectContent;
    manager->txt_charName = Label(select, "txt_charName", {0.f, -200.f}, {700.f, 60.f});
    manager->txt_playerLevel = Mesh(select, "txt_playerLevel", {-300.f, -280.f});
    manager->txt_playerGoldCoin = Mesh(select, "txt_playerGoldCoin", {0.f, -280.f});
    manager->txt_playerCoin = Mesh(select, "txt_playerCoin", {300.f, -280.f});
    manager->txt_playerLastTime = Label(select, "txt_playerLastTime", {0.f, -360.f}, {900.f, 50.f});
    manager->btn_create =
        engine::UiBuilder::CreateButton(select, "btn_create", "Create", {-300.f, -520.f}, {260.f, 110.f});
    manager->btn_delete =
        engine::UiBuilder::CreateButton(select, "btn_delete", "Delete", {0.f, -520.f}, {260.f, 110.f});
    engine::UiStyle::SetButton(manager->btn_delete.get(), engine::UiStyle::Tone::Danger);
    manager->btn_Select =
        engine::UiBuilder::CreateButton(select, "btn_Select", "Start", {300.f, -520.f}, {260.f, 110.f});
    engine::UiStyle::SetButton(manager->btn_Select.get(), engine::UiStyle::Tone::Confirm);
    manager->btn_backSelect =
        engine::UiBuilder::CreateButton(select, "btn_backSelect", "Back", {-400.f, 850.f}, {200.f, 100.f});

    // Create page, hidden until opened.
    engine::Object* create = engine::UiBuilder::CreateStretched(canvas, "Create")->object();
    manager->Create = create;
    engine::UiRect* createContent = nullptr;
    // This strip has the same place and size as the one on the select page, so the two pages would
    // cover each other if both were active.
    manager->_qzvpageCon_Create = CreateStrip(create, {0.f, 300.f}, &createContent);
    manager->RectChild_Create = createContent;
    manager->txt_rolename = Label(create, "txt_rolename", {0.f, -200.f}, {900.f, 60.f});
    manager->txt_decri = Label(create, "txt_decri", {0.f, -290.f}, {900.f, 100.f});
    manager->input_name =
        engine::UiBuilder::CreateInputField(create, "input_name", {0.f, -420.f}, {600.f, 90.f}, "Name");
    // The limit is the manager's own constant, so the field and the manager cannot disagree about
    // the longest name.
    manager->input_name->characterLimit = SelectPlayerManager::kNameCharacterLimit;
    manager->btn_CreatePlayer =
        engine::UiBuilder::CreateButton(create, "btn_CreatePlayer", "Create", {0.f, -560.f}, {300.f, 110.f});
    engine::UiStyle::SetButton(manager->btn_CreatePlayer.get(), engine::UiStyle::Tone::Confirm);
    manager->btn_backCreate =
        engine::UiBuilder::CreateButton(create, "btn_backCreate", "Back", {-400.f, 850.f}, {200.f, 100.f});
    // Switched off last, so the strip and the widgets above are all created under an active page.
    create->SetActive(false);

    // Delete confirmation, above both pages.
    engine::Object* confirm = engine::UiBuilder::CreatePanel(canvas, "Delete", {0.f, 0.f}, {800.f, 500.f});
    // The panel lies above the pages because it is the canvas's last child; creating it before
    // them would put it underneath.
    manager->Delete = confirm;
    engine::UiBuilder::CreateLabel(confirm, "Memo", "Delete this role?", {0.f, 100.f}, {700.f, 80.f});
    manager->btn_DeletePlayer = engine::UiBuilder::CreateButton(confirm, "btn_DeletePlayer", "Confirm",
                                                                {-180.f, -120.f}, {260.f, 110.f});
    engine::UiStyle::SetButton(manager->btn_DeletePlayer.get(), engine::UiStyle::Tone::Danger);
    manager->btn_OffDelete =
        engine::UiBuilder::CreateButton(confirm, "btn_OffDelete", "Cancel", {180.f, -120.f}, {260.f, 110.f});
    confirm->SetActive(false);

    // The scene's own bindings.
    engine::Ref<SelectPlayerManager> ref(manager);
    // Only the start button is bound to the manager here; the other page and confirmation buttons
    // are handed over as fields.
    manager->btn_Select->onClick.AddSceneListener([ref] {
        if (auto* m = ref.get()) m->StartGame();
    });
    // Each strip's page event refreshes the data of its own page, so the two refresh calls must
    // not be swapped.
    manager->_qzvpageCon_Select->PageEvent.AddSceneListener([ref] {
        if (auto* m = ref.get()) m->UpdateSelectData();
    });
    manager->_qzvpageCon_Create->PageEvent.AddSceneListener([ref] {
        if (auto* m = ref.get()) m->UpdateCreateData();
    });
}
