/*
 * Builds the customer-service scene in code: a camera, a canvas, the manager on an object of its
 * own, then the tabs with their pages and a back button. Register gives the scene manager a
 * callback that runs Build on the world it receives. Each tab and its page are appended to the
 * manager's two lists in the same pass, so index i names a matching pair and is what the tab's
 * click passes to SelectPage.
 */
#include "scenes/CustomerServiceScene.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "lobby/CustomerServiceManager.h"

namespace {

// Sized by kPages: a title too many does not compile, a title too few leaves a null pointer that
// the loop in Build would use as a caption.
constexpr const char* kPageTitles[CustomerServiceScene::kPages] = {"Questions", "Contact us", "Terms"};

}  // namespace

void CustomerServiceScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kSceneName, kBuildIndex, [](engine::World& w) { Build(w); });
}

void CustomerServiceScene::Build(engine::World& w) {
    using engine::UiBuilder;
    engine::Object* cameraObject = w.CreateObject("Main Camera");
    cameraObject->setTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();

    engine::Object* canvas = UiBuilder::CreateCanvas(w, "CustomerServiceCanvas")->object();
    auto* manager = w.CreateObject("CustomerServiceManager")->AddComponent<CustomerServiceManager>();
    manager->btn_img = {"ui/tab_normal", "ui/tab_selected"};
    engine::Object* tabs = UiBuilder::CreateRect(canvas, "Tabs", {0.f, 760.f}, {1080.f, 140.f})->object();
    // The click listeners hold this Ref and ask it again on each click, so a click that gets null
    // does nothing.
    engine::Ref<CustomerServiceManager> self(manager);
    for (int i = 0; i < kPages; ++i) {
        // Tab centres fall at -340, 0 and 340; at 320 wide they leave gaps of 20.
        float x = -340.f + 340.f * static_cast<float>(i);
        engine::Button* tab = UiBuilder::CreateButton(tabs, "Tab" + std::to_string(i), kPageTitles[i],
                                                      {x, 0.f}, {320.f, 120.f});
        // The editor's wiring: each tab selects its own page.
        tab->onClick.AddSceneListener([self, i] {
            if (CustomerServiceManager* m = self.get()) m->SelectPage(i);
        });
        manager->btn_List.push_back(tab);
        engine::Object* page =
            UiBuilder::CreatePanel(canvas, "Page" + std::to_string(i), {0.f, -80.f}, {1000.f, 1500.f});
        UiBuilder::CreateLabel(page, "Title", kPageTitles[i], {0.f, 680.f}, {900.f, 80.f})->raycastTarget =
            false;
        manager->con_Pages.push_back(page);
    }
    engine::Button* back =
        UiBuilder::CreateButton(canvas, "BtnBack", "Back", {-440.f, 880.f}, {180.f, 100.f});
    back->onClick.AddSceneListener([self] {
        if (CustomerServiceManager* m = self.get()) m->BackToMainLobby();
    });
}
