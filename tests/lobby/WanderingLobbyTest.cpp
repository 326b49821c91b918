#include <gtest/gtest.h>

#include <string>

#include "LobbyFixture.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Collider.h"
#include "engine/standins/NavigationAgent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "lobby/ModelDisplayManager.h"
#include "lobby/WanderingSystem.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using lobbytest::LobbyTest;

// The lobby as the game enters it: the role's look from the tables walks with its name tag, the
// pet reply puts the owned pets at the pet points, and a tap on one opens the hub's display.
TEST_F(LobbyTest, TheRoleWandersThePetsStandAndATapOpensTheDisplay) {
    role->Name = "Ann";
    EnterLobby();
    ASSERT_TRUE(StepUntilSettled());
    stepFrames(2);
    auto* ws = world().FindFirstComponent<WanderingSystem>();
    ASSERT_NE(ws, nullptr);
    engine::Object* figure = ws->m_player.get();
    ASSERT_NE(figure, nullptr) << "slot 0 holds the look of the role";
    EXPECT_EQ(figure->name(), "model_eb(Clone)");
    EXPECT_EQ(ws->transformText->text, "Ann");
    Vector3 from = figure->position();
    stepSeconds(1);
    EXPECT_GT(Vector3::Distance(figure->position(), from), 1.f) << "it walks";

    // Two owned pets of the same kind: both stand, each with its view model.
    ASSERT_EQ(ws->PetViewModel.size(), ws->PetModelName.size());
    ASSERT_GE(ws->PetViewModel.size(), 1u);
    engine::Object* pet = ws->petPointList[0]->GetChild(0);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->name(), "model_puffball(Clone)");

    WatchUIManager* h = hub();
    ModelDisplayManager* display = h->_modelDisplayManager.get();
    ASSERT_TRUE(display->initialized());
    EXPECT_EQ(display->_ModelDisplay_CG, h->ModelDisplay_CG);
    EXPECT_EQ(display->_ExitMD_Btn, h->ExitMD_Btn);
    engine::Camera* camera = engine::Camera::main(world());
    Vector3 at = camera->WorldToScreen(pet->GetComponent<engine::Collider>()->worldCenter());
    input().InjectPointerDown({at.x, at.y});
    stepFrames(6);
    input().InjectPointerUp({at.x, at.y});
    stepFrames(1);
    EXPECT_EQ(h->ModelDisplay_CG->alpha(), 1.f);
    int shown = 0;
    for (auto& v : ws->PetViewModel) shown += v->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>(ws->PetViewModel.size())) << "every copy of that model";
}

}  // namespace
