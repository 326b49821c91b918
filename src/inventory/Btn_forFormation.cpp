/*
 * Puts a pet's name and icon on a button and, on a click, reads the button object's own name as a
 * number. OnCreate finds the label and button the scene left unset and attaches the click, and
 * SetPetsInfo writes into those same widgets.
 */
#include "inventory/Btn_forFormation.h"

#include <charconv>
#include <string>

#include "data/tables/DataBasePets.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/placeholders/FormationManager.h"

void Btn_forFormation::OnCreate() {
    if (m_nameText == nullptr) m_nameText = object()->GetComponentInChildren<engine::Label>(true);
    if (m_Button == nullptr) m_Button = object()->GetComponentInChildren<engine::Button>(true);
    if (m_Button == nullptr) return;
    engine::Ref<Btn_forFormation> self(this);
    m_Button->onClick.AddListener([self] {
        if (Btn_forFormation* button = self.get()) button->SendPetsDetails();
    });
}

void Btn_forFormation::SetPetsInfo(FormationManager* forma, const Quorvale::DataBasePets* value, int32_t) {
    // Stored before the null test, so a call without a pet still changes the manager while the old
    // name and icon stay.
    formationManager = engine::Ref<FormationManager>(forma);
    if (value == nullptr) return;
    if (m_nameText != nullptr) m_nameText->text = value->Name;
    if (m_Button != nullptr)
        if (auto* image = m_Button->object()->GetComponent<engine::Image>()) image->sprite = value->icon;
}

int32_t Btn_forFormation::SendPetsDetails() {
    const std::string& name = object()->name();
    int32_t number = -1;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // Digits must run to the end of the name: "12" gives 12, "12a" gives -1. A name of "-1" gives
    // the same result as a failure.
    if (error != std::errc() || end != name.data() + name.size()) return -1;
    return number;
}
