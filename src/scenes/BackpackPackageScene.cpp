/*
 * Builds the bag scene in code: a camera, the manager, three scrolling pages with a filter panel
 * and a tab apiece, and a detail canvas. Register hands Build to the scene manager under a name
 * and an index. Build creates BackpackPackageManager first, then fills its public fields with the
 * widgets as they are made. The page number ties things together: contentItem, can_Selection,
 * btn_Page and the local page list are filled in the same order, so one index finds the matching
 * parts. Clicks go back to the manager through a Ref that is tested before use.
 */
#include "scenes/BackpackPackageScene.h"

#include <string>
#include <vector>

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
#include "inventory/BackpackPackageManager.h"
#include "inventory/Sample.h"

namespace {

using engine::UiBuilder;

constexpr engine::Vector2 kCell{180.f, 200.f};

// One bag button: image and button on the root, the icon as child 0, the count label.
engine::ObjectTemplate ItemButtonTemplate() {
    // Child order is part of the contract here: the icon has to be created before the count label
    // to stay child 0. Both have raycastTarget off, since they lie over the button and would
    // otherwise take its clicks.
    return engine::ObjectTemplate("btn_noScript", [](engine::World& w) {
        engine::Object* root = w.CreateObject("btn_noScript");
        root->AddComponent<engine::UiRect>()->extraSize = kCell;
        root->AddComponent<engine::Image>();
        root->AddComponent<engine::Button>();
        UiBuilder::CreateImage(root, "Icon", {0.f, 15.f}, {150.f, 150.f})->raycastTarget = false;
        engine::Label* count = UiBuilder::CreateLabel(root, "Count", "", {0.f, -80.f}, {170.f, 36.f});
        count->raycastTarget = false;
        return root;
    });
}

engine::Button* CaptionedButton(engine::Object* parent, const std::string& name, const std::string& caption,
                                engine::Vector2 position, engine::Vector2 size) {
    engine::Button* button = UiBuilder::CreateButton(parent, name, caption, position, size);
    return button;
}

}  // namespace

void BackpackPackageScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kSceneName, kBuildIndex, [](engine::World& w) { Build(w); });
}

void BackpackPackageScene::Build(engine::World& w) {
    constexpr int kPages = BackpackPackageManager::kPages;
    engine::Object* cameraObject = w.CreateObject("Main Camera");
    cameraObject->setTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();

    auto* manager = w.CreateObject("BackpackPackageManager")->AddComponent<BackpackPackageManager>();
    // The listeners below copy this Ref, not the raw pointer, so a click after the manager is gone
    // finds null and does nothing.
    engine::Ref<BackpackPackageManager> self(manager);
    manager->btn_noScript = ItemButtonTemplate();
    manager->img_btn = {"ui/tab_normal", "ui/tab_selected"};

    engine::Object* canvas = UiBuilder::CreateCanvas(w, "BackpackPackageCanvas")->object();
    engine::Image* backdrop = UiBuilder::CreateImage(canvas, "Backdrop", {0.f, 0.f}, {1080.f, 1920.f});
    engine::UiStyle::SetSurface(backdrop, engine::UiStyle::Surface::Inset);
    backdrop->raycastTarget = false;
    manager->txt_content = UiBuilder::CreateLabel(canvas, "Content", "", {-380.f, 880.f}, {280.f, 80.f});
    manager->btn_openFilter = CaptionedButton(canvas, "BtnOpenFilter", "", {200.f, 880.f}, {260.f, 90.f});
    manager->btn_openFilter->onClick.AddSceneListener([self] {
        if (BackpackPackageManager* m = self.get()) m->OpenSelection();
    });
    manager->btn_sortOrder = CaptionedButton(canvas, "BtnSortOrder", BackpackPackageManager::kRaising,
                                             {420.f, 880.f}, {120.f, 90.f});
    manager->btn_sortOrder->onClick.AddSceneListener([self] {
        if (BackpackPackageManager* m = self.get()) m->RaiseOrder();
    });

    // The array is sized by kPages but lists three titles. A larger kPages would still compile and
    // leave null pointers, which the string building below cannot take, so a new page needs its
    // title here.
    const char* kPageTitles[kPages] = {"Equip", "Item", "Chip"};
    std::vector<engine::Object*> pages;
    const std::string_view kKeys[] = {Sample::kRare, Sample::kLevel, Sample::kDurability,
                                      Sample::kRecentlyUsed, Sample::kOrderGained};
    // Five columns fill the page width: 5 * 180 + 4 * 20 = 980 of 1000. In height, 20 rows take 20
    // * 200 + 19 * 10 = 4190 of the 4200 given to the content, which is room for 100 entries.
    for (int i = 0; i < kPages; ++i) {
        engine::ScrollView* scroll = UiBuilder::CreateScrollView(
            canvas, std::string("Page") + kPageTitles[i], {0.f, -140.f}, {1000.f, 1500.f}, {1000.f, 4200.f});
        scroll->horizontal = false;
        engine::UiStyle::SetSurface(scroll->viewport.get()->object()->GetComponent<engine::Image>(),
                                    engine::UiStyle::Surface::Panel);
        engine::Object* content = scroll->content.get()->object();
        auto* grid = content->AddComponent<engine::GridLayout>();
        grid->cellSize = kCell;
        grid->spacing = {20.f, 10.f};
        grid->columns = 5;
        // Pushed once per turn of the loop, as are pages and can_Selection, so position i means
        // the same page in each of them.
        manager->contentItem.push_back(content);
        pages.push_back(scroll->object());

        // The page's sort keys: each sorts by its text and closes the panel, as the editor wired it.
        engine::Object* panel = UiBuilder::CreatePanel(canvas, std::string("Filter") + kPageTitles[i],
                                                       {200.f, 500.f}, {420.f, 560.f});
        engine::UiStyle::SetSurface(panel->GetComponent<engine::Image>(), engine::UiStyle::Surface::Inset);
        for (size_t k = 0; k < std::size(kKeys); ++k) {
            // Copied into a string because the listener keeps the key and CreateButton takes a
            // string, while kKeys holds views.
            std::string key(kKeys[k]);
            // The keys stand 105 apart: y runs 220, 115, 10, -95, -200. With a height of 90 that
            // leaves gaps of 15, and the column reaches from 265 down to -245 inside a panel that
            // spans 280 to -280.
            engine::Button* button =
                CaptionedButton(panel, "Key" + std::to_string(k), key,
                                {0.f, 220.f - 105.f * static_cast<float>(k)}, {380.f, 90.f});
            // Each key closes the panel of its own page, so the panel is captured per turn of the
            // loop and tested separately from the manager.
            engine::Ref<engine::Object> owner(panel);
            button->onClick.AddSceneListener([self, key, owner] {
                if (BackpackPackageManager* m = self.get()) m->Sort(key);
                if (engine::Object* o = owner.get()) o->SetActive(false);
            });
        }
        manager->can_Selection.push_back(panel);
    }
    for (int i = 0; i < kPages; ++i) {
        // The tabs centre on -340, 0 and 340; at 320 wide they leave gaps of 20 and span -500 to
        // 500, the width of the list below.
        float x = -340.f + 340.f * static_cast<float>(i);
        engine::Button* tab = CaptionedButton(canvas, std::string("Tab") + kPageTitles[i], kPageTitles[i],
                                              {x, 760.f}, {320.f, 100.f});
        // The editor shows the chosen page's list and hides the others before the manager fills it.
        tab->onClick.AddSceneListener([self, pages, i] {
            for (size_t p = 0; p < pages.size(); ++p) pages[p]->SetActive(p == static_cast<size_t>(i));
            if (BackpackPackageManager* m = self.get()) m->SetPage(i);
        });
        manager->btn_Page.push_back(tab);
    }
    // The three lists share one position and would lie on top of each other, so the scene starts
    // with page 0 alone visible, without going through SetPage.
    for (size_t p = 1; p < pages.size(); ++p) pages[p]->SetActive(false);

    engine::Canvas* detail = UiBuilder::CreateCanvas(w, "ItemDetailCanvas", 2);
    engine::Object* panel = UiBuilder::CreatePanel(detail->object(), "Panel", {0.f, -100.f}, {900.f, 1000.f});
    engine::UiStyle::SetSurface(panel->GetComponent<engine::Image>(), engine::UiStyle::Surface::Header);
    manager->img_icon = UiBuilder::CreateImage(panel, "Icon", {0.f, 250.f}, {300.f, 300.f});
    manager->img_icon->raycastTarget = false;
    manager->txt_detailName = UiBuilder::CreateLabel(panel, "Name", "", {0.f, 40.f}, {800.f, 70.f});
    manager->txt_desricption =
        UiBuilder::CreateLabel(panel, "Description", "", {0.f, -200.f}, {800.f, 360.f});
    // Set by index, not appended, so btn_detail must already have a slot 0 at this point.
    manager->btn_detail[0] = CaptionedButton(panel, "BtnClose", "Close", {340.f, 440.f}, {160.f, 80.f});
    manager->itemDetail = detail;
}
