/*
 * Runs a tabbed page view. Beginning the state opens page 0, and SelectPage first puts every
 * page's tab back to the unselected look and hides every page, then marks one tab and shows its
 * page. Pages and tabs are matched by index, so the lists are checked before anything changes.
 */
#include "lobby/CustomerServiceManager.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/states/MainLobbyState.h"
#include "shell/states/SceneStateController.h"

namespace {

// The first active text label at or below the tab.
engine::Label* CaptionOf(engine::Button* tab) {
    return tab != nullptr ? tab->object()->GetComponentInChildren<engine::Label>() : nullptr;
}

void SetBackground(engine::Button* tab, const std::string& sprite) {
    if (tab == nullptr) return;
    if (auto* image = tab->object()->GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

void CustomerServiceManager::StateBegin() {
    ISceneManager::StateBegin();
    SelectPage(0);
}

void CustomerServiceManager::SelectPage(int index) {
    // More tabs than pages is accepted, but the extra tabs cannot be selected: with 3 pages and 4
    // tabs, index 3 is logged and refused, and the page on show stays.
    if (index < 0 || static_cast<size_t>(index) >= con_Pages.size() || btn_List.size() < con_Pages.size() ||
        btn_img.size() < 2) {
        engine::Log::Error("CustomerServiceManager.SelectPage: no page " + std::to_string(index) +
                           " among the scene's pages, tabs and tab backgrounds");
        return;
    }
    for (size_t i = 0; i < con_Pages.size(); ++i) {
        // A null tab, caption or page skips only that part.
        if (engine::Label* caption = CaptionOf(btn_List[i])) caption->color = kTabTextColor;
        SetBackground(btn_List[i], btn_img[0]);
        if (con_Pages[i] != nullptr) con_Pages[i]->SetActive(false);
    }
    engine::Button* tab = btn_List[static_cast<size_t>(index)];
    SetBackground(tab, btn_img[1]);
    if (engine::Label* caption = CaptionOf(tab)) caption->color = kSelectedTabTextColor;
    if (engine::Object* page = con_Pages[static_cast<size_t>(index)]) page->SetActive(true);
}

void CustomerServiceManager::BackToMainLobby() {
    if (sceneStateController == nullptr) return;
    sceneStateController->SetState(std::make_unique<MainLobbyState>(sceneStateController),
                                   SceneStateType::MainLobbyState);
}
