/*
 * Fills the detail canvas from one pet record and shows it. SetPetInfo writes the figures, looks
 * up the species icon by PetID, blanks the skill slots and then fills equipment and skills slot by
 * slot. The close button is bound on the first frame to CloseCanvas, which hides the canvas but
 * leaves its contents until the next SetPetInfo.
 */
#include "inventory/PetsDetail.h"

#include <charconv>
#include <memory>

#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseNewPets.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {

void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->text = text;
}

// The first label of that name at or below the slot, inactive ones included (a slot is filled
// whether or not it shows).
engine::Label* NamedLabel(engine::Object* slot, const std::string& name) {
    for (engine::Label* label : slot->GetComponentsInChildren<engine::Label>(true))
        if (label->object()->name() == name) return label;
    return nullptr;
}

// A button's picture, and a red caption with the name when the picture is missing.
void ShowPiece(engine::Button* button, const std::string& icon, const std::string& name) {
    auto* image = button->object()->GetComponent<engine::Image>();
    if (image != nullptr) {
        image->color = engine::Color::white();
        image->sprite = icon;
    }
    // The test reads the icon name just assigned, so "missing" means an empty name. A button with
    // no image component gets the caption too.
    if (image != nullptr && !image->sprite.empty()) return;
    if (auto* label = button->object()->GetComponentInChildren<engine::Label>(true)) {
        label->color = PetsDetail::kMissingIconTextColor;
        label->text = name;
    }
}

}  // namespace

std::string PetsDetail::ShortText(float value) {
    // The shortest text of a float is well under 32 characters ("-1.1754944e-38" has 14), so the
    // conversion cannot run out of room and its error code is not checked.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void PetsDetail::OnFirstFrame() {
    if (btn_Close == nullptr) return;
    // The listener is stored in the button and may be called after this component is gone, so it
    // holds a Ref and tests it instead of capturing this.
    engine::Ref<PetsDetail> self(this);
    btn_Close->onClick.AddListener([self] {
        if (PetsDetail* detail = self.get()) detail->CloseCanvas();
    });
}

void PetsDetail::SetPetInfo(const Quorvale::DataBasePets& input) {
    if (auto* canvas = object()->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    SetText(txt_nameText, input.Name);
    SetText(txt_Level, std::to_string(input.Level));
    SetText(txt_MaxHealth, ShortText(input.MaxHealth));
    SetText(txt_Speed, ShortText(input.Speed));
    SetText(txt_Attack, ShortText(input.Attack));
    SetText(txt_CriticalRate, ShortText(input.CriticalRate));
    SetText(txt_Personality, Quorvale::PetsPersonalityTypeName(input.Personality));
    SetText(txt_CriticalDefenceRate, ShortText(input.CriticalDefenceRate));
    if (m_Petsicon != nullptr) {
        auto* tables = Quorvale::DataBaseManager::Instance;
        auto species = tables != nullptr ? tables->GetPetsDataBaseByID(input.PetID) : nullptr;
        // With no tables or an unknown PetID the sprite becomes empty, so the icon of the pet
        // shown before does not stay.
        m_Petsicon->sprite = species ? species->icon : std::string();
    }

    // Blanks the skill slots before filling them. After a pet with four skills, one with two would
    // otherwise still show the old third and fourth. The slots are made transparent, not
    // deactivated.
    for (engine::Object* slot : img_Skill) {
        if (slot == nullptr) continue;
        for (engine::Image* image : slot->GetComponentsInChildren<engine::Image>(true))
            image->color = engine::Color::clear();
        for (engine::Label* label : slot->GetComponentsInChildren<engine::Label>(true)) {
            label->color = engine::Color::clear();
            label->text.clear();
        }
    }

    // More pieces than slots: the excess cannot be shown, so only the slots that exist are filled.
    if (input.Equipment.size() > img_Equip.size()) engine::Log::Error(kTooManyEquipment);
    // Stops at the shorter of the two lists: five pieces and three slots fill three. A piece whose
    // slot is unset is skipped, not moved to the next slot.
    for (size_t i = 0; i < input.Equipment.size() && i < img_Equip.size(); ++i) {
        if (img_Equip[i] == nullptr) continue;
        auto* button = img_Equip[i]->object()->GetComponentInChildren<engine::Button>(true);
        if (button == nullptr) continue;
        ShowPiece(button, input.Equipment[i].icon, input.Equipment[i].Name);
    }

    if (input.Skills.size() > img_Skill.size()) engine::Log::Error(kTooManySkills);
    for (size_t i = 0; i < input.Skills.size() && i < img_Skill.size(); ++i) {
        engine::Object* slot = img_Skill[i];
        if (slot == nullptr) continue;
        const Quorvale::DataBaseSkill& skill = input.Skills[i];
        // Undoes the transparency set above for the images of a slot in use; slots beyond the
        // pet's skills stay clear.
        for (engine::Image* image : slot->GetComponentsInChildren<engine::Image>(true))
            image->color = engine::Color::white();
        auto* button = slot->GetComponentInChildren<engine::Button>(true);
        if (button == nullptr) continue;
        ShowPiece(button, skill.icon, skill.Name);
        // Runs after ShowPiece, so if the red caption landed on this same label, the skill's own
        // colour replaces it.
        if (engine::Label* name = NamedLabel(slot, "txtSkillname")) {
            name->text = skill.Name;
            name->color = kSkillNameColor;
        }
        if (engine::Label* level = NamedLabel(slot, "SkillLV")) {
            level->text = "Lv." + std::to_string(skill.level);
            // The colour has to be set along with the text, since the blanking above left the
            // label transparent and the text would not be seen.
            level->color = engine::Color::white();
        }
        if (engine::Label* memo = NamedLabel(slot, "txtSkillMemo")) {
            memo->text = skill.Description;
            memo->color = engine::Color::white();
        }
    }
}

void PetsDetail::CloseCanvas() {
    // Switches off only the canvas component. The object stays active, and SetPetInfo turns the
    // canvas on again.
    if (auto* canvas = object()->GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
}
