#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/BaseEntity.h"
#include "combat/Result.h"
#include "data/tables/DataBasePets.h"
#include "data/tables/DataBaseSkill.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class Camera;
class Canvas;
class Random;
class Slider;
}  // namespace engine

namespace Quorvale {

// What a turn-battle fighter is doing. Dead is never set: death is isDead.
enum class BaseState : int32_t { Idle = 0, Moving = 1, Casting = 2, Dead = 4 };

// A turn-battle fighter: its values, its health and power bars, one action at a time (walk up,
// cast, walk back), damage with a floating number, and death. The combat values, the side and
// the bar, number and marker templates come with the model.
class PetsEntity : public BaseEntity {
public:
    static constexpr const char* kLockedWarning = "初始化時遇到了問題，於是鎖住行動";
    static constexpr const char* kCannotActLog = "Pet 無法行動";
    static constexpr float kApproachGap = 0.85f;
    // Closer than this the fighter attacks from where it stands, and a move counts as arrived.
    static constexpr float kNearDistance = 2.f;
    static constexpr float kMoveDelay = 0.2f;
    static constexpr float kMoveSeconds = 0.35f;
    static constexpr float kMoveCheckSeconds = 0.5f;
    static constexpr float kNumberRise = 40.f;
    static constexpr float kNumberRiseSeconds = 0.5f;
    static constexpr float kNumberSeconds = 0.8f;
    static constexpr float kEnemyBarSeconds = 2.f;
    static constexpr float kEnemySeconds = 7.f;

    std::shared_ptr<DataBasePets> petsInfos;
    BaseState Status = BaseState::Idle;
    engine::Ref<engine::Animator> animator;
    DataBaseSkill currentSkill;
    bool IsPlayerEntity = false;
    bool EnableTurn = true;
    bool isDead = false;
    float MaxHealth = 0, CurrentHealth = 0, MaxPower = 0, CurrentPower = 0, Attack = 0, Speed = 0,
          recPowerper = 0, Defence = 0, CriticalRate = 0, CriticalDefenceRate = 0, BattleValue = 0;
    std::vector<DataBaseSkill> Skills;
    std::vector<DataBaseSkill> Buffs;
    std::string PetsName;
    engine::ObjectTemplate UI_Health;
    engine::Ref<engine::Object> UI_entity;
    std::vector<engine::Ref<engine::Slider>> UIBar;
    engine::ObjectTemplate DamageUI;
    engine::Ref<engine::Camera> UIcamera;
    engine::Ref<engine::Canvas> canvasDynamic;
    // Projectile templates by the skills' names for them (set up with the scene).
    std::function<engine::ObjectTemplate(const std::string&)> projectileLibrary;
    // The source of the rolled speed; none: the engine's shared one.
    engine::Random* random = nullptr;

    void SetUpPetsData(std::shared_ptr<DataBasePets> input, engine::Object* uiTrans, engine::Camera* camera);
    void Action_Attack(PetsEntity* target, const Result& command);
    void TakeDamage(const Result& command);
    void TakeDamage(float value, bool critical);
    void EditCurrentPower(float value);
    void EditCurrentHealth(float value);
    const DataBaseSkill& GetCurrentSkill() const { return currentSkill; }
    void UpdateBattleValue() {}

    // The text a bar's label shows: the whole part of the value (0 when negative), "/", the
    // maximum in its shortest form.
    static std::string BarText(float value, float max);
    // Shortest decimal form that reads back as the same float ("12.5", "100").
    static std::string ShortestText(float value);

protected:
    void OnFrame() override;

private:
    void Initialized();
    void UpdateUIBar();
    void DeadEvent();
    void Face(engine::Vector3 point);
    engine::Task ActionWorkflow(engine::Ref<PetsEntity> target, Result command);
    engine::Task MoveTo(engine::Vector3 point);
    engine::Task Casting(engine::Ref<PetsEntity> target, Result command);
    engine::Task DamageProcess(float seconds, int count);
};

}  // namespace Quorvale
