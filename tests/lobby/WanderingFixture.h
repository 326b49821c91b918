#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/NavigationAgent.h"
#include "engine/ui/Canvas.h"
#include "lobby/WanderingSystem.h"
#include "scenes/WanderingContent.h"
#include "support/UiTest.h"

namespace wandertest {

// A role named "Ann" whose slot 0 holds a look, a lobby camera, a canvas and the wandering
// content built on them, with a seeded random source. Start() runs the first frame.
class WanderingTest : public qvtest::UiTest {
protected:
    static constexpr const char* kLook = "look/model_ab";

    WanderingTest() {
        Quorvale::Infoinspector::Reset();
        player_ = std::make_shared<Quorvale::DataBasePlayer>();
        player_->Name = "Ann";
        player_->RoleID = 3;
        auto look = std::make_shared<Quorvale::DataBasePets>();
        look->Name = "Look";
        look->ModelReference = kLook;
        // Without the tables the store puts no look into slot 0; the test puts its own there.
        Quorvale::Infoinspector::SetCurrentPlayer(player_);
        player_->PetsbackPack.at(0) = look;
    }
    ~WanderingTest() override { Quorvale::Infoinspector::Reset(); }

    // Owned pets, each with its own model "pet/model_<n>".
    void OwnPets(int count) {
        auto list = std::make_shared<Quorvale::DataBasePlayer::PetList>();
        for (int i = 0; i < count; ++i) {
            auto pet = std::make_shared<Quorvale::DataBaseNewPets>();
            pet->UUID = 100 + i;
            pet->ModelObject = "pet/model_" + std::to_string(i);
            list->push_back(pet);
        }
        player_->NewPetsBackPack = list;
    }

    void Build(uint64_t seed = 7) {
        engine::Object* cameraObject = world().CreateObject("Main Camera");
        cameraObject->setTag(engine::Camera::kMainCameraTag);
        cameraObject->localPosition = {0.f, 12.f, -30.f};
        cameraObject->localAngles = {20.f, 0.f, 0.f};
        camera_ = cameraObject->AddComponent<engine::Camera>();
        canvas_ = MakeCanvas("Canvas");
        built_ = WanderingContent::Build(nullptr, canvas_->object(), camera_);
        random_.Seed(seed);
        built_.wanderingSystem->random = &random_;
    }

    void Start(uint64_t seed = 7) {
        Build(seed);
        stepFrames(1);
    }

    // Frees what Build made, for a fresh build in the same test.
    void Clear() {
        std::vector<engine::Object*> made{camera_->object(), canvas_->object(), ws().object(),
                                          ws().QZV3DTouch_Trans, world().Find("ModelCamera")};
        for (engine::Object* o : made)
            if (o != nullptr) world().DestroyImmediate(o);
        camera_ = nullptr;
        canvas_ = nullptr;
        built_ = {};
    }

    WanderingSystem& ws() { return *built_.wanderingSystem; }
    engine::Object* figure() { return ws().m_player.get(); }
    engine::NavigationAgent* agent() { return figure()->GetComponent<engine::NavigationAgent>(); }
    float blend() { return figure()->GetComponent<engine::Animator>()->GetFloat("Blend"); }
    engine::Object* petPoint(int i) { return ws().object()->GetChild(2 + i); }

    std::shared_ptr<Quorvale::DataBasePlayer> player_;
    engine::Camera* camera_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    WanderingContent::Built built_;
    engine::Random random_;
};

}  // namespace wandertest
