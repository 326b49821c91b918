/*
 * Sets up the world the turn battle tests run in and builds the fighters that stand in it. Model
 * describes a fighter as a template, with BarGroup and Number supplying its interface parts, and
 * Fighter instantiates that template, places it and calls SetUpPetsData with the shared layer and
 * camera. The constructor creates that layer and camera first, because set-up hangs the bars on
 * one and takes the other as an argument. BarLabel and Visible read back what a fighter shows.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/PetsEntity.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/standins/Camera.h"
#include "engine/standins/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "support/EngineTest.h"

namespace turnbattletest {

using engine::Vector3;
using Quorvale::PetsEntity;

// Stands outside the fixture because a nested struct's default member initializers cannot be used
// in a default argument such as Values values = {} before the enclosing class is complete.
struct FighterValues {
    bool player = false;
    // Expected numbers in the tests rest on these defaults: 30 health less a hit of 12.5 is 17.5,
    // which is kept as 17.
    float health = 30, maxHealth = 100, power = 10, maxPower = 50;
};

// A battle canvas with its fighters' layer, a main camera looking along +z, and fighter models
// built from a template as the scene's models are: the six anchors, two meshes, a bar group of
// a health and a power slider with labels, a floating number and an aim marker.
class TurnBattleFixture : public qvtest::EngineTest {
protected:
    using Values = FighterValues;

    TurnBattleFixture() {
        LoadEmptyScene();
        engine::Canvas* canvas = engine::UiBuilder::CreateCanvas(world(), "BattleCanvas");
        uiHandler = engine::UiBuilder::CreateStretched(canvas->object(), "UIHandler")->object();
        engine::Object* eye = world().CreateObject("BattleCamera");
        eye->setTag(engine::Camera::kMainCameraTag);
        eye->localPosition = {0.f, 2.f, -10.f};
        camera = eye->AddComponent<engine::Camera>();
    }

    static engine::ObjectTemplate BarGroup() {
        return engine::ObjectTemplate("UI_Health", [](engine::World& w) {
            engine::Object* root = w.CreateObject("UI_Health");
            root->AddComponent<engine::UiRect>();
            // The order counts: tests read bar 0 as health and bar 1 as power.
            for (const char* name : {"HP", "MP"}) {
                engine::Slider* bar = engine::UiBuilder::CreateSlider(root, name, {0.f, 0.f}, {120.f, 16.f});
                engine::UiBuilder::CreateLabel(bar->object(), "Text", "", {0.f, 0.f}, {120.f, 16.f});
            }
            return root;
        });
    }

    static engine::ObjectTemplate Number() {
        return engine::ObjectTemplate("DamageUI", [](engine::World& w) {
            engine::Object* root = w.CreateObject("DamageUI");
            root->AddComponent<engine::UiRect>();
            // The label sits on a child, so a test that holds the label steps up to its parent to
            // reach the number's root.
            engine::UiBuilder::CreateLabel(root, "Text", "", {0.f, 0.f}, {100.f, 40.f});
            return root;
        });
    }

    static engine::ObjectTemplate Model(const std::string& name, Values values) {
        // The name and values are captured by copy, since the builder runs at Instantiate, when
        // the caller's arguments may be gone.
        return engine::ObjectTemplate(name, [name, values](engine::World& w) {
            engine::Object* root = w.CreateObject(name);
            for (const char* anchor :
                 {PetsEntity::kUiAnchor, PetsEntity::kBodyEffectAnchor, PetsEntity::kFloorEffectAnchor,
                  PetsEntity::kDamageAnchor, PetsEntity::kSpawnAnchor, PetsEntity::kAimAnchor})
                w.CreateObject(anchor, root)->localPosition = {0.f, 1.5f, 0.f};
            w.CreateObject("Body", root)->AddComponent<engine::SkinnedMeshRenderer>();
            // One mesh sits a level deeper, under Hips, so a fighter that ends up with two entries
            // in Mats has searched below its direct children.
            w.CreateObject("Tail", w.CreateObject("Hips", root))->AddComponent<engine::SkinnedMeshRenderer>();
            auto* fighter = root->AddComponent<PetsEntity>();
            fighter->IsPlayerEntity = values.player;
            fighter->CurrentHealth = values.health;
            fighter->MaxHealth = values.maxHealth;
            fighter->CurrentPower = values.power;
            fighter->MaxPower = values.maxPower;
            fighter->Attack = 30;
            fighter->Defence = 10;
            fighter->UI_Health = BarGroup();
            fighter->DamageUI = Number();
            fighter->aimObject =
                engine::ObjectTemplate("Aim", [](engine::World& aw) { return aw.CreateObject("Aim"); });
            return root;
        });
    }

    // A fighter cloned from its model at a place, set up with a pet record of that name.
    PetsEntity* Fighter(const std::string& name, Values values = {}, Vector3 at = {}) {
        engine::Object* o = Model(name, values).Instantiate(world());
        o->localPosition = at;
        auto* fighter = o->GetComponent<PetsEntity>();
        auto record = std::make_shared<Quorvale::DataBasePets>();
        record->Name = name;
        fighter->SetUpPetsData(record, uiHandler, camera);
        return fighter;
    }

    static std::string BarLabel(PetsEntity* fighter, size_t bar) {
        // at() throws on a missing bar, so the test fails there instead of reading past the list.
        engine::Slider* slider = fighter->UIBar.at(bar).get();
        return slider->object()->GetComponentInChildren<engine::Label>()->text;
    }

    static std::vector<bool> Visible(PetsEntity* fighter) {
        std::vector<bool> out;
        for (auto& mesh : fighter->Mats) out.push_back(mesh && mesh->visible());
        return out;
    }

    engine::Object* uiHandler = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace turnbattletest
