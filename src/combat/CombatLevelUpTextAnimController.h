#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class CanvasGroup;
class Label;
}  // namespace engine

namespace Quorvale::Battle {

// The level-up page's rolling level number: it counts up one step per cycle of its animation
// (whose clip calls SetLevelImageText) until it shows the target.
class CombatLevelUpTextAnimController : public engine::Component {
public:
    static constexpr const char* kPlay = "Play";

    engine::Ref<engine::Label> LevelImageText;
    engine::Ref<engine::CanvasGroup> textCg;
    std::function<void(engine::CanvasGroup*)> levelUp;
    engine::Ref<engine::Animator> LevelImageTextAnim;

    // The component of the current scene; none once it is gone.
    static CombatLevelUpTextAnimController* Instance();

    void SetInitialLevel(int _sort);
    void PlayTargetLevel(int _target);
    // One step of the roll.
    void SetLevelImageText();
    int shown() const;

protected:
    void OnCreate() override;

private:
    engine::Task PlayTargetLevelIEnum(int _target);
    engine::TaskHandle roll_;
};

}  // namespace Quorvale::Battle
