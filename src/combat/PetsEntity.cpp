/*
 * Runs one turn-battle fighter from setup to death. SetUpPetsData stores the record, UI parent and
 * camera, then Initialized builds the bars; an error there leaves the fighter locked as dead.
 * Action_Attack starts a coroutine that chains the walk, the cast and the walk back, and the cast
 * hands its rolled Result to the target's TakeDamage. EnableTurn decides whether an action starts,
 * and isDead whether a hit still counts. Targets and UI objects are held as Refs and fetched again
 * when needed, since they can disappear during the waits.
 */
#include "combat/PetsEntity.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "combat/PetsInfo.h"
#include "engine/core/DelayedDestroy.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/SkinnedMeshRenderer.h"
#include "engine/tasks/Waits.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

namespace Quorvale {

namespace {

using engine::Vector3;

constexpr float kSpeedMin = 10.f;
constexpr float kSpeedMax = 60.f;
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeStrength = 0.4f;
constexpr int kShakeVibrato = 10;
constexpr float kHitBlinkSeconds = 0.06f;
constexpr int kHitBlinks = 4;
constexpr float kDeathBlinkSeconds = 0.2f;
constexpr int kDeathBlinks = 7;
const engine::Color kCriticalColor{1.f, 0.92f, 0.016f, 1.f};
const engine::Color kHitColor{1.f, 0.f, 0.f, 1.f};

// Adds up the local angles of the ancestors and leaves out the object's own. Face subtracts the
// sum to turn a world facing into local angles.
Vector3 ParentAngles(const engine::Object* o) {
    Vector3 sum;
    for (const engine::Object* p = o->parent(); p != nullptr; p = p->parent()) sum = sum + p->localAngles;
    return sum;
}

// Puts a widget's pivot on a screen point, as setting its world position does on an overlay canvas.
void PlaceOnScreen(engine::Object* widget, engine::Vector2 screen) {
    engine::UiRect::Placement parent = engine::UiRect::ScreenPlacement(widget->parent());
    // A zero parent scale would divide by zero, so it counts as 1. With a parent at x 100 and
    // scale 2, screen x 300 becomes local x 100.
    float sx = parent.scale.x != 0.f ? parent.scale.x : 1.f;
    float sy = parent.scale.y != 0.f ? parent.scale.y : 1.f;
    widget->localPosition.x = (screen.x - parent.position.x) / sx;
    widget->localPosition.y = (screen.y - parent.position.y) / sy;
}

engine::Label* LabelOf(engine::Object* o) {
    return o != nullptr ? o->GetComponentInChildren<engine::Label>() : nullptr;
}

}  // namespace

std::string PetsEntity::ShortestText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range it reports.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string PetsEntity::BarText(float value, float max) {
    float whole = std::trunc(value);
    // NaN, infinite and negative values give 0; casting a non-finite float to an integer would be
    // undefined. A value of 12.9 with a maximum of 100 reads "12/100".
    long long shown = std::isfinite(whole) && whole > 0.f ? static_cast<long long>(whole) : 0;
    return std::to_string(shown) + "/" + ShortestText(max);
}

void PetsEntity::SetUpPetsData(std::shared_ptr<DataBasePets> input, engine::Object* uiTrans,
                               engine::Camera* camera) {
    UIcamera = camera;
    uiHandler = uiTrans;
    canvasDynamic = uiTrans != nullptr && uiTrans->parent() != nullptr
                        ? uiTrans->parent()->GetComponent<engine::Canvas>()
                        : nullptr;
    petsInfos = std::move(input);
    // Both flags are set before Initialized runs, because its catch block flips them; setting them
    // afterwards would undo the lock.
    EnableTurn = true;
    isDead = false;
    if (petsInfos) {
        Skills = petsInfos->Skills;
        PetsName = petsInfos->Name;
    }
    animator = GetComponent<engine::Animator>();
    if (!animator) animator = object()->AddComponent<engine::Animator>();
    Speed = random != nullptr ? random->NextFloat(kSpeedMin, kSpeedMax)
                              : engine::Random::Range(kSpeedMin, kSpeedMax);
    Initialized();
}

// Standard exceptions stop at the catch below, which logs them and locks the fighter: it then
// starts no action and ignores damage.
void PetsEntity::Initialized() {
    try {
        if (!petsInfos) {
            petsInfos = std::make_shared<PetsInfo>();
            Skills = petsInfos->Skills;
            animator = GetComponent<engine::Animator>();
            if (!animator) animator = object()->AddComponent<engine::Animator>();
            EnableTurn = true;
            isDead = false;
            PetsName = petsInfos->Name;
        }
        // Bars are optional. Without a template or a UI parent none are built here, and the later
        // bar code checks for their absence.
        if (UI_Health.valid() && uiHandler) {
            engine::Object* bars = UI_Health.Instantiate(world(), uiHandler.get());
            if (bars == nullptr)
                throw std::runtime_error("the bar group \"" + UI_Health.name() + "\" was not built");
            bars->setName("UI_bar: " + PetsName);
            UI_entity = bars;
            // Cleared so that a repeated setup does not append to the old bars. Child order gives
            // the meaning: the first is health, the second power. A child without a slider still
            // takes up its index.
            UIBar.clear();
            for (engine::Object* child : bars->children())
                UIBar.emplace_back(child->GetComponent<engine::Slider>());
            if (!UIBar.empty()) {
                if (engine::Slider* health = UIBar[0].get()) {
                    health->SetRange(0.f, MaxHealth);
                    health->SetValue(CurrentHealth);
                }
            }
            if (UIBar.size() > 1) {
                if (engine::Slider* power = UIBar[1].get()) {
                    power->SetRange(0.f, MaxPower);
                    power->SetValue(CurrentPower);
                }
            }
        }
        UpdateUIBar();
    } catch (const std::exception& e) {
        EnableTurn = false;
        isDead = true;
        engine::Log::Warning(std::string(kLockedWarning) + " (" + e.what() + ")");
    }
}

void PetsEntity::UpdateUIBar() {
    if (UIBar.empty()) return;
    auto show = [](engine::Slider* bar, float value, float max) {
        if (bar == nullptr) return;
        bar->SetValue(value);
        if (engine::Label* label = LabelOf(bar->object())) label->text = BarText(value, max);
    };
    show(UIBar[0].get(), CurrentHealth, MaxHealth);
    if (UIBar.size() > 1) show(UIBar[1].get(), CurrentPower, MaxPower);
}

void PetsEntity::OnFrame() {
    engine::Object* bars = UI_entity.get();
    // Once the bars are gone there is nothing to place. Otherwise the anchor is projected anew on
    // each call, so the screen-space bars follow the fighter and the camera.
    if (!UI_Health.valid() || bars == nullptr) return;
    engine::Object* anchor = uiContainer.get();
    engine::Camera* camera = UIcamera.get();
    if (anchor == nullptr || camera == nullptr) return;
    Vector3 screen = camera->WorldToScreen(anchor->position());
    PlaceOnScreen(bars, {screen.x, screen.y});
}

// Returns at once; the action itself runs as a task. The workflow takes the command by value, so
// the caller's Result need not outlive this call.
void PetsEntity::Action_Attack(PetsEntity* target, const Result& command) {
    if (isDead) {
        DeadEvent();
    } else if (EnableTurn) {
        StartTask(ActionWorkflow(engine::Ref<PetsEntity>(target), command));
    } else {
        engine::Log::Info(kCannotActLog);
    }
}

void PetsEntity::Face(Vector3 point) {
    const Vector3 direction = point - object()->position();
    // A point at the fighter's own position gives no direction to look along, so the present
    // facing stays.
    if (direction.magnitude() <= 0.f) return;
    object()->localAngles = engine::Camera::LookRotation(direction) - ParentAngles(object());
}

engine::Task PetsEntity::ActionWorkflow(engine::Ref<PetsEntity> target, Result command) {
    PetsEntity* aim = target.get();
    if (aim == nullptr) co_return;
    const Vector3 origin = object()->position();
    const Vector3 targetPoint = aim->object()->position();
    // The stop point lies 0.85 short of the target on the line back to the fighter. From x 0
    // towards a target at x 10 it is x 9.15.
    const Vector3 approach = targetPoint + (origin - targetPoint).normalized() * kApproachGap;

    // An index the actor has no skill for acts with a plain skill: no projectile, no cast time.
    currentSkill = command.Skillindex >= 0 && command.Skillindex < static_cast<int>(Skills.size())
                       ? Skills[static_cast<size_t>(command.Skillindex)]
                       : DataBaseSkill();
    Face(targetPoint);
    // A skill that spawns a projectile is cast from where the fighter stands. For the others the
    // distance is measured to the stop point, not to the target: at 2.8 from the target only 1.95
    // remains, so no walk takes place.
    if (currentSkill.spawnState != SpawnState::NeedSpawn &&
        Vector3::Distance(approach, origin) > kNearDistance)
        co_await MoveTo(approach);
    // The target may have been destroyed during the wait, so it is fetched again before each use.
    if ((aim = target.get()) != nullptr) Face(aim->object()->position());
    co_await Casting(target, command);
    // Runs even when there was no walk up; MoveTo then takes its 0.2 second delay and one 0.5
    // second check before it returns.
    co_await MoveTo(origin);
    if ((aim = target.get()) != nullptr) Face(aim->object()->position());
}

engine::Task PetsEntity::MoveTo(Vector3 point) {
    co_await engine::WaitSeconds(kMoveDelay);
    const Vector3 start = object()->position();
    engine::Tweens::Move(object(), point, kMoveSeconds);
    Status = BaseState::Moving;
    const float length = Vector3::Distance(start, point);
    for (;;) {
        const float remaining = Vector3::Distance(object()->position(), point);
        // The blend is the share of the way still to go, 1 at the start. A move of no length gives
        // 0 instead of dividing by zero.
        if (engine::Animator* a = animator.get())
            a->SetFloat("Blend", length > 0.f ? remaining / length : 0.f);
        // The tween is given 0.35 seconds and the first check comes after 0.5, so an unhindered
        // move ends on the first check. Otherwise the loop goes on polling.
        co_await engine::WaitSeconds(kMoveCheckSeconds);
        if (Vector3::Distance(object()->position(), point) < kNearDistance) {
            if (engine::Animator* a = animator.get()) a->SetFloat("Blend", 0.f);
            Face(point);
            Status = BaseState::Idle;
            co_return;
        }
    }
}

engine::Task PetsEntity::Casting(engine::Ref<PetsEntity> target, Result command) {
    Status = BaseState::Casting;
    if (engine::Animator* a = animator.get()) a->SetTrigger("Atk_T");
    engine::Ref<engine::Object> projectile;
    if (currentSkill.spawnState == SpawnState::NeedSpawn) {
        engine::ObjectTemplate shot =
            projectileLibrary ? projectileLibrary(currentSkill._spawnprojectile) : engine::ObjectTemplate();
        if (shot.valid()) {
            if (engine::Object* clone = shot.Instantiate(world())) {
                engine::Object* from = spawntransform.get();
                clone->localPosition = from != nullptr ? from->position() : object()->position();
                clone->localAngles = {};
                projectile = clone;
                // The shot flies to where the target stands at this moment; it does not follow
                // later movement.
                if (PetsEntity* aim = target.get())
                    engine::Tweens::Move(clone, aim->object()->position(), currentSkill.AnimDurtion);
            }
        } else {
            // A missing projectile does not stop the cast: the wait and the damage below still
            // happen.
            engine::Log::Warning("PetsEntity: no projectile \"" + currentSkill._spawnprojectile + "\" for " +
                                 PetsName);
        }
    }
    // The hit lands after half of AnimDurtion, so a skill with 1.2 deals its damage after 0.6
    // seconds.
    co_await engine::WaitSeconds(currentSkill.AnimDurtion / 2.f);
    if (command.command == Command::Attack) {
        if (PetsEntity* aim = target.get()) aim->TakeDamage(command);
        if (engine::Object* clone = projectile.get()) world().Destroy(clone);
    }
    co_await engine::NextFrame();
}

void PetsEntity::TakeDamage(const Result& command) {
    if (command.basicDamage < 0.f || isDead) return;
    TakeDamage(command.basicDamage, command.CanCritical);
}

void PetsEntity::TakeDamage(float value, bool critical) {
    // A negative value would heal, so it is refused here too, as this overload can be called
    // directly.
    if (value < 0.f || isDead) return;
    // The fraction is dropped after the subtraction: 100 minus 12.5 leaves 87. A remainder of 0.5
    // becomes 0 and counts as death below.
    CurrentHealth = std::trunc(CurrentHealth - value);

    if (DamageUI.valid()) {
        if (engine::Object* number = DamageUI.Instantiate(world(), uiHandler.get())) {
            engine::Object* anchor = damageContainer.get();
            engine::Camera* camera = UIcamera.get();
            if (anchor != nullptr && camera != nullptr) {
                Vector3 screen = camera->WorldToScreen(anchor->position());
                PlaceOnScreen(number, {screen.x, screen.y});
            }
            // The rise starts from the y set just above, so the number must be placed first. It
            // ends after 0.5 seconds, and the number goes 0.3 seconds later.
            engine::Tweens::LocalMoveY(number, number->localPosition.y + kNumberRise, kNumberRiseSeconds);
            engine::DelayedDestroy::After(number, kNumberSeconds);
            if (engine::Label* label = LabelOf(number)) {
                label->text = ShortestText(value);
                label->color = critical ? kCriticalColor : kHitColor;
            }
        }
    }

    if (engine::Animator* a = animator.get()) a->SetTrigger("Stiff_T");
    if (critical) {
        if (engine::Camera* main = engine::Camera::main(world()))
            engine::Tweens::ShakeRotation(main->object(), kShakeSeconds,
                                          {kShakeStrength, kShakeStrength, kShakeStrength}, kShakeVibrato);
    }
    if (!isDead) StartTask(DamageProcess(kHitBlinkSeconds, kHitBlinks));
    if (CurrentHealth <= 0.f) DeadEvent();
    // Comes last, so that a killing blow shows on the bars as well.
    UpdateUIBar();
}

void PetsEntity::EditCurrentPower(float value) {
    CurrentPower += value;
    UpdateUIBar();
}

void PetsEntity::EditCurrentHealth(float /*value*/) { UpdateUIBar(); }

// Dead() runs on each call, the rest only on the first, because isDead then blocks it.
// Action_Attack relies on this when a dead fighter is told to act. Fighters of the other side
// blink and are removed, bars after 2 seconds and body after 7; the player's own stay.
void PetsEntity::DeadEvent() {
    Dead();
    if (isDead) return;
    if (engine::Animator* a = animator.get()) {
        a->SetTrigger("Dying_T");
        a->SetBool("Dying_B", true);
    }
    EnableTurn = false;
    isDead = true;
    if (!IsPlayerEntity) {
        StartTask(DamageProcess(kDeathBlinkSeconds, kDeathBlinks));
        engine::DelayedDestroy::After(UI_entity.get(), kEnemyBarSeconds);
        engine::DelayedDestroy::After(object(), kEnemySeconds);
    }
}

// Flips each renderer's visibility count times. An even count, such as the 4 of a hit, restores
// the start state; the 7 flips at death leave a visible mesh hidden after 1.4 seconds.
engine::Task PetsEntity::DamageProcess(float seconds, int count) {
    for (int i = 0; i < count; ++i) {
        co_await engine::WaitSeconds(seconds);
        for (const auto& mesh : Mats) {
            if (engine::SkinnedMeshRenderer* m = mesh.get()) m->SetEnabled(!m->enabled());
        }
    }
}

}  // namespace Quorvale
