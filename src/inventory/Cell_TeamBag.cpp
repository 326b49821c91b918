/*
 * Fills one pet cell from a record and reports its events to the owner together with petIndex. The
 * cell hides itself on creation and stays hidden until SetCell gets a pet. A slider listener,
 * attached on the first frame, keeps the percent text in step with the fragment bar.
 */
#include "inventory/Cell_TeamBag.h"

#include "data/tables/DataBaseNewPets.h"
#include "engine/core/Object.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "inventory/PetFigures.h"

void Cell_TeamBag::OnCreate() { object()->SetActive(false); }

void Cell_TeamBag::OnFirstFrame() {
    if (Normal_EnergyBar != nullptr) {
        Normal_EnergyBar->onValueChanged.AddListener([this](float value) {
            if (EnergyPercentText != nullptr) EnergyPercentText->text = PetFigures::Percent(value);
        });
    }
    if (LevelUpBtn != nullptr)
        LevelUpBtn->onClick.AddListener([this] { OnCallback(CellCallbackType::LevelUp); });
}

void Cell_TeamBag::SetCell(const std::shared_ptr<Quorvale::DataBaseNewPets>& petData,
                           const std::string& rareSprite, int index) {
    if (petData == nullptr) {
        object()->SetActive(false);
        return;
    }
    // The owner gets this index back with each report, so it has to belong to the pet now shown.
    petIndex = index;
    object()->SetActive(true);
    const float fill = PetFigures::Fill(*petData);
    const bool canLevelUp = PetFigures::CanLevelUp(*petData);
    // Written directly as well, because SetCell can run before the first frame has attached the
    // slider's listener.
    if (EnergyPercentText != nullptr) EnergyPercentText->text = PetFigures::Percent(fill);
    if (PetImage != nullptr) PetImage->sprite = petData->icon;
    if (RareType != nullptr) RareType->sprite = rareSprite;
    if (Normal_EnergyBar != nullptr) Normal_EnergyBar->SetValue(fill);
    if (PetLevelText != nullptr) PetLevelText->text = std::to_string(petData->Level);
    if (LevelUpBtn != nullptr) LevelUpBtn->interactable = canLevelUp;
    if (goldSlider != nullptr) goldSlider->SetActive(petData->Level == PetFigures::kMaxLevel);
    if (PointUpAnim != nullptr) {
        // The animator's parent is switched, so anything else under that parent appears and
        // disappears with it.
        if (engine::Object* pointer = PointUpAnim->object()->parent()) pointer->SetActive(canLevelUp);
        PointUpAnim->SetTrigger(canLevelUp ? "Up" : "Stop");
    }
}

void Cell_TeamBag::OnCallback(CellCallbackType type) {
    // Calling an empty std::function throws, so a report without an owner is dropped.
    if (CellCallback) CellCallback(type, petIndex);
}
