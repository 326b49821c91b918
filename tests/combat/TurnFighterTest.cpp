/*
 * Follows a PetsEntity through set-up, hits, aiming, its turn action and death. A hit changes
 * health, bar and number at once, while blinks, shakes, walks and removals run on over later
 * frames, so the tests step time and look just before and just after the moment that matters.
 * Objects that should disappear are held through engine::Ref, which turns false once its object is
 * destroyed; a raw pointer would dangle. The fighters of a test share one interface layer, which
 * Numbers searches for floating numbers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TurnBattleFixture.h"
#include "combat/PetsInfo.h"
#include "combat/Result.h"
#include "engine/standins/Animator.h"

namespace turnbattletest {
namespace {

using Quorvale::BaseState;
using Quorvale::Command;
using Quorvale::Result;

class TurnFighter : public TurnBattleFixture {
protected:
    // The floating numbers on the fighters' layer, newest last.
    std::vector<engine::Label*> Numbers() const {
        std::vector<engine::Label*> out;
        for (engine::Object* child : uiHandler->children()) {
            // rfind with start 0 is a starts-with test, so names with something after DamageUI
            // match too; destroyed numbers still in the child list are passed over.
            if (child->name().rfind("DamageUI", 0) == 0 && !child->isDestroyed())
                out.push_back(child->GetComponentInChildren<engine::Label>());
        }
        return out;
    }
};

TEST_F(TurnFighter, SetUpClonesTheBarGroupAndFillsItsBars) {
    // Power starts above its maximum here: the label drops the fraction of the current value but
    // keeps the maximum's, so 12.75 of 12.5 reads 12/12.5.
    PetsEntity* fighter =
        Fighter("Lumo", {.health = 30, .maxHealth = 100, .power = 12.75f, .maxPower = 12.5f});
    ASSERT_TRUE(fighter->UI_entity);
    EXPECT_EQ(fighter->UI_entity->name(), "UI_bar: Lumo");
    EXPECT_EQ(fighter->UI_entity->parent(), uiHandler);
    ASSERT_EQ(fighter->UIBar.size(), 2u);
    EXPECT_FLOAT_EQ(fighter->UIBar[0]->maxValue(), 100.f);
    EXPECT_FLOAT_EQ(fighter->UIBar[0]->value(), 30.f);
    EXPECT_EQ(BarLabel(fighter, 0), "30/100");
    EXPECT_EQ(BarLabel(fighter, 1), "12/12.5");
    EXPECT_TRUE(fighter->EnableTurn);
    EXPECT_FALSE(fighter->isDead);
    EXPECT_GE(fighter->Speed, 10.f);
    EXPECT_LE(fighter->Speed, 60.f);
    EXPECT_EQ(fighter->Mats.size(), 2u);
    EXPECT_EQ(fighter->uiContainer->name(), PetsEntity::kUiAnchor);
    EXPECT_EQ(fighter->aimContainer->name(), PetsEntity::kAimAnchor);

    // Power below zero reads as 0 on the bar.
    fighter->EditCurrentPower(-15.75f);
    // The field itself is not held at zero: 12.75 - 15.75 stays -3.
    EXPECT_FLOAT_EQ(fighter->CurrentPower, -3.f);
    EXPECT_EQ(BarLabel(fighter, 1), "0/12.5");
}

TEST_F(TurnFighter, AFighterWithoutARecordGetsAnEmptyOne) {
    engine::Object* o = Model("Stray", {}).Instantiate(world());
    auto* fighter = o->GetComponent<PetsEntity>();
    fighter->SetUpPetsData(nullptr, uiHandler, camera);
    ASSERT_NE(fighter->petsInfos, nullptr);
    EXPECT_NE(dynamic_cast<Quorvale::PetsInfo*>(fighter->petsInfos.get()), nullptr);
    EXPECT_TRUE(fighter->Skills.empty());
    EXPECT_TRUE(fighter->EnableTurn);
    EXPECT_TRUE(fighter->animator);
    EXPECT_EQ(fighter->UI_entity->name(), "UI_bar: ");
}

TEST_F(TurnFighter, AFailingSetUpLocksTheFighter) {
    engine::Object* o = Model("Broken", {}).Instantiate(world());
    auto* fighter = o->GetComponent<PetsEntity>();
    // The bar template throws while set-up runs, and the exception must not come out of
    // SetUpPetsData; the fighter is locked and a warning logged instead.
    fighter->UI_Health = engine::ObjectTemplate(
        "UI_Health", [](engine::World&) -> engine::Object* { throw std::runtime_error("no bar art"); });
    fighter->SetUpPetsData(std::make_shared<Quorvale::DataBasePets>(), uiHandler, camera);
    EXPECT_FALSE(fighter->EnableTurn);
    EXPECT_TRUE(fighter->isDead);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, PetsEntity::kLockedWarning));

    // Locked counts as dead: it takes no hit, and its turn only runs the (finished) death step.
    fighter->TakeDamage(5.f, false);
    EXPECT_FLOAT_EQ(fighter->CurrentHealth, 30.f);
    PetsEntity* other = Fighter("Other");
    // The locked fighter's turn must play no dying animation and not reach its target, so two
    // seconds later Other still has its 30 health.
    fighter->Action_Attack(other, Result());
    stepSeconds(2.0);
    EXPECT_EQ(fighter->animator->TriggerCount("Dying_T"), 0);
    EXPECT_FLOAT_EQ(other->CurrentHealth, 30.f);

    // A living fighter without its turn only says so.
    other->EnableTurn = false;
    other->Action_Attack(fighter, Result());
    EXPECT_TRUE(log().Contains(PetsEntity::kCannotActLog));
    EXPECT_EQ(other->Status, Quorvale::BaseState::Idle);
    EXPECT_EQ(other->animator->TriggerCount("Atk_T"), 0);
}

TEST_F(TurnFighter, AHitLeavesTheWholePartAndShowsItsNumber) {
    struct Case {
        bool critical;
        engine::Color color;
    };
    for (const Case& c : {Case{false, {1.f, 0.f, 0.f, 1.f}}, Case{true, {1.f, 0.92f, 0.016f, 1.f}}}) {
        SCOPED_TRACE(c.critical);
        PetsEntity* fighter = Fighter(c.critical ? "Crit" : "Plain");
        // 30 - 12.5 is 17.5 and health keeps 17, while the floating number shows the full 12.5.
        fighter->TakeDamage(12.5f, c.critical);
        EXPECT_FLOAT_EQ(fighter->CurrentHealth, 17.f);
        EXPECT_EQ(BarLabel(fighter, 0), "17/100");
        ASSERT_FALSE(Numbers().empty());
        // The number of the first round is still on the layer in the second, as it lives longer
        // than the frames stepped here, so the newest one is taken.
        engine::Label* number = Numbers().back();
        EXPECT_EQ(number->text, "12.5");
        EXPECT_EQ(number->color, c.color);
        EXPECT_EQ(fighter->animator->TriggerCount("Stiff_T"), 1);
        EXPECT_FALSE(fighter->isDead);
        // Only a critical hit shakes the camera's turn, and the shake settles back.
        stepFrames(3);
        EXPECT_EQ(camera->object()->localAngles.magnitude() > 0.f, c.critical);
        stepSeconds(0.3);
        EXPECT_NEAR(camera->object()->localAngles.magnitude(), 0.f, 1e-5f);
    }
}

TEST_F(TurnFighter, TheNumberRisesOverItsAnchorAndGoesAfterEightTenths) {
    PetsEntity* fighter = Fighter("Lumo");
    fighter->TakeDamage(3.f, false);
    engine::Object* number = Numbers().back()->object()->parent();
    Vector3 screen = camera->WorldToScreen(fighter->damageContainer->position());
    engine::Vector2 start = engine::UiRect::ScreenPlacement(number).position;
    EXPECT_NEAR(start.x, screen.x, 1e-3f);
    EXPECT_NEAR(start.y, screen.y, 1e-3f);
    // At 0.6 seconds the number is 40 above its start and still there; 0.3 seconds later, at 0.9,
    // it has passed its 0.8 and is gone.
    stepSeconds(0.6);
    EXPECT_NEAR(engine::UiRect::ScreenPlacement(number).position.y, screen.y + 40.f, 1e-3f);
    engine::Ref<engine::Object> ref(number);
    stepSeconds(0.3);
    EXPECT_FALSE(ref);
}

TEST_F(TurnFighter, NegativeHitsAndHitsOnTheDeadAreIgnored) {
    PetsEntity* fighter = Fighter("Lumo");
    // TakeDamage has two forms, one taking a Result and one a plain amount; both must turn a
    // negative hit away without a number.
    Result heal;
    heal.basicDamage = -4.f;
    fighter->TakeDamage(heal);
    fighter->TakeDamage(-4.f, false);
    EXPECT_FLOAT_EQ(fighter->CurrentHealth, 30.f);
    EXPECT_TRUE(Numbers().empty());

    // A hit of exactly the remaining health kills: 0 counts as dead.
    fighter->TakeDamage(30.f, false);
    EXPECT_TRUE(fighter->isDead);
    EXPECT_FLOAT_EQ(fighter->CurrentHealth, 0.f);
    // The late hit adds neither a number nor a second Dying_T, so both counts stay at 1.
    fighter->TakeDamage(5.f, true);
    EXPECT_FLOAT_EQ(fighter->CurrentHealth, 0.f);
    EXPECT_EQ(Numbers().size(), 1u);
    EXPECT_EQ(fighter->animator->TriggerCount("Dying_T"), 1);
}

TEST_F(TurnFighter, AHitBlinksTheMeshesFourTimesAndEndsVisible) {
    PetsEntity* fighter = Fighter("Lumo");
    fighter->TakeDamage(1.f, false);
    std::vector<std::vector<bool>> seen;
    // Sampled every two frames: the meshes go off, on, off, on, and the fifth sample shows that
    // they stay on afterwards.
    for (int i = 0; i < 5; ++i) {
        stepFrames(2);
        seen.push_back(Visible(fighter));
    }
    const std::vector<bool> on{true, true}, off{false, false};
    EXPECT_EQ(seen, (std::vector<std::vector<bool>>{off, on, off, on, on}));
}

TEST_F(TurnFighter, AKillRemovesAnEnemyAfterSevenSecondsAndKeepsAPlayerFighter) {
    PetsEntity* enemy = Fighter("Enemy", {.player = false});
    PetsEntity* ally = Fighter("Ally", {.player = true});
    engine::Ref<engine::Object> enemyObject(enemy->object()), enemyBars(enemy->UI_entity.get());
    engine::Ref<engine::Object> allyObject(ally->object()), allyBars(ally->UI_entity.get());
    enemy->SetAiming(true);
    engine::Ref<engine::Object> marker = enemy->aimObject_Entity;
    ASSERT_TRUE(marker);

    // More than the remaining health: the field goes to 30 - 45 = -15, but the label stops at 0.
    enemy->TakeDamage(45.f, false);
    ally->TakeDamage(30.f, false);
    for (PetsEntity* f : {enemy, ally}) {
        EXPECT_TRUE(f->isDead);
        EXPECT_FALSE(f->EnableTurn);
        EXPECT_EQ(f->animator->TriggerCount("Dying_T"), 1);
        EXPECT_TRUE(f->animator->GetBool("Dying_B"));
    }
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, -15.f);
    EXPECT_EQ(BarLabel(enemy, 0), "0/100");
    EXPECT_FALSE(marker);

    // The enemy's checks fall at 1.9, 2.1, 6.9 and 7.1 seconds after the kill, so the bars must go
    // at about 2 and the fighter at about 7. The ally is looked at after 10.1 and must still have
    // both.
    stepSeconds(1.9);
    EXPECT_TRUE(enemyBars);
    stepSeconds(0.2);
    EXPECT_FALSE(enemyBars);
    EXPECT_TRUE(enemyObject);
    stepSeconds(4.8);
    EXPECT_TRUE(enemyObject);
    stepSeconds(0.2);
    EXPECT_FALSE(enemyObject);
    stepSeconds(3.0);
    EXPECT_TRUE(allyObject);
    EXPECT_TRUE(allyBars);
    // The hit's four blinks leave the ally's meshes as they were.
    EXPECT_EQ(Visible(ally), (std::vector<bool>{true, true}));
}

TEST_F(TurnFighter, TheAimMarkerIsMadeOnceAndShownOrHidden) {
    PetsEntity* enemy = Fighter("Enemy");
    enemy->SetAiming(false);
    EXPECT_FALSE(enemy->aimObject_Entity);
    enemy->SetAiming(true);
    engine::Object* marker = enemy->aimObject_Entity.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->parent(), enemy->aimContainer.get());
    enemy->SetAiming(false);
    // Hidden, not destroyed, so the next SetAiming(true) can show the same object.
    EXPECT_FALSE(marker->activeSelf());
    enemy->SetAiming(true);
    EXPECT_EQ(enemy->aimObject_Entity.get(), marker);
    EXPECT_TRUE(marker->activeSelf());
    enemy->Dead();
    EXPECT_FALSE(enemy->aimObject_Entity);
    stepFrames(1);
    EXPECT_EQ(enemy->aimContainer->childCount(), 0);
}

TEST_F(TurnFighter, TheBarsFollowTheirAnchorOnScreen) {
    PetsEntity* fighter = Fighter("Lumo", {}, {1.f, 0.f, 4.f});
    for (Vector3 at : {Vector3{1.f, 0.f, 4.f}, Vector3{-2.f, 0.5f, 6.f}}) {
        // Moved after set-up, so the bars match the anchor only if their place is worked out again
        // as frames run.
        fighter->object()->localPosition = at;
        stepFrames(1);
        Vector3 screen = camera->WorldToScreen(fighter->uiContainer->position());
        engine::Vector2 bars = engine::UiRect::ScreenPlacement(fighter->UI_entity.get()).position;
        EXPECT_NEAR(bars.x, screen.x, 1e-3f);
        EXPECT_NEAR(bars.y, screen.y, 1e-3f);
    }
}

// The action: walk up unless close, cast, hit at half the cast time, walk back, end Idle.
TEST_F(TurnFighter, AnActionWalksUpCastsAndWalksBack) {
    struct Case {
        const char* name;
        float targetZ;
        bool walksUp;
    };
    for (const Case& c : {Case{"near", 2.5f, false}, Case{"far", 6.f, true}}) {
        SCOPED_TRACE(c.name);
        PetsEntity* actor = Fighter(std::string("Actor-") + c.name, {.player = true}, {0.f, 0.f, 0.f});
        // The far target stands off to the side, so the turn towards it shows.
        const Vector3 at =
            c.walksUp ? Vector3{c.targetZ * 0.6f, 0.f, c.targetZ * 0.8f} : Vector3{0.f, 0.f, c.targetZ};
        PetsEntity* target = Fighter(std::string("Target-") + c.name, {}, at);
        Quorvale::DataBaseSkill skill;
        skill.AnimDurtion = 1.f;
        actor->Skills = {skill};
        Result command;
        command.basicDamage = 12.5f;
        command.command = Command::Attack;

        actor->Action_Attack(target, command);
        float nearest = 100.f;
        bool moved = false, cast = false, hitDuringCast = false;
        // The actor is Idle before it begins too, so Idle ends the loop only once a cast was seen;
        // 150 frames stop an action that never finishes.
        for (int frame = 0; frame < 150 && !(cast && actor->Status == BaseState::Idle); ++frame) {
            stepFrames(1);
            nearest = std::min(nearest,
                               Vector3::Distance(actor->object()->position(), target->object()->position()));
            moved = moved || actor->Status == BaseState::Moving;
            if (actor->Status == BaseState::Casting) {
                cast = true;
                // Health is read while the actor is still Casting, which proves the hit falls
                // inside the cast and not after it.
                hitDuringCast = hitDuringCast || target->CurrentHealth < 30.f;
            }
        }
        EXPECT_TRUE(cast);
        EXPECT_TRUE(hitDuringCast);
        EXPECT_TRUE(moved);  // the walk back runs even from where it stood
        EXPECT_EQ(actor->Status, BaseState::Idle);
        EXPECT_FLOAT_EQ(target->CurrentHealth, 17.f);
        EXPECT_EQ(actor->animator->TriggerCount("Atk_T"), 1);
        // The nearest distance tells the two cases apart: a walk stops at the approach gap, while
        // the near actor never gets closer than its 2.5.
        if (c.walksUp)
            EXPECT_NEAR(nearest, PetsEntity::kApproachGap, 1e-3f);
        else
            EXPECT_NEAR(nearest, c.targetZ, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(actor->object()->position(), {}), 0.f, 1e-4f);
        EXPECT_FLOAT_EQ(actor->animator->GetFloat("Blend"), 0.f);
        // Turns the forward axis by the actor's angles; a dot product of 1 with the unit vector to
        // the target means that it still faces the target after walking back.
        const Vector3 facing = engine::Camera::Rotate(actor->object()->localAngles, {0.f, 0.f, 1.f});
        EXPECT_NEAR(Vector3::Dot(facing, at.normalized()), 1.f, 1e-4f);
    }
}

TEST_F(TurnFighter, AProjectileSkillCastsFromWhereItStands) {
    PetsEntity* actor = Fighter("Archer", {.player = true}, {0.f, 0.f, 0.f});
    // Eight away is farther than the far target that made an actor walk up, so staying put comes
    // from the skill.
    PetsEntity* target = Fighter("Target", {}, {0.f, 0.f, 8.f});
    Quorvale::DataBaseSkill skill;
    skill.AnimDurtion = 1.f;
    skill.spawnState = Quorvale::SpawnState::NeedSpawn;
    skill._spawnprojectile = "fx/arrow";
    actor->Skills = {skill};
    engine::Ref<engine::Object> arrow;
    // Skills name their projectile, and the library turns the name into a template; another name
    // gets an empty one.
    actor->projectileLibrary = [&](const std::string& name) {
        if (name != "fx/arrow") return engine::ObjectTemplate();
        return engine::ObjectTemplate("Arrow", [&arrow](engine::World& w) {
            engine::Object* o = w.CreateObject("Arrow");
            arrow = o;
            return o;
        });
    };
    Result command;
    command.basicDamage = 2.f;
    actor->Action_Attack(target, command);
    // Each wait is one stage in order: arrow made, target hit, actor Idle again. The arrow must be
    // gone by the time health has dropped.
    ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(arrow); }));
    EXPECT_NEAR(arrow->position().y, 1.5f, 1e-4f);  // from the spawn anchor
    ASSERT_TRUE(stepUntil([&] { return target->CurrentHealth < 30.f; }));
    EXPECT_FALSE(arrow);  // destroyed with the hit
    ASSERT_TRUE(stepUntil([&] { return actor->Status == BaseState::Idle; }));
    EXPECT_NEAR(actor->object()->position().z, 0.f, 1e-4f);
}

}  // namespace
}  // namespace turnbattletest
