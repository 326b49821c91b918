/*
 * Builds the lobby's wandering objects through the caller's World and wires them together by plain
 * pointers. Build makes the system's holder with its points, the name tag on the canvas, the
 * viewer's stage and camera, and a hidden page, then returns the four pieces that the caller goes
 * on to use. Model is handed to WanderingSystem as its model library: it turns an asset name into
 * a template, and Figure or Pet runs when that template is instantiated, not when the name is
 * looked up.
 */
#include "scenes/WanderingContent.h"

#include "combat/PetsEntity.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Collider.h"
#include "engine/standins/MeshRenderer.h"
#include "engine/standins/NavigationAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"
#include "lobby/WanderingSystem.h"
#include "shell/widgets/QZVTouchManager.h"

namespace {

using engine::UiBuilder;
using engine::Vector3;

// The slash is part of each prefix, so a name such as "lookout" is not taken for a look.
constexpr const char* kLookPrefix = "look/";
constexpr const char* kPetPrefix = "pet/";
// Far below the lobby, out of reach of the lobby camera's tap ray.
constexpr Vector3 kStagePosition{0.f, -200.f, 0.f};

// Searching backwards from position 0 can match only at the very start; a string shorter than the
// prefix gives false.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Copies are named after the last part of the asset name, so object paths stay plain.
std::string BaseName(const std::string& name) {
    // "look/a/b" gives "b", a name without a slash comes back whole, and "look/" gives an empty
    // string, which Model rejects.
    size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

engine::Object* Figure(engine::World& w, const std::string& name) {
    engine::Object* root = w.CreateObject(name);
    root->AddComponent<engine::NavigationAgent>();
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetDefaultState("Idle");
    animator->SetFloat(WanderingSystem::kBlendParameter, 0.f);
    auto* collider = root->AddComponent<engine::Collider>();
    // Centre 1 with height 2 spans y from 0 to 2, so the root's origin lies at the feet. The mesh
    // below takes the same centre and size, which keeps the visible figure and its collider
    // together.
    collider->center = {0.f, 1.f, 0.f};
    collider->size = {0.8f, 2.f, 0.8f};
    engine::UiStyle::SetModel(root->AddComponent<engine::MeshRenderer>(), engine::UiStyle::Model::Figure,
                              collider->center, collider->size);
    // The order of these four children counts: Body is 0, Shadow 1, Head 2 and TagAnchor 3, the
    // child over the head that the header promises. Add new children after them.
    w.CreateObject("Body", root)->localPosition = {0.f, 1.f, 0.f};
    w.CreateObject("Shadow", root);
    w.CreateObject("Head", root)->localPosition = {0.f, 1.7f, 0.f};
    w.CreateObject("TagAnchor", root)->localPosition = {0.f, 2.4f, 0.f};
    // The role's look is a turn-battle fighter model too; in the lobby it has no bars to place.
    root->AddComponent<Quorvale::PetsEntity>();
    return root;
}

engine::Object* Pet(engine::World& w, const std::string& name) {
    engine::Object* root = w.CreateObject(name);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetDefaultState("Idle");
    auto* collider = root->AddComponent<engine::Collider>();
    collider->shape = engine::Collider::Shape::Sphere;
    // The sphere reaches from y -0.2 to 1.4. The mesh is given its diameter on each axis, 0.8 * 2
    // = 1.6, so a change of radius resizes both.
    collider->center = {0.f, 0.6f, 0.f};
    collider->radius = 0.8f;
    engine::UiStyle::SetModel(root->AddComponent<engine::MeshRenderer>(), engine::UiStyle::Model::Pet,
                              collider->center, Vector3::one() * (collider->radius * 2.f));
    w.CreateObject("Body", root)->localPosition = {0.f, 0.6f, 0.f};
    return root;
}

// Counts on CreatePanel to put a CanvasGroup on the page, as the result is used without a check.
// The object stays active; showing the page means raising alpha and setting blocksRaycasts again.
engine::CanvasGroup* HiddenPage(engine::Object* parent, const std::string& name) {
    engine::Object* page = UiBuilder::CreatePanel(parent, name, {0.f, 0.f}, {1080.f, 1920.f});
    auto* group = page->GetComponent<engine::CanvasGroup>();
    group->setAlpha(0.f);
    // Alpha alone only makes the page unseen; this keeps its 1080 by 1920 area from catching taps
    // meant for what lies beneath.
    group->blocksRaycasts = false;
    return group;
}

}  // namespace

// "pet/fox" gives a template named "fox" that builds a pet. The lambdas capture base by value
// because they run after this call has returned.
engine::ObjectTemplate WanderingContent::Model(const std::string& name) {
    std::string base = BaseName(name);
    if (base.empty()) return {};
    if (StartsWith(name, kLookPrefix))
        return engine::ObjectTemplate(base, [base](engine::World& w) { return Figure(w, base); });
    if (StartsWith(name, kPetPrefix))
        return engine::ObjectTemplate(base, [base](engine::World& w) { return Pet(w, base); });
    return {};
}

// The canvas is required even with a parent, since the tag and page are placed on it, and it must
// carry a UiRect for the tag's placement. Without a parent the holder becomes a root and the world
// comes from the canvas.
WanderingContent::Built WanderingContent::Build(engine::Object* parent, engine::Object* canvas,
                                                engine::Camera* camera) {
    engine::World& w = parent != nullptr ? parent->world() : canvas->world();
    Built built;

    engine::Object* holder = w.CreateObject("WanderingSystem", parent);
    // Two route points first, then the pet points in a row in front of the camera.
    w.CreateObject("RoutePoint0", holder)->localPosition = {-6.f, 0.f, 0.f};
    w.CreateObject("RoutePoint1", holder)->localPosition = {6.f, 0.f, 0.f};
    // Five points at x -8, -4, 0, 4 and 8. Created after the route points, they are children 2 to
    // 6 of the holder.
    for (int i = 0; i < kPetPoints; ++i) {
        w.CreateObject("PetPoint" + std::to_string(i), holder)->localPosition = {
            -8.f + 4.f * static_cast<float>(i), 0.f, -12.f};
    }
    auto* wandering = holder->AddComponent<WanderingSystem>();
    wandering->modelLibrary = &WanderingContent::Model;
    wandering->cameraTest = camera;
    wandering->role_tag = {"ui/role_tag_0", "ui/role_tag_1", "ui/role_tag_2"};

    // The name tag, anchored at the canvas centre so its offset is the screen point's.
    engine::Image* tag = UiBuilder::CreateImage(canvas, "PlayerNameTag", {0.f, 0.f}, {240.f, 60.f});
    // Neither the tag nor its text takes taps, so a tag drawn over the figure does not get in the
    // way of touching what is behind it.
    tag->raycastTarget = false;
    engine::Label* name = UiBuilder::CreateLabel(tag->object(), "PlayerName", "", {0.f, 0.f}, {220.f, 50.f});
    name->raycastTarget = false;
    wandering->PlayerNameImage = tag;
    wandering->transformImage = tag->object()->GetComponent<engine::UiRect>();
    wandering->transformText = name;
    wandering->transformCanvas = canvas->GetComponent<engine::UiRect>();

    // The viewer's stage is a root: the viewer returns it to its own position as a world one.
    engine::Object* stage = w.CreateObject("QZV3DTouch");
    stage->localPosition = kStagePosition;
    engine::Object* viewCameraObject = w.CreateObject("ModelCamera");
    // Works out to (0, -199, -10): one unit above the stage and ten in front of it along z. Both
    // positions derive from kStagePosition, so moving the stage moves its camera too.
    viewCameraObject->localPosition = kStagePosition + Vector3{0.f, 1.f, -10.f};
    auto* viewCamera = viewCameraObject->AddComponent<engine::Camera>();
    viewCamera->depth = static_cast<float>(kViewerCameraDepth);
    auto* viewer = stage->AddComponent<QZV_Script::QZVTouchManager>();
    viewer->ModelCamera = viewCamera;
    wandering->QZV3DTouch_Trans = stage;

    engine::CanvasGroup* page = HiddenPage(canvas, "ModelDisplay_CG");
    // A child of the page's object, so it is shown and hidden together with the page.
    built.ExitMD_Btn =
        UiBuilder::CreateButton(page->object(), "ExitMD_Btn", "Back", {420.f, 820.f}, {160.f, 100.f});

    built.wanderingSystem = wandering;
    built.ModelDisplay_CG = page;
    built.viewer = viewer;
    return built;
}
