#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Collider.h"
#include "engine/standins/Material.h"
#include "engine/standins/NavigationAgent.h"
#include "engine/standins/ParticleSystem.h"
#include "engine/standins/Physics.h"
#include "engine/standins/VideoPlayer.h"
#include "support/EngineTest.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class StandInTest : public qvtest::EngineTest {
protected:
    // The build index 3 is what a camera created in this scene reports as its own.
    StandInTest() { LoadEmptyScene("Lobby", 3); }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(StandInTest, AnimatorKeepsParametersTriggersAndStates) {
    auto* anim = world().CreateObject("Slot")->AddComponent<engine::Animator>();
    anim->SetDefaultState("Idle");
    // Maps the trigger to a state; the switch is made on a frame step, not inside SetTrigger,
    // which is why the state still reads Idle just after the triggers are set.
    anim->AddTriggerTransition("Play", "Play");
    anim->SetStateLength("Play", 0.5f, "Idle");
    anim->SetFloat("Blend", 0.25f);
    anim->SetBool("Walk", true);
    anim->SetInteger("Count", 3);
    EXPECT_FLOAT_EQ(anim->GetFloat("Blend"), 0.25f);
    EXPECT_TRUE(anim->GetBool("Walk"));
    EXPECT_EQ(anim->GetInteger("Count"), 3);
    EXPECT_EQ(anim->GetFloat("Missing"), 0.f);

    anim->SetTrigger("Play");
    anim->SetTrigger("Stop");  // not wired: stays set
    EXPECT_EQ(anim->GetCurrentStateName(0), "Idle");
    stepFrames(1);
    EXPECT_TRUE(anim->IsInState("Play"));
    EXPECT_FALSE(anim->IsTriggerSet("Play"));
    EXPECT_TRUE(anim->IsTriggerSet("Stop"));
    // Play lasts 0.5 s and names Idle as its successor, so the animator goes back without a
    // trigger.
    stepSeconds(0.5);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    anim->Play("Dance", 1);
    EXPECT_EQ(anim->GetCurrentStateName(1), "Dance");
    EXPECT_EQ(anim->GetCurrentStateName(7), "");
    EXPECT_EQ(anim->triggerLog(), (std::vector<std::string>{"Play", "Stop"}));
    // A disabled animator takes no transitions, so the trigger set here leaves the state at Idle
    // through both steps.
    anim->SetEnabled(false);
    anim->SetTrigger("Play");
    stepFrames(2);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
}

// A stop clip that holds its last frame: tagged, its normalised time passes 1 while it stays, and a
// trigger wired to no state is consumed without leaving it.
TEST_F(StandInTest, AnimatorTagsHeldStatesAndConsumesStatelessTriggers) {
    auto* anim = world().CreateObject("Wheel")->AddComponent<engine::Animator>();
    anim->SetDefaultState("Idle");
    anim->AddTriggerTransition("spin", "Show");
    anim->AddTriggerTransition("define", "");
    anim->SetStateLength("Show", 2.f, "");
    anim->SetStateTag("Show", "show");
    EXPECT_FALSE(anim->GetCurrentAnimatorStateInfo().IsTag("show"));
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(9).name, "");

    anim->SetTrigger("spin");
    stepFrames(1);
    ASSERT_EQ(anim->GetCurrentStateName(), "Show");
    stepSeconds(1.0);
    auto half = anim->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(half.IsTag("show"));
    // 1 s of a 2 s clip is 0.5; the tolerance of 0.05 equals 0.1 s of clip time and absorbs a
    // frame of rounding.
    EXPECT_NEAR(half.normalizedTime, 0.5f, 0.05f);
    stepSeconds(2.0);
    auto held = anim->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(held.name, "Show");
    EXPECT_GE(held.normalizedTime, 1.f);

    anim->SetTrigger("define");
    stepFrames(1);
    EXPECT_FALSE(anim->IsTriggerSet("define"));
    EXPECT_EQ(anim->GetCurrentStateName(), "Show");
    EXPECT_GE(anim->GetCurrentAnimatorStateInfo().normalizedTime, 1.f);
    // Taking the transition into the state it is already in restarts the clip, so the time falls
    // back from at least 1 to near 0.
    anim->SetTrigger("spin");
    stepFrames(1);
    EXPECT_LT(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f);
}

// A looping state wired to a bool: it plays while the bool holds, and each cycle of its clip calls
// the cycle event once, at the clip's pace.
// A state played at a point of its length, with speed 0, holds that pose (a look-up of a clip).
TEST_F(StandInTest, AnimatorPlaysAStateFromAPointOfItsLengthAndSpeedZeroHoldsIt) {
    auto* anim = world().CreateObject("Cell")->AddComponent<engine::Animator>();
    anim->SetStateLength("scroll", 2.f, "");
    struct Case {
        const char* state;
        float asked, normalized;
    };
    // The asked point is clamped to 0..1: 1.5 becomes 1 and -1 becomes 0. A state with no length
    // set has no point to start from and reports 0.
    for (const Case& c : {Case{"scroll", 0.4f, 0.4f}, Case{"scroll", 1.5f, 1.f}, Case{"scroll", -1.f, 0.f},
                          Case{"lengthless", 0.7f, 0.f}}) {
        SCOPED_TRACE(c.asked);
        anim->Play(c.state, 0, c.asked);
        anim->speed = 0.f;
        stepFrames(5);
        EXPECT_EQ(anim->GetCurrentStateName(), c.state);
        EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, c.normalized);
    }
    anim->Play("scroll", 0, 0.25f);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.5f);
    anim->speed = 1.f;
    stepFrames(3);
    EXPECT_GT(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f) << "speed 1 plays on";
}

TEST_F(StandInTest, AnimatorBoolStatesLoopAndReportEachCycle) {
    auto* anim = world().CreateObject("Roll")->AddComponent<engine::Animator>();
    anim->SetDefaultState("Idle");
    anim->AddBoolTransition("Play", true, "Roll");
    anim->AddBoolTransition("Play", false, "Idle");
    // Naming the state as its own successor makes it loop, with a cycle end every 0.5 s.
    anim->SetStateLength("Roll", 0.5f, "Roll");
    std::vector<std::string> cycles;
    anim->onCycleEnd = [&](const std::string& state, int layer) {
        cycles.push_back(state + std::to_string(layer));
    };
    stepSeconds(1);
    EXPECT_TRUE(cycles.empty());
    anim->SetBool("Play", true);
    stepFrames(1);
    EXPECT_TRUE(anim->IsInState("Roll"));
    // 1.05 s covers the cycle ends at 0.5 and 1.0; the extra 0.05 s keeps the count from hanging
    // on an exact frame boundary.
    stepSeconds(1.05);
    EXPECT_EQ(cycles, (std::vector<std::string>{"Roll0", "Roll0"}));
    anim->speed = 2.f;
    // At speed 2 these 0.55 s count as 1.1 s of clip time, enough for two more ends.
    stepSeconds(0.55);
    EXPECT_EQ(cycles.size(), 4u) << "twice the speed, twice the cycles";
    anim->SetBool("Play", false);
    stepFrames(1);
    EXPECT_TRUE(anim->IsInState("Idle"));
    stepSeconds(1);
    EXPECT_EQ(cycles.size(), 4u);
}

TEST_F(StandInTest, ParticleSystemsPlayAndStopWithTheirChildren) {
    auto* root = world().CreateObject("Effect");
    auto* fx = root->AddComponent<engine::ParticleSystem>();
    auto* child = world().CreateObject("Spark", root)->AddComponent<engine::ParticleSystem>();
    child->loop = false;
    child->duration = 0.5f;
    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    stepSeconds(0.6);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // Stopping leaves the particles already out; the second call, with both flags set, removes
    // them.
    fx->Stop(false);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->hasParticles());
    fx->Stop(true, true);
    EXPECT_FALSE(fx->hasParticles());
    EXPECT_EQ(child->playCount(), 1);
}

TEST_F(StandInTest, CamerasOrderMainStackAndSceneIndex) {
    auto* persistent = world().CreateObject("UiCamera");
    world().KeepAcrossSceneLoads(persistent);
    auto* overlay = persistent->AddComponent<engine::Camera>();
    // The overlay is created first but has the highest depth, so the expected list shows that
    // order comes from depth and not from creation.
    overlay->depth = 5;
    overlay->renderType = engine::Camera::RenderType::Overlay;
    auto* mainObject = world().CreateObject("Main");
    mainObject->setTag("MainCamera");
    auto* main = mainObject->AddComponent<engine::Camera>();
    auto* other = world().CreateObject("Other")->AddComponent<engine::Camera>();
    other->depth = -1;
    EXPECT_EQ(engine::Camera::main(), main);
    EXPECT_EQ(engine::Camera::allCameras(world()), (std::vector<engine::Camera*>{other, main, overlay}));
    EXPECT_EQ(main->sceneBuildIndex(), 3);
    // A kept object belongs to no numbered scene, so its camera reports -1.
    EXPECT_EQ(overlay->sceneBuildIndex(), -1);
    main->AddToStack(overlay);
    EXPECT_EQ(main->cameraStack(), (std::vector<engine::Camera*>{overlay}));
    // main() is found by tag among active objects; with the only tagged one switched off there is
    // none.
    mainObject->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(StandInTest, CameraDirectionsAndScreenPoints) {
    auto* o = world().CreateObject("Cam");
    auto* cam = o->AddComponent<engine::Camera>();
    o->localPosition = {0.f, 10.f, -10.f};
    ExpectNear(cam->up(), {0.f, 1.f, 0.f});
    ExpectNear(cam->right(), {1.f, 0.f, 0.f});
    // Angles are in degrees, with +z ahead at zero; x tips the view from +z to -y and y swings it
    // from +z to +x.
    o->localAngles = {90.f, 0.f, 0.f};  // looking straight down
    ExpectNear(cam->forward(), {0.f, -1.f, 0.f});
    ExpectNear(cam->up(), {0.f, 0.f, 1.f});
    o->localAngles = {0.f, 90.f, 0.f};  // turned to the right
    ExpectNear(cam->forward(), {1.f, 0.f, 0.f});
    ExpectNear(cam->right(), {0.f, 0.f, -1.f});

    o->localAngles = {};
    Vector2 centre{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f};
    engine::Ray ray = cam->RayThroughScreen(centre);
    ExpectNear(ray.origin, o->localPosition);
    ExpectNear(ray.direction, {0.f, 0.f, 1.f});
    // The z of a screen point is the distance ahead of the camera, here 20, and it must survive
    // the round trip along with the pixel position.
    Vector3 world = cam->ScreenToWorld({100.f, 300.f, 20.f});
    Vector3 back = cam->WorldToScreen(world);
    EXPECT_NEAR(back.x, 100.f, 1e-2f);
    EXPECT_NEAR(back.y, 300.f, 1e-2f);
    EXPECT_NEAR(back.z, 20.f, 1e-3f);
    cam->orthographic = true;
    // The top edge lies 5 above the camera at y 10, hence 15: an orthographic view spans 5 units
    // up from its centre by default.
    ExpectNear(cam->ScreenToWorld({centre.x, engine::Screen::height() * 1.f, 0.f}), {0.f, 15.f, -10.f});
}

TEST_F(StandInTest, MaterialPropertiesAreKeptByName) {
    engine::Material material;
    EXPECT_FALSE(material.HasColor("_BaseColor"));
    EXPECT_EQ(material.GetColor("_BaseColor"), engine::Color::white())
        << "an unset colour leaves a tint as it is";
    EXPECT_EQ(material.GetTexture("_BaseMap"), "");
    material.SetColor("_BaseColor", {0.5f, 0.5f, 0.5f, 1.f});
    material.SetColor("_BaseColor", engine::Color::black());
    material.SetTexture("_BaseMap", "crop/carrot");
    EXPECT_TRUE(material.HasColor("_BaseColor"));
    EXPECT_EQ(material.GetColor("_BaseColor"), engine::Color::black()) << "the last set wins";
    EXPECT_FALSE(material.HasColor("_EmissionColor"));
    EXPECT_EQ(material.GetTexture("_BaseMap"), "crop/carrot");
}

TEST_F(StandInTest, BoxesOnScreenAreBoundedAndThoseBehindOrBesideAreNone) {
    auto* camera = world().CreateObject("Eye")->AddComponent<engine::Camera>();
    auto ahead = camera->BoundsOnScreen({0.f, 0.f, 10.f}, {2.f, 2.f, 0.f});
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->x + ahead->width / 2, static_cast<float>(engine::Screen::width()) / 2, 0.5f);
    EXPECT_NEAR(ahead->y + ahead->height / 2, static_cast<float>(engine::Screen::height()) / 2, 0.5f);
    EXPECT_NEAR(ahead->depth, 10.f, 1e-4f);
    auto farther = camera->BoundsOnScreen({0.f, 0.f, 20.f}, {2.f, 2.f, 0.f});
    ASSERT_TRUE(farther);
    EXPECT_NEAR(farther->width * 2, ahead->width, 0.5f) << "twice as far, half as wide";
    EXPECT_FALSE(camera->BoundsOnScreen({0.f, 0.f, -10.f}, {2.f, 2.f, 0.f})) << "behind";
    // A box 2 deep around z 0.2 reaches from -0.8 to 1.2, so part of it is behind the camera and
    // no rectangle is given.
    EXPECT_FALSE(camera->BoundsOnScreen({0.f, 0.f, 0.2f}, {2.f, 2.f, 2.f})) << "across the near plane";
    EXPECT_FALSE(camera->BoundsOnScreen({100.f, 0.f, 10.f}, {2.f, 2.f, 0.f})) << "off to the side";
}

TEST_F(StandInTest, RayCastsHitPlacedCollidersByDistanceLayerAndReach) {
    auto* cam = world().CreateObject("Cam")->AddComponent<engine::Camera>();
    auto makeBox = [&](const char* name, float z, int layer, const char* tag) {
        auto* o = world().CreateObject(name);
        o->localPosition = {0.f, 0.f, z};
        o->setLayer(layer);
        o->setTag(tag);
        return o->AddComponent<engine::Collider>();
    };
    // Boxes are made out of distance order, so a hit must come from comparing distances.
    auto* far = makeBox("Far", 50.f, 0, "3D_Item");
    auto* near = makeBox("Near", 20.f, engine::Physics::kIgnoreRaycastLayer, "Untagged");
    auto* ball = makeBox("Ball", 30.f, 9, "3D_Item");
    ball->shape = engine::Collider::Shape::Sphere;
    ball->radius = 2.f;
    engine::Ray ray = cam->RayThroughScreen({engine::Screen::width() / 2.f, engine::Screen::height() / 2.f});

    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 100.f));  // the default mask leaves out "Near"
    EXPECT_EQ(hit.object->name(), "Ball");
    // The sphere's centre is at 30 and its radius 2, so the ray enters at 28.
    EXPECT_NEAR(hit.distance, 28.f, 1e-3f);
    EXPECT_EQ(hit.object->tag(), "3D_Item");
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 100.f, engine::Physics::kAllLayers));
    EXPECT_EQ(hit.collider, near);
    // The ball's surface at 28 is out of a reach of 25, and the default mask skips the nearer box.
    EXPECT_FALSE(engine::Physics::Raycast(ray, 25.f));
    EXPECT_EQ(engine::Physics::RaycastAll(ray, 100.f, engine::Physics::LayerBit(0)).size(), 1u);
    ball->SetEnabled(false);
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 100.f));
    EXPECT_EQ(hit.collider, far);
    // The box centred at 50 is met at its front face: 50 - 0.5, with a default size of 1.
    EXPECT_NEAR(hit.distance, 49.5f, 1e-3f);
    engine::Ray miss{{5.f, 0.f, 0.f}, {0.f, 0.f, 1.f}};
    EXPECT_FALSE(engine::Physics::Raycast(miss, 100.f, engine::Physics::kAllLayers));
}

TEST_F(StandInTest, NavigationAgentWalksToItsDestinationOverTime) {
    auto* figure = world().CreateObject("Figure");
    auto* agent = figure->AddComponent<engine::NavigationAgent>();
    agent->speed = 1.5f;
    agent->stoppingDistance = 1.4f;
    ASSERT_TRUE(agent->SetDestination({3.f, 0.f, 4.f}));
    stepSeconds(1.0);
    // 1.5 units per second for 1 s; at 30 frames a second a step covers 0.05, which the tolerance
    // allows for.
    EXPECT_NEAR(Vector3::Distance(figure->position(), {0.f, 0.f, 0.f}), 1.5f, 0.06f);
    stepSeconds(3.0);
    // The path is 5 long, so the agent stops after 5 - 1.4 = 3.6 units, reached in 2.4 s.
    EXPECT_NEAR(agent->remainingDistance(), 1.4f, 1e-3f);
    EXPECT_EQ(agent->velocity(), Vector3{});
    // Without braking the stopping distance no longer holds it, and it walks the last 1.4 units to
    // the same destination without a new call.
    agent->autoBraking = false;
    stepSeconds(2.0);
    EXPECT_NEAR(agent->remainingDistance(), 0.f, 1e-3f);
    EXPECT_FALSE(agent->SetDestination({std::nanf(""), 0.f, 0.f}));
}

TEST_F(StandInTest, RandomIsSeedableAndStaysInRange) {
    engine::Random a(7), b(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int x = a.NextInt(0, 3);
        EXPECT_EQ(x, b.NextInt(0, 3));
        seen.insert(x);
        float f = a.NextFloat(0.f, 359.f);
        // b must draw the float too, or the two sequences would fall out of step on the next
        // integer.
        b.NextFloat(0.f, 359.f);
        EXPECT_GE(f, 0.f);
        EXPECT_LE(f, 359.f);
    }
    // The upper bound of an integer draw is excluded: 0 to 3 gives 0, 1 and 2. An empty range such
    // as 5 to 5 returns its lower bound.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(a.NextInt(5, 5), 5);
    engine::Random::InitState(42);
    float first = engine::Random::value();
    engine::Random::InitState(42);
    EXPECT_EQ(engine::Random::value(), first);
    EXPECT_EQ(engine::Random::Range(-2, -1), -2);
}

TEST_F(StandInTest, VideoPlayerKeepsItsSource) {
    auto* vp = world().CreateObject("Video")->AddComponent<engine::VideoPlayer>();
    vp->url = "file:///data/VideoRoom/ARpromotion.mp4";
    EXPECT_EQ(vp->url, "file:///data/VideoRoom/ARpromotion.mp4");
}

}  // namespace
