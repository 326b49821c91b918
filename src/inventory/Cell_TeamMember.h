#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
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
class ButtonOrder;

// One slot of a team, on the pet panel and on the combat pages' ready page. Its icon's pointer
// events (OnPointer, OnClick) tell a tap, which selects, from a hold past kHoldSeconds, which asks
// for the pet's info page; the release of such a hold does not also select.
class Cell_TeamMember : public engine::Component {
public:
    static constexpr float kHoldSeconds = 0.5f;

    engine::Object* iconParent = nullptr;
    engine::Image* rare = nullptr;
    ButtonOrder* iconTrigger = nullptr;
    engine::Slider* expSlider = nullptr;
    engine::Object* goldSlider = nullptr;
    engine::Image* hpBar = nullptr;
    engine::Image* petIcon = nullptr;
    engine::Button* levelUpButton = nullptr;
    engine::Button* skillButton = nullptr;
    engine::Label* cost = nullptr;
    engine::Label* eneryText = nullptr;
    engine::Label* hpText = nullptr;
    engine::Label* atkText = nullptr;
    engine::Label* spdText = nullptr;
    engine::Object* petParam = nullptr;
    engine::Label* level = nullptr;
    engine::Animator* pointUp = nullptr;
    engine::Object* highLight = nullptr;
    engine::Object* saving = nullptr;
    engine::Image* barBg = nullptr;
    std::vector<std::string> barBgSprites;  // [0] an empty slot, [1] a filled one
    std::shared_ptr<Quorvale::DataBaseNewPets> newPetData;
    std::function<void(int, CbFrom, CellCallbackType)> CellCallback;
    int memberIndex = 0;

    // None clears the cell. The highlight and the saving mark are left as they are.
    void SetCell(const std::shared_ptr<Quorvale::DataBaseNewPets>& petData, const std::string& rareSprite);
    void ResetCell();
    void OnCallback(CellCallbackType type);
    void OnPointer(bool isUp);
    void OnClick();
    void OnHighLightSwitch(bool open);

    bool isPress() const { return _isPress; }
    bool isShowInfo() const { return _isShowInfo; }

protected:
    void OnFirstFrame() override;

private:
    engine::Task PressTask();
    void ShowBarBg(size_t entry);

    engine::TaskHandle pressTask_;
    bool _isPress = false;
    bool _isShowInfo = false;
    float _pressTimeCount = 0.f;
};
