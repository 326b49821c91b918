#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine
namespace Quorvale {
class DataBasePets;
}
class FormationManager;

// A pet button of the team-formation screen: a name and an icon. Nothing hands it a pet yet,
// and its click reads only the button's own name.
class Btn_forFormation : public engine::Component {
public:
    void SetPetsInfo(FormationManager* forma, const Quorvale::DataBasePets* value, int32_t input);
    // The click: the object's name as a number (-1 when it is not one), used for nothing further.
    int32_t SendPetsDetails();

    engine::Label* m_nameText = nullptr;
    engine::Button* m_Button = nullptr;
    engine::Ref<FormationManager> formationManager;

protected:
    void OnCreate() override;
};
