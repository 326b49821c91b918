/*
 * Draws one team slot, empty or filled, and sorts pointer events on its icon into taps and holds.
 * SetCell does the drawing and hands an empty slot to ResetCell. A press starts PressTask, which
 * adds up frame time while _isPress is set; a release stops it. OnClick then reads _isShowInfo to
 * see whether the hold was already reported, so that flag has to outlive the release. Reports
 * reach the owner through CellCallback with memberIndex.
 */
#include "inventory/Cell_TeamMember.h"

#include "data/tables/DataBaseNewPets.h"
#include "engine/core/Object.h"
#include "engine/platform/Time.h"
#include "engine/standins/Animator.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "inventory/PetFigures.h"

namespace {
void Show(engine::Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}
// Takes components and switches the object they sit on. An engine::Object* fits both overloads,
// and the plain function is preferred over the template.
template <class C>
void Show(C* component, bool shown) {
    if (component != nullptr) component->object()->SetActive(shown);
}
}  // namespace

void Cell_TeamMember::OnFirstFrame() {
    if (levelUpButton != nullptr)
        levelUpButton->onClick.AddListener([this] { OnCallback(CellCallbackType::LevelUp); });
    if (skillButton != nullptr)
        skillButton->onClick.AddListener([this] { OnCallback(CellCallbackType::SkillInfo); });
    if (expSlider != nullptr) {
        expSlider->onValueChanged.AddListener([this](float value) {
            if (eneryText != nullptr) eneryText->text = PetFigures::Percent(value);
        });
    }
}

// A missing sprite entry leaves the current background in place.
void Cell_TeamMember::ShowBarBg(size_t entry) {
    if (barBg != nullptr && entry < barBgSprites.size()) barBg->sprite = barBgSprites[entry];
}

// Also hides the highlight and the saving mark, which filling a slot does not touch. The level-up
// button is disabled but not hidden.
void Cell_TeamMember::ResetCell() {
    Show(iconParent, false);
    Show(expSlider, false);
    Show(petParam, false);
    Show(highLight, false);
    Show(saving, false);
    Show(skillButton, false);
    if (pointUp != nullptr) Show(pointUp->object()->parent(), false);
    if (level != nullptr) level->text.clear();
    if (levelUpButton != nullptr) levelUpButton->interactable = false;
    ShowBarBg(0);
    Show(goldSlider, false);
    // Triggered only when the animator is not idle yet, so resetting an idle slot sends nothing.
    if (pointUp != nullptr && !pointUp->IsInState("PointUpAnimIdle")) pointUp->SetTrigger("Idle");
}

void Cell_TeamMember::SetCell(const std::shared_ptr<Quorvale::DataBaseNewPets>& petData,
                              const std::string& rareSprite) {
    // Stored before the null test, so newPetData is null for an empty slot and does not keep the
    // former pet.
    newPetData = petData;
    if (petData == nullptr) {
        ResetCell();
        return;
    }
    const float fill = PetFigures::Fill(*petData);
    const bool canLevelUp = PetFigures::CanLevelUp(*petData);
    ShowBarBg(1);
    if (eneryText != nullptr) eneryText->text = PetFigures::Percent(fill);
    Show(iconParent, true);
    if (petIcon != nullptr) petIcon->sprite = petData->icon;
    if (rare != nullptr) rare->sprite = rareSprite;
    // The bar is drawn full, in line with hpText, which shows Max_HP.
    if (hpBar != nullptr) hpBar->setFillAmount(1.f);
    if (expSlider != nullptr) {
        expSlider->SetValue(fill);
        Show(expSlider, true);
    }
    if (levelUpButton != nullptr) {
        Show(levelUpButton, true);
        levelUpButton->interactable = canLevelUp;
    }
    Show(goldSlider, petData->Level == PetFigures::kMaxLevel);
    if (pointUp != nullptr) {
        Show(pointUp->object()->parent(), canLevelUp);
        pointUp->SetTrigger(canLevelUp ? "Up" : "Stop");
    }
    if (level != nullptr) level->text = std::to_string(petData->Level);
    if (hpText != nullptr) hpText->text = PetFigures::Number(petData->Max_HP);
    if (atkText != nullptr) atkText->text = PetFigures::Number(petData->ATK);
    if (spdText != nullptr) spdText->text = PetFigures::Number(petData->SPD);
    Show(petParam, true);
    if (skillButton != nullptr) {
        Show(skillButton, true);
        if (auto* image = skillButton->GetComponent<engine::Image>()) image->sprite = petData->Skill_Icon;
    }
    if (cost != nullptr) cost->text = PetFigures::Number(petData->Skill_Cost);
}

void Cell_TeamMember::OnCallback(CellCallbackType type) {
    if (CellCallback) CellCallback(memberIndex, CbFrom::Member, type);
}

void Cell_TeamMember::OnPointer(bool isUp) {
    if (isUp) {
        // A release ends the timing but leaves _isShowInfo alone, since OnClick still needs it.
        _isPress = false;
        if (pressTask_) StopTask(pressTask_);
        pressTask_ = {};
        return;
    }
    if (_isPress) return;  // one press at a time
    _isPress = true;
    // Reset at the press, so that a hold reported earlier does not swallow the tap that may follow
    // now.
    _isShowInfo = false;
    _pressTimeCount = 0.f;
    // A hold that has fired clears _isPress by itself, so another press without a release in
    // between arrives here with the old handle still set.
    if (pressTask_) StopTask(pressTask_);
    pressTask_ = StartTask(PressTask());
}

// Reports a hold once the summed frame time is strictly above kHoldSeconds. At 0.25 s a frame the
// sums are 0.25, 0.5 and 0.75, so the third frame reports it, not the second.
engine::Task Cell_TeamMember::PressTask() {
    while (_isPress) {
        co_await engine::NextFrame{};
        // The press may have ended during the wait; without this second test that frame's time
        // could still complete a hold.
        if (!_isPress) break;
        _pressTimeCount += engine::Time::deltaTime();
        if (_pressTimeCount > kHoldSeconds) {
            // Set before the callback, so code run by the owner already sees the hold as reported.
            // Clearing _isPress afterwards limits a press to one report.
            _isShowInfo = true;
            OnCallback(CellCallbackType::PetInfo);
            _isPress = false;
            break;
        }
    }
}

// A tap of 0.2 s finds the flag unset and selects. After a hold of 0.75 s that has sent PetInfo,
// the click is ignored.
void Cell_TeamMember::OnClick() {
    if (!_isShowInfo) OnCallback(CellCallbackType::Select);
}

void Cell_TeamMember::OnHighLightSwitch(bool open) { Show(highLight, open); }
