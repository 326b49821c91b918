#pragma once
#include <string>
#include <vector>

#include "data/tables/DataBasePets.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class Label;
class Object;
}  // namespace engine

// The detail canvas of one pet of the older pet model: its numbers, personality, equipment and
// skills. Only the older pet page of the backpack scenes shows it.
class PetsDetail : public engine::Component {
public:
    // The designer's skill-name colour was given as 0, 197, 248 on the 0..1 scale, so green and
    // blue saturate: the label reads cyan.
    static constexpr engine::Color kSkillNameColor{0.f, 1.f, 1.f, 1.f};
    static constexpr engine::Color kMissingIconTextColor{1.f, 0.f, 0.f, 1.f};
    static constexpr const char* kTooManyEquipment = "裝備數量或顯示裝備資訊多於可以顯示的數目";
    static constexpr const char* kTooManySkills = "技能的數量多於可以顯示的數目";

    // Shows the canvas and fills it. Equipment and skills beyond the slots are logged, not shown.
    void SetPetInfo(const Quorvale::DataBasePets& input);
    // Hides the canvas (its canvas component off).
    void CloseCanvas();

    // Set in the scene.
    engine::Label* txt_nameText = nullptr;
    engine::Image* m_Petsicon = nullptr;  // may be absent
    engine::Button* btn_Close = nullptr;  // may be absent
    engine::Label* txt_Level = nullptr;
    engine::Label* txt_MaxHealth = nullptr;
    engine::Label* txt_Speed = nullptr;
    engine::Label* txt_Attack = nullptr;
    engine::Label* txt_CriticalRate = nullptr;
    engine::Label* txt_Personality = nullptr;
    engine::Label* txt_CriticalDefenceRate = nullptr;
    // One per equipment slot; each holds a button with an image and, optionally, a label.
    std::vector<engine::Image*> img_Equip;
    // One per skill slot: images, a button, and the labels "txtSkillname", "SkillLV", "txtSkillMemo".
    std::vector<engine::Object*> img_Skill;

    // Floats in their shortest form that reads back the same ("1.5", "12").
    static std::string ShortText(float value);

protected:
    void OnFirstFrame() override;
};
