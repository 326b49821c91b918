/*
 * Checks that a tap on a pet in the scene opens a page with that pet's view model alone, and that
 * the exit button puts everything back. The fixture fills in the display's host, wandering system,
 * page and button by hand, but leaves Initialize to each test, since taps must do nothing before
 * it. Taps are injected at the screen position of a pet's collider and then stepped through
 * frames, because the page appears a short delay after the press. The pet at point i belongs to
 * PetViewModel[i], which is how the tests know the right model came up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WanderingFixture.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "lobby/ModelDisplayManager.h"
#include "shell/widgets/QZVTouchManager.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Has no behaviour of its own: it only gives the display a host component whose object a test can
// destroy.
struct Hub : engine::Component {};

// Three pets at the pet points and no figure (slot 0 unnamed), so nothing walks in front of them;
// the display built as the hub builds it and started.
class ModelDisplayTest : public wandertest::WanderingTest {
protected:
    ModelDisplayTest() {
        player_->PetsbackPack[0]->Name.clear();
        OwnPets(3);
        Build(17);
        SpawnLowestLimit(3);
        stepFrames(1);
        ws().SetPetModelLocation();
        hub_ = world().CreateObject("Hub")->AddComponent<Hub>();
        display_ = std::make_unique<ModelDisplayManager>();
        display_->mono = hub_;
        display_->_wanderingSystem = &ws();
        display_->_ModelDisplay_CG = built_.ModelDisplay_CG;
        display_->_ExitMD_Btn = built_.ExitMD_Btn;
    }
    // The display points to objects the base fixture owns, so it is dropped while they still
    // exist.
    ~ModelDisplayTest() override { display_.reset(); }

    void SpawnLowestLimit(int n) { ws().SpawnLowestLimit = n; }

    // Aims at the centre of the collider rather than the object's origin, and drops the depth. The
    // model must carry a Collider, as the result is not checked for null.
    Vector2 ScreenOf(engine::Object* model) {
        Vector3 p = camera_->WorldToScreen(model->GetComponent<engine::Collider>()->worldCenter());
        return {p.x, p.y};
    }
    // Held for a few frames, then let go.
    void Hold(Vector2 at, int frames = 6) {
        // The default of six frames plus the one after release gives seven, enough for the 0.1 s
        // delay: the first test sees the page after six in all.
        input().InjectPointerDown(at);
        stepFrames(frames);
        input().InjectPointerUp(at);
        stepFrames(1);
    }
    int ShownViewModels() {
        int shown = 0;
        for (auto& v : ws().PetViewModel)
            if (v->activeSelf()) ++shown;
        return shown;
    }
    QZV_Script::QZVTouchManager& viewer() { return *built_.viewer; }

    Hub* hub_ = nullptr;
    std::unique_ptr<ModelDisplayManager> display_;
};

TEST_F(ModelDisplayTest, ATappedPetIsShownAloneAndTheExitButtonClosesIt) {
    ASSERT_EQ(ws().PetViewModel.size(), 3u);
    display_->Initialize();
    ASSERT_TRUE(display_->initialized());
    engine::Object* tapped = petPoint(1)->GetChild(0);
    // A turn other than zero, so that the reset on exit can be seen.
    viewer().object()->localAngles = {0.f, 40.f, 0.f};  // turned by a finger

    input().InjectPointerDown(ScreenOf(tapped));
    stepFrames(1);
    // The tap is accepted in the first frame of the press, ahead of the page itself.
    EXPECT_TRUE(display_->ModelState);
    EXPECT_EQ(built_.ModelDisplay_CG->alpha(), 0.f) << "shown 0.1 s after the tap";
    stepFrames(4);
    input().InjectPointerUp(ScreenOf(tapped));
    stepFrames(1);
    EXPECT_EQ(built_.ModelDisplay_CG->alpha(), 1.f);
    EXPECT_TRUE(viewer().StartDetect);
    EXPECT_EQ(ShownViewModels(), 1);
    EXPECT_TRUE(ws().PetViewModel[1]->activeSelf());
    EXPECT_EQ(ws().PetViewModel[1]->name(), tapped->name());
    EXPECT_EQ(display_->modelCount, 3);

    Press("Canvas/ModelDisplay_CG/ExitMD_Btn");
    EXPECT_EQ(built_.ModelDisplay_CG->alpha(), 0.f);
    EXPECT_FALSE(display_->ModelState);
    EXPECT_EQ(ShownViewModels(), 0);
    EXPECT_FALSE(viewer().StartDetect);
    EXPECT_EQ(viewer().object()->localAngles, Vector3{}) << "the viewer is reset";

    // Waiting for a tap again: another pet opens it.
    Hold(ScreenOf(petPoint(2)->GetChild(0)));
    EXPECT_EQ(built_.ModelDisplay_CG->alpha(), 1.f);
    EXPECT_TRUE(ws().PetViewModel[2]->activeSelf());
    // A count of one shows that the model from the first tap did not stay on beside the new one.
    EXPECT_EQ(ShownViewModels(), 1);
}

TEST_F(ModelDisplayTest, ATapOnNothingOrOverTheUiShowsNothing) {
    display_->Initialize();
    Hold({540.f, 1800.f});  // the sky
    EXPECT_FALSE(display_->ModelState);
    engine::Object* pet = petPoint(0)->GetChild(0);
    // The button's position counts from the middle of the canvas, so screen point (540, 960)
    // becomes (0, 0). The cover then lies centred over the pet.
    engine::UiBuilder::CreateButton(canvas_->object(), "Cover", "", ScreenOf(pet) - Vector2{540.f, 960.f},
                                    {200.f, 200.f});
    Hold(ScreenOf(pet));
    EXPECT_FALSE(display_->ModelState);
    EXPECT_EQ(built_.ModelDisplay_CG->alpha(), 0.f);
    EXPECT_EQ(ShownViewModels(), 0);
    // Asked directly as well, so the ignored tap is tied to the cover and not to a missed pet.
    EXPECT_TRUE(display_->IsPointerOverUIObject(ScreenOf(pet)));
    EXPECT_FALSE(display_->IsPointerOverUIObject({540.f, 1800.f}));
}

TEST_F(ModelDisplayTest, NotStartedItIgnoresTaps) {
    // The same kind of hold opens the page once the display is initialized.
    Hold(ScreenOf(petPoint(0)->GetChild(0)));
    EXPECT_FALSE(display_->ModelState);
    EXPECT_EQ(ShownViewModels(), 0);
}

TEST_F(ModelDisplayTest, ItEndsWithItsHostAndWithoutOne) {
    display_->Initialize();
    world().Destroy(hub_->object());
    // display_ itself is still alive here; only its host is gone, and that alone must stop it from
    // taking taps.
    stepFrames(1);
    Hold(ScreenOf(petPoint(0)->GetChild(0)));
    EXPECT_FALSE(display_->ModelState);

    // With no host set, Initialize logs the reason and leaves the display uninitialized.
    ModelDisplayManager orphan;
    orphan.Initialize();
    EXPECT_FALSE(orphan.initialized());
    EXPECT_TRUE(log().Contains("no host")) << log().Dump();
}

}  // namespace
