/*
 * Fills a container with one button per pet of the current player and opens the detail pages when
 * a button is pressed. GetCurrentPetsList collects the pets from the store, and ListPetScroll
 * rebuilds the buttons from such a list, writing each pet's UUID into its button's name. Sort,
 * RaiseOrder and UnSort change the key or the direction and then have the list rebuilt. The store
 * is read through Infoinspector at each call, so nothing shown here follows a change of the store
 * until the next rebuild.
 */
#include "inventory/BackPackPetsManager.h"

#include <charconv>

#include "data/store/Infoinspector.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEventRouter.h"
#include "inventory/PetsDetail.h"
#include "shell/loop/GameLoop.h"

using Quorvale::DataBasePets;
using Quorvale::Infoinspector;

namespace {

// Does nothing for a missing button or one without a label, so callers need not check.
void SetCaption(engine::Button* button, const std::string& text) {
    if (button == nullptr) return;
    if (auto* label = button->object()->GetComponentInChildren<engine::Label>(true)) label->text = text;
}

// Searches all the player's formations and skips those that cannot be fetched. The value -1 marks
// an empty place, so a pet with UUID -1 is never found in a team.
bool InATeam(int32_t uuid) {
    auto player = Infoinspector::GetCurrentPlayer();
    if (!player) return false;
    for (size_t team = 0; team < player->formations.size(); ++team) {
        const std::vector<int32_t>* members = Infoinspector::GetFormationByIndex(static_cast<int32_t>(team));
        if (members == nullptr) continue;
        for (int32_t member : *members)
            if (member != -1 && member == uuid) return true;
    }
    return false;
}

}  // namespace

float BackPackPetsManager::SortValue(const std::string& key, const DataBasePets& pet) {
    if (key == Sample::kRare) return static_cast<float>(pet.Rare);
    if (key == Sample::kLevel) return static_cast<float>(pet.Level);
    if (key == Sample::kRecentlyUsed) return Sample::Ticks(pet.EditTime);
    if (key == Sample::kOrderGained) return Sample::Ticks(pet.GainTime);
    return 1.f;  // durability: every pet lasts; any other key: no order
}

// Empty slots are left out, so a position in the result is not a slot number. The entries are the
// store's own pets, shared and not copied, and none is null, which ListPetScroll relies on.
std::vector<std::shared_ptr<DataBasePets>> BackPackPetsManager::GetCurrentPetsList() const {
    std::vector<std::shared_ptr<DataBasePets>> pets;
    if (auto* slots = Infoinspector::GetPetsBackage())
        for (const auto& slot : *slots)
            if (slot && slot->UUID != -1) pets.push_back(slot);
    return pets;
}

void BackPackPetsManager::ListPetScroll(const std::vector<std::shared_ptr<DataBasePets>>& pets) {
    // Cleared together with the children, as its pointers refer to the buttons about to be
    // destroyed.
    btn_List.clear();
    if (PetsContainer != nullptr) engine::ObjectTemplate::DestroyChildren(PetsContainer);
    // The listeners hold a reference that can be tested, so a press that arrives after this
    // manager is gone does nothing.
    engine::Ref<BackPackPetsManager> self(this);
    for (int32_t i = 1; i < Infoinspector::GetPetsPackLimit(); ++i) {
        engine::Object* made = Pet_btn.Instantiate(world(), PetsContainer);
        auto* button = made != nullptr ? made->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) continue;
        button->onClick.AddListener([self] {
            if (BackPackPetsManager* m = self.get()) m->ShowPetsInfo();
        });
        btn_List.push_back(button);
    }
    // Pets fill the buttons from the front and stop at whichever list ends first. Buttons left
    // over keep the look of the template.
    for (size_t i = 0; i < pets.size() && i < btn_List.size(); ++i) {
        const DataBasePets& pet = *pets[i];
        engine::Button* button = btn_List[i];
        SetCaption(button, pet.Name);
        if (auto* image = button->object()->GetComponent<engine::Image>()) {
            image->sprite = pet.icon;
            image->color = engine::Color::white();
        }
        // The listed pet's own model decides, whatever stands at that place of the slot list.
        button->interactable = !pet.ModelReference.empty();
        if (engine::Object* first = button->object()->GetChild(0)) {
            if (auto* frame = first->GetComponent<engine::Image>()) {
                frame->sprite = InATeam(pet.UUID) ? selectFrame : nor_Frame;
                frame->color = engine::Color::white();
            }
        }
        // Set as the name so that a pressed button can be traced back to its pet without a lookup
        // table.
        button->object()->setName(std::to_string(pet.UUID));
    }
}

// Choosing the active key a second time switches it off: UnSort puts the key back to unsorted and
// lists the pets in store order.
void BackPackPetsManager::Sort(const std::string& key) {
    if (key == sortKey) {
        UnSort();
        return;
    }
    sortKey = key;
    DoSort();
}

void BackPackPetsManager::RaiseOrder() {
    raising = !raising;
    DoSort();
}

void BackPackPetsManager::ShowKey() { SetCaption(btn_openFilter, sortKey); }

void BackPackPetsManager::UnSort() {
    sortKey = std::string(Sample::kUnsorted);
    ShowKey();
    ListPetScroll(GetCurrentPetsList());
}

// The samples are ordered and logged, but the buttons are rebuilt from an empty list. The pets
// come back with the next UnSort, which lists them from the store.
void BackPackPetsManager::DoSort() {
    ShowKey();
    std::vector<Sample> samples;
    for (const auto& pet : GetCurrentPetsList()) samples.push_back({pet->UUID, SortValue(sortKey, *pet)});
    Sample::Sort(samples, raising);
    // The pet bag of the lobby replaced this list's order; sorting here is switched off.
    for (const Sample& sample : samples)
        engine::Log::Error("寵物排序與新的寵物背包衝突，已關閉此排序 (UUID " + std::to_string(sample.UUID) +
                           ")");
    ListPetScroll({});
    SetCaption(btn_sortOrder, raising ? kRaising : kFalling);
}

void BackPackPetsManager::ShowPetsInfo() {
    Open_infoDetail(0);
    if (can_PetsInfo != nullptr) can_PetsInfo->SetEnabled(true);
    if (can_petsDetail != nullptr) can_petsDetail->SetPetInfo(DataBasePets{});
    // The pressed button's name is its pet's UUID; the detail does not use it yet.
    if (engine::Object* selected = world().Service<engine::UiEventRouter>().selectedObject()) {
        int32_t uuid = -1;
        const std::string& name = selected->name();
        std::from_chars(name.data(), name.data() + name.size(), uuid);
    }
}

// Pages and tab buttons are matched by position. All pages are switched off before the chosen one
// goes on, so no two stay open together. A wrong index is logged and leaves the open page as it
// was.
void BackPackPetsManager::Open_infoDetail(int index) {
    if (index < 0 || static_cast<size_t>(index) >= container_detail.size()) {
        engine::Log::Error("BackPackPetsManager.Open_infoDetail: no detail page " + std::to_string(index));
        return;
    }
    for (engine::Object* page : container_detail)
        if (page != nullptr) page->SetActive(false);
    if (container_detail[static_cast<size_t>(index)] != nullptr)
        container_detail[static_cast<size_t>(index)]->SetActive(true);
    // Position 0 is the normal picture and 1 the chosen one. Without both, the page still changes
    // but the buttons keep their look.
    if (img_btn.size() < 2) return;
    for (size_t i = 0; i < btn_detailList.size(); ++i) {
        engine::Button* button = btn_detailList[i];
        if (button == nullptr) continue;
        const bool chosen = i == static_cast<size_t>(index);
        if (auto* image = button->object()->GetComponent<engine::Image>())
            image->sprite = img_btn[chosen ? 1 : 0];
        if (auto* label = button->object()->GetComponentInChildren<engine::Label>(true))
            label->color = chosen ? kChosenDetailButtonTextColor : kDetailButtonTextColor;
    }
}

// Without a sceneStateController or a running GameLoop this does nothing; the change of scene
// itself goes through GameLoop.
void BackPackPetsManager::BackToMainLobby() {
    if (sceneStateController == nullptr) return;
    if (auto* shell = GameLoop::Instance()) shell->ScenceTransform("MainLobby");
}

// One button serves for both opening and closing, as each call reverses the current state.
void BackPackPetsManager::OpenSelection() {
    if (can_Fliter != nullptr) can_Fliter->SetEnabled(!can_Fliter->enabled());
}
