/*
 * Builds the pet scene in code: the pet grid with its header buttons, a filter canvas, an info
 * canvas with two tabbed pages, and the detail canvas that BuildDetail assembles around a
 * PetsDetail component. Build creates BackPackPetsManager early, because later steps both fill its
 * fields and read from it, such as the caption taken from its sortKey. Clicks return to the
 * manager through a Ref that is tested on use. The filter, info and detail canvases are built
 * whole and then disabled, so the scene opens on the grid.
 */
#include "scenes/BackpackPetsScene.h"

#include <string>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"
#include "inventory/BackPackPetsManager.h"
#include "inventory/PetsDetail.h"
#include "inventory/Sample.h"

namespace {

using engine::UiBuilder;

constexpr engine::Vector2 kCell{180.f, 220.f};

// One pet button: its image and button on the root, the frame as child 0, the name below.
engine::ObjectTemplate PetButtonTemplate() {
    // The frame has to be created first to be child 0, and the name follows so that it lies over
    // the band. At y -90 and 40 high, the band covers -110 to -70, flush with the lower edge of
    // the 220 high cell. Neither takes raycasts, which leaves clicks to the button on the root.
    return engine::ObjectTemplate("Pet_btn", [](engine::World& w) {
        engine::Object* root = w.CreateObject("Pet_btn");
        root->AddComponent<engine::UiRect>()->extraSize = kCell;
        root->AddComponent<engine::Image>();
        root->AddComponent<engine::Button>();
        // A band under the name, so the pet's picture on the button stays in view.
        UiBuilder::CreateImage(root, "Frame", {0.f, -90.f}, {kCell.x, 40.f})->raycastTarget = false;
        engine::Label* name = UiBuilder::CreateLabel(root, "Name", "", {0.f, -90.f}, {170.f, 36.f});
        name->raycastTarget = false;
        return root;
    });
}

// The step is a plain function pointer, so just a lambda without captures fits. Listeners that
// need a key or a page number are added directly in Build instead.
void Listen(engine::Button* button, engine::Ref<BackPackPetsManager> manager,
            void (*step)(BackPackPetsManager&)) {
    button->onClick.AddSceneListener([manager, step] {
        if (BackPackPetsManager* m = manager.get()) step(*m);
    });
}

engine::Button* CaptionedButton(engine::Object* parent, const std::string& name, const std::string& caption,
                                engine::Vector2 position, engine::Vector2 size) {
    engine::Button* button = UiBuilder::CreateButton(parent, name, caption, position, size);
    return button;
}

// Returns the component on a canvas that is already disabled. The detail's fields are filled here
// once; the values stay empty strings until something sets them.
PetsDetail* BuildDetail(engine::World& w) {
    engine::Canvas* canvas = UiBuilder::CreateCanvas(w, "PetsDetailCanvas", 3);
    auto* detail = canvas->object()->AddComponent<PetsDetail>();
    engine::Object* panel = UiBuilder::CreatePanel(canvas->object(), "Panel", {0.f, -150.f}, {960.f, 1400.f});
    engine::UiStyle::SetSurface(panel->GetComponent<engine::Image>(), engine::UiStyle::Surface::Header);
    // Each value beside its title, so a reader knows which number is which.
    auto label = [&](const std::string& name, const std::string& title, float x, float y) {
        // The pair is placed around x: for x = -220 the title spans -430 to -230 and the value
        // -220 to 0. For x = 220 they span 10 to 210 and 220 to 440, so two pairs fit side by side
        // in the 960 wide panel. Only the value label is returned, as the title never changes.
        UiBuilder::CreateLabel(panel, name + "Title", title, {x - 110.f, y}, {200.f, 60.f});
        return UiBuilder::CreateLabel(panel, name, "", {x + 110.f, y}, {220.f, 60.f});
    };
    detail->txt_nameText = label("Name", "Name", -220.f, 580.f);
    detail->txt_Level = label("Level", "Level", 220.f, 580.f);
    detail->txt_MaxHealth = label("MaxHealth", "Max HP", -220.f, 500.f);
    detail->txt_Speed = label("Speed", "Speed", 220.f, 500.f);
    detail->txt_Attack = label("Attack", "Attack", -220.f, 420.f);
    detail->txt_CriticalRate = label("CriticalRate", "Critical", 220.f, 420.f);
    detail->txt_Personality = label("Personality", "Personality", -220.f, 340.f);
    detail->txt_CriticalDefenceRate = label("CriticalDefenceRate", "Crit. guard", 220.f, 340.f);
    detail->m_Petsicon = UiBuilder::CreateImage(panel, "PetIcon", {0.f, 160.f}, {260.f, 260.f});
    detail->m_Petsicon->raycastTarget = false;
    for (int i = 0; i < BackpackPetsScene::kEquipSlots; ++i) {
        // Four slots centre on -330, -110, 110 and 330; at 200 wide they leave gaps of 20. A
        // larger kEquipSlots would run out of the panel, whose half width is 480.
        float x = -330.f + 220.f * static_cast<float>(i);
        engine::Image* slot =
            UiBuilder::CreateImage(panel, "Equip" + std::to_string(i), {x, -60.f}, {200.f, 200.f});
        slot->raycastTarget = false;
        // The button is a child of the slot picture and a little smaller, so the picture shows as
        // a border of 10 around it. The picture ignores raycasts and the button takes the click.
        CaptionedButton(slot->object(), "Button", "", {0.f, 0.f}, {180.f, 180.f});
        detail->img_Equip.push_back(slot);
    }
    for (int i = 0; i < BackpackPetsScene::kSkillSlots; ++i) {
        // Rows centre on -260, -390 and -520; at 120 high they leave gaps of 10 and end at -580,
        // above the panel's lower edge at -700.
        float y = -260.f - 130.f * static_cast<float>(i);
        engine::Object* slot =
            UiBuilder::CreateRect(panel, "Skill" + std::to_string(i), {0.f, y}, {900.f, 120.f})->object();
        UiBuilder::CreateImage(slot, "Back", {0.f, 0.f}, {900.f, 120.f})->raycastTarget = false;
        CaptionedButton(slot, "Button", "", {-380.f, 0.f}, {110.f, 110.f});
        // The detail is given just the slot object, so these labels and the button are reached as
        // its children. Their names and order are what a lookup has to go by; change them together
        // with the code that fills the slot.
        UiBuilder::CreateLabel(slot, "txtSkillname", "", {-160.f, 25.f}, {300.f, 50.f});
        UiBuilder::CreateLabel(slot, "SkillLV", "", {80.f, 25.f}, {160.f, 50.f});
        UiBuilder::CreateLabel(slot, "txtSkillMemo", "", {60.f, -30.f}, {640.f, 50.f});
        detail->img_Skill.push_back(slot);
    }
    detail->btn_Close = CaptionedButton(panel, "BtnClose", "Close", {380.f, 660.f}, {160.f, 70.f});
    // Disabled after the widgets exist, so the detail stays out of sight until its canvas is
    // enabled.
    canvas->SetEnabled(false);
    return detail;
}

}  // namespace

void BackpackPetsScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kSceneName, kBuildIndex, [](engine::World& w) { Build(w); });
}

void BackpackPetsScene::Build(engine::World& w) {
    engine::Object* cameraObject = w.CreateObject("Main Camera");
    cameraObject->setTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();

    // Created before the widgets, because they are stored in its fields and their listeners hold a
    // Ref to it.
    auto* manager = w.CreateObject("BackPackPetsManager")->AddComponent<BackPackPetsManager>();
    engine::Ref<BackPackPetsManager> self(manager);
    manager->Pet_btn = PetButtonTemplate();
    manager->selectFrame = "ui/frame_team";
    manager->nor_Frame = "ui/frame_normal";
    manager->img_btn = {"ui/tab_normal", "ui/tab_selected"};

    engine::Object* canvas = UiBuilder::CreateCanvas(w, "BackPackPetsCanvas")->object();
    engine::Image* backdrop = UiBuilder::CreateImage(canvas, "Backdrop", {0.f, 0.f}, {1080.f, 1920.f});
    engine::UiStyle::SetSurface(backdrop, engine::UiStyle::Surface::Inset);
    backdrop->raycastTarget = false;
    Listen(CaptionedButton(canvas, "BtnBack", "Back", {-440.f, 880.f}, {180.f, 100.f}), self,
           [](BackPackPetsManager& m) { m.BackToMainLobby(); });
    manager->txt_Counter = UiBuilder::CreateLabel(canvas, "Counter", "", {0.f, 880.f}, {300.f, 80.f});
    // The caption is the manager's own sortKey, so the button shows the key in force from the
    // start without a second copy of the text here.
    manager->btn_openFilter =
        CaptionedButton(canvas, "BtnOpenFilter", manager->sortKey, {200.f, 760.f}, {260.f, 90.f});
    Listen(manager->btn_openFilter, self, [](BackPackPetsManager& m) { m.OpenSelection(); });
    manager->btn_sortOrder =
        CaptionedButton(canvas, "BtnSortOrder", BackPackPetsManager::kFalling, {420.f, 760.f}, {120.f, 90.f});
    Listen(manager->btn_sortOrder, self, [](BackPackPetsManager& m) { m.RaiseOrder(); });

    // The content height of 9300 holds 40 rows: 40 * 220 + 39 * 10 = 9190. At five columns that is
    // 200 pets; a 41st row would need 9420. More pets than that need a taller content.
    engine::ScrollView* scroll =
        UiBuilder::CreateScrollView(canvas, "PetsScroll", {0.f, -120.f}, {1000.f, 1560.f}, {1000.f, 9300.f});
    scroll->horizontal = false;
    engine::UiStyle::SetSurface(scroll->viewport.get()->object()->GetComponent<engine::Image>(),
                                engine::UiStyle::Surface::Panel);
    engine::Object* content = scroll->content.get()->object();
    auto* grid = content->AddComponent<engine::GridLayout>();
    grid->cellSize = kCell;
    grid->spacing = {20.f, 10.f};
    grid->columns = 5;
    manager->PetsContainer = content;

    // The sort keys, each wired to Sort with its text, as the editor did.
    engine::Canvas* filter = UiBuilder::CreateCanvas(w, "FilterCanvas", 1);
    engine::Object* keys = UiBuilder::CreatePanel(filter->object(), "Keys", {200.f, 420.f}, {420.f, 560.f});
    engine::UiStyle::SetSurface(keys->GetComponent<engine::Image>(), engine::UiStyle::Surface::Panel);
    const std::string_view kKeys[] = {Sample::kRare, Sample::kLevel, Sample::kDurability,
                                      Sample::kRecentlyUsed, Sample::kOrderGained};
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        // An own string per key, since the listener keeps it after this function has returned.
        std::string key(kKeys[i]);
        engine::Button* button = CaptionedButton(keys, "Key" + std::to_string(i), key,
                                                 {0.f, 220.f - 105.f * static_cast<float>(i)}, {380.f, 90.f});
        // This listener sorts and nothing more; unlike the bag scene's keys, it does not hide the
        // panel itself.
        button->onClick.AddSceneListener([self, key] {
            if (BackPackPetsManager* m = self.get()) m->Sort(key);
        });
    }
    filter->SetEnabled(false);
    manager->can_Fliter = filter;

    // The info canvas leaves the header free, so the way back stays in reach.
    engine::Canvas* info = UiBuilder::CreateCanvas(w, "PetsInfoCanvas", 2);
    // Centred at -100 and 1500 high, the panel reaches up to 650, while the filter and order
    // buttons start at 715 and the back button at 830.
    engine::Object* infoPanel =
        UiBuilder::CreatePanel(info->object(), "Panel", {0.f, -100.f}, {1000.f, 1500.f});
    engine::UiStyle::SetSurface(infoPanel->GetComponent<engine::Image>(), engine::UiStyle::Surface::Panel);
    const char* kDetailTitles[kDetailPages] = {"Equipment", "Skills"};
    // One turn makes a tab and its page, so btn_detailList and container_detail share their index,
    // and i is what Open_infoDetail receives. The tabs centre on -250 and 250. The page's upper
    // edge at 590 stays below the tabs, which end at 630.
    for (int i = 0; i < kDetailPages; ++i) {
        float x = -250.f + 500.f * static_cast<float>(i);
        engine::Button* tab = CaptionedButton(infoPanel, "Detail" + std::to_string(i), kDetailTitles[i],
                                              {x, 680.f}, {460.f, 100.f});
        tab->onClick.AddSceneListener([self, i] {
            if (BackPackPetsManager* m = self.get()) m->Open_infoDetail(i);
        });
        manager->btn_detailList.push_back(tab);
        engine::Object* page =
            UiBuilder::CreateRect(infoPanel, "Page" + std::to_string(i), {0.f, -60.f}, {960.f, 1300.f})
                ->object();
        manager->container_detail.push_back(page);
    }
    // Needs the loop above to have run, and kDetailPages to be at least 2, because both pages are
    // fetched by a fixed index: 0 is the equipment page and 1 the skill page.
    manager->equiptxt1 =
        UiBuilder::CreateLabel(manager->container_detail[0], "EquipText", "", {0.f, 560.f}, {900.f, 60.f});
    manager->skilltxt1 =
        UiBuilder::CreateLabel(manager->container_detail[1], "SkillText", "", {0.f, 560.f}, {900.f, 60.f});
    info->SetEnabled(false);
    manager->can_PetsInfo = info;
    // Made last; the manager keeps the component, not the canvas it sits on.
    manager->can_petsDetail = BuildDetail(w);
}
