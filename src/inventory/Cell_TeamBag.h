#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "inventory/CellCallbackType.h"

namespace engine {
class Animator;
class Button;
class Image;
class Label;
class Object;
class Slider;
}  // namespace engine
namespace Quorvale {
class DataBaseNewPets;
}

// One cell of the pet list, four to a row: icon, rarity frame, level, fragment bar and a level-up
// button. Its row tells taps from holds on the rarity frame and calls OnSelect or OnPress.
class Cell_TeamBag : public engine::Component {
public:
    engine::Image* PetImage = nullptr;
    engine::Image* RareType = nullptr;  // also takes the cell's taps and holds
    engine::Slider* Normal_EnergyBar = nullptr;
    engine::Label* EnergyPercentText = nullptr;
    engine::Object* goldSlider = nullptr;
    engine::Animator* PointUpAnim = nullptr;
    engine::Button* LevelUpBtn = nullptr;
    engine::Label* PetLevelText = nullptr;
    std::function<void(CellCallbackType, int)> CellCallback;
    int petIndex = 0;

    // None hides the cell and changes nothing else.
    void SetCell(const std::shared_ptr<Quorvale::DataBaseNewPets>& petData, const std::string& rareSprite,
                 int index);
    void OnSelect() { OnCallback(CellCallbackType::Select); }
    void OnPress() { OnCallback(CellCallbackType::PetInfo); }
    void OnCallback(CellCallbackType type);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};
