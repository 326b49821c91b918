/*
 * Rolls a level number upwards, with the label's text as the counter. shown() parses that text,
 * SetLevelImageText writes it back one higher, and the task from PlayTargetLevel keeps the
 * animator playing until the text reaches the target. SetInitialLevel sets where the roll starts,
 * so it has to come before PlayTargetLevel.
 */
#include "combat/CombatLevelUpTextAnimController.h"

#include <charconv>
#include <string>

#include "engine/standins/Animator.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

namespace Quorvale::Battle {
namespace {

engine::Ref<CombatLevelUpTextAnimController>& Current() {
    static engine::Ref<CombatLevelUpTextAnimController> current;
    return current;
}

}  // namespace

CombatLevelUpTextAnimController* CombatLevelUpTextAnimController::Instance() { return Current().get(); }

void CombatLevelUpTextAnimController::OnCreate() {
    Current() = engine::Ref<CombatLevelUpTextAnimController>(this);
}

int CombatLevelUpTextAnimController::shown() const {
    engine::Label* label = LevelImageText.get();
    if (label == nullptr) return 0;
    int value = 0;
    const std::string& t = label->text;
    // Text that does not start with a number leaves value at 0, so the next step would show 1.
    std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
}

void CombatLevelUpTextAnimController::SetInitialLevel(int _sort) {
    if (engine::Label* label = LevelImageText.get()) label->text = std::to_string(_sort);
}

void CombatLevelUpTextAnimController::PlayTargetLevel(int _target) {
    // Ends a roll still under way, so that two tasks do not wait on the same label with different
    // targets.
    StopTask(roll_);
    roll_ = StartTask(PlayTargetLevelIEnum(_target));
}

void CombatLevelUpTextAnimController::SetLevelImageText() {
    if (engine::Label* label = LevelImageText.get()) label->text = std::to_string(shown() + 1);
    if (levelUp) levelUp(textCg.get());
}

engine::Task CombatLevelUpTextAnimController::PlayTargetLevelIEnum(int _target) {
    if (shown() == _target) co_return;
    // The roll only counts up: a lower target is shown as it is.
    if (shown() > _target) {
        SetInitialLevel(_target);
        co_return;
    }
    engine::Animator* anim = LevelImageTextAnim.get();
    // Without an animator no clip would step the number, so the target is shown at once instead of
    // waiting.
    if (anim == nullptr) {
        SetInitialLevel(_target);
        co_return;
    }
    anim->SetBool(kPlay, true);
    co_await engine::WaitUntil([this, _target] { return shown() >= _target; });
    // Looked up again, since the animator may be gone after the wait.
    if (engine::Animator* a = LevelImageTextAnim.get()) a->SetBool(kPlay, false);
}

}  // namespace Quorvale::Battle
