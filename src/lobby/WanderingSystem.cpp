/*
 * Places the role's figure and a random set of owned pets in the lobby, walks the figure about and
 * keeps its name tag over it. The first frame splits this object's children into route points and
 * pet points, puts the figure on a drawn route point and starts a walking task for it. From then
 * on that task moves the figure, while OnFrame moves the tag. SetPetModelLocation is called from
 * outside and needs the pet points that the first frame collects.
 */
#include "lobby/WanderingSystem.h"

#include <algorithm>

#include "data/store/Infoinspector.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/NavigationAgent.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"

using Quorvale::Infoinspector;

// Shared by all instances, so a lobby entered again still knows the last background and draws a
// different one.
int32_t WanderingSystem::tagNum = 0;

namespace {
engine::StaticReset g_reset([] { WanderingSystem::tagNum = 0; });

// Sums the local angles of all ancestors, leaving out the object itself: parents turned 30 and 60
// degrees about y give 90. The plain sum equals the real parent rotation when the ancestors turn
// about one common axis.
engine::Vector3 ParentAngles(const engine::Object* object) {
    engine::Vector3 sum;
    for (const engine::Object* o = object->parent(); o != nullptr; o = o->parent())
        sum = sum + o->localAngles;
    return sum;
}
}  // namespace

float WanderingSystem::RangeFloat(float min, float max) {
    return random != nullptr ? random->NextFloat(min, max) : engine::Random::Range(min, max);
}

// The upper bound is excluded, so RangeInt(0, count) gives a valid index for a list of count
// entries, provided count is above 0.
int WanderingSystem::RangeInt(int min, int maxExclusive) {
    return random != nullptr ? random->NextInt(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
}

// An empty name or an unset library gives a default template, so callers check valid() before they
// instantiate.
engine::ObjectTemplate WanderingSystem::ModelTemplate(const std::string& name) const {
    if (name.empty() || !modelLibrary) return {};
    return modelLibrary(name);
}

void WanderingSystem::OnFirstFrame() {
    canvas = transformCanvas != nullptr ? transformCanvas->object()->GetComponent<engine::Canvas>() : nullptr;
    // The screen size and canvas scale are read once here, and MoveTag works from these stored
    // values on each frame.
    h = static_cast<float>(engine::Screen::height());
    w = static_cast<float>(engine::Screen::width());
    s = canvas != nullptr ? canvas->scaleFactor : 1.f;

    std::shared_ptr<Quorvale::DataBasePlayer> player = Infoinspector::GetCurrentPlayer();
    if (transformText != nullptr && player) transformText->text = player->Name;

    playerRouteList.clear();
    petPointList.clear();
    const std::vector<engine::Object*>& children = object()->children();
    // Child order in the scene decides the role of a point. With petPointStartIndex 2 and five
    // children, 0 and 1 are route points and 2 to 4 are pet points.
    for (size_t i = 0; i < children.size(); ++i) {
        if (static_cast<int32_t>(i) < petPointStartIndex)
            playerRouteList.push_back(children[i]);
        else
            petPointList.push_back(children[i]);
    }

    // Fewer route points than asked for: draw among those there are; none, and no figure is placed.
    int routes = static_cast<int>(playerRouteList.size());
    // With one route point the draw is RangeInt(0, 1), which is 0. The -1 for no points makes both
    // the placing below and SetAnim do nothing.
    playerLocation = routes > 0 ? RangeInt(0, std::min<int>(petPointStartIndex, routes)) : -1;
    if (routes == 0) engine::Log::Warning("WanderingSystem: no route point; the role's figure is not placed");

    std::shared_ptr<Quorvale::DataBasePets> look = Infoinspector::GetPetsbyIndex(0);
    if (look && !look->Name.empty() && playerLocation >= 0) {
        engine::ObjectTemplate model = ModelTemplate(look->ModelReference);
        if (!model.valid()) {
            engine::Log::Warning("WanderingSystem: no model \"" + look->ModelReference +
                                 "\" for the role's figure; it is not placed");
        } else if (engine::Object* figure = model.Instantiate(playerRouteList[playerLocation])) {
            m_player = figure;
            if (auto* agent = figure->GetComponentInChildren<engine::NavigationAgent>())
                agent->autoBraking = false;
        }
    }
    SetAnim(m_player.get(), playerLocation);
    RandomDecideTag();
}

// Starts the walk only for a figure that has an Animator somewhere beneath it. The task gets a
// Ref, so it can notice when the figure has been destroyed.
void WanderingSystem::SetAnim(engine::Object* obj, int32_t location) {
    if (obj == nullptr || location < 0 || obj->GetComponentInChildren<engine::Animator>() == nullptr) return;
    StartTask(Wandering(engine::Ref<engine::Object>(obj)));
}

void WanderingSystem::RandomDecideTag() {
    int count = static_cast<int>(role_tag.size());
    if (count == 0) {
        engine::Log::Warning("WanderingSystem.RandomDecideTag: no tag background; the tag keeps its own");
        return;
    }
    // With one background no other can be drawn, so it is shown again.
    int pick = 0;
    if (count >= 2) {
        // Redraws until the background differs from the last one: with three backgrounds and
        // tagNum 1 the result is 0 or 2.
        do {
            pick = RangeInt(0, count);
        } while (pick == tagNum);
    }
    tagNum = pick;
    if (PlayerNameImage != nullptr) PlayerNameImage->sprite = role_tag[static_cast<size_t>(pick)];
    // Background 0 gets black text and the others white, so the order of role_tag matters.
    if (transformText != nullptr)
        transformText->color = pick == 0 ? engine::Color::black() : engine::Color::white();
}

void WanderingSystem::OnFrame() { MoveTag(); }

void WanderingSystem::MoveTag() {
    engine::Object* figure = m_player.get();
    if (figure == nullptr || cameraTest == nullptr || transformImage == nullptr) return;
    engine::Object* anchor = figure->GetChild(kTagAnchorChild);
    if (anchor == nullptr) {
        // MoveTag runs on each frame, so the flag keeps the same warning from filling the log.
        if (!tagAnchorLogged_)
            engine::Log::Warning(
                "WanderingSystem: the figure has no child 3 to hold the name tag; the tag stays");
        tagAnchorLogged_ = true;
        return;
    }
    screenPos = cameraTest->WorldToScreen(anchor->position());
    // Moves the origin from the screen's corner to its centre, then divides by the canvas scale.
    // On a 1920 by 1080 screen at scale 2, the point (1200, 700) becomes (240, 160) and then (120,
    // 80).
    posVector2 = {screenPos.x - w / 2.f, screenPos.y - h / 2.f};
    transformImage->setAnchoredPosition(s > 0.f ? posVector2 * (1.f / s) : posVector2);
}

engine::Task WanderingSystem::Wandering(engine::Ref<engine::Object> obj) {
    // One task walks and rests in turn; the route point stays, only the offset is drawn anew.
    for (;;) {
        // The Ref is resolved again after each wait, because the figure may have been destroyed
        // meanwhile; a raw pointer kept across co_await could dangle.
        engine::Object* figure = obj.get();
        if (figure == nullptr || playerLocation < 0 ||
            playerLocation >= static_cast<int32_t>(playerRouteList.size()))
            co_return;
        engine::Vector3 point = playerRouteList[static_cast<size_t>(playerLocation)]->position();
        float dx = RangeFloat(-kTargetSpread, kTargetSpread);
        float dz = RangeFloat(-kTargetSpread, kTargetSpread);
        // The target lies at height 0, whatever the route point's own height. A point at x 5, z -3
        // with offsets 4 and -2 gives (9, 0, -5).
        engine::Vector3 target{point.x + dx, 0.f, point.z + dz};

        // The look rotation is in world space while localAngles is relative to the parent, so the
        // ancestors' angles are taken off.
        figure->localAngles =
            engine::Camera::LookRotation(target - figure->position()) - ParentAngles(figure);
        engine::Ref<engine::Animator> animator = figure->GetComponentInChildren<engine::Animator>();
        engine::Ref<engine::NavigationAgent> agent =
            figure->GetComponentInChildren<engine::NavigationAgent>();
        if (!agent) {
            engine::Log::Warning("WanderingSystem: the figure has no navigation agent; it stands still");
            co_return;
        }
        agent->speed = kAgentSpeed;
        agent->stoppingDistance = kAgentStoppingDistance;
        agent->SetDestination(target);

        // The blend value is the remaining distance over this one: 8 at the start and 2 left gives
        // 0.25. Division by zero is ruled out, since a start within the stopping distance leaves
        // the loop before the blend is computed.
        float length = engine::Vector3::Distance(figure->position(), target);
        int frames = 0;
        for (;;) {
            figure = obj.get();
            if (figure == nullptr || !agent) co_return;
            // The negated comparison also ends the walk when the distance is not a number. The
            // frame cap stops a blocked figure from walking on the spot for good.
            if (!(engine::Vector3::Distance(figure->position(), target) > agent->stoppingDistance) ||
                frames >= kMaxWalkFrames)
                break;
            co_await engine::NextFrame();
            figure = obj.get();
            if (figure == nullptr) co_return;
            if (engine::Animator* a = animator.get())
                a->SetFloat(kBlendParameter, engine::Vector3::Distance(figure->position(), target) / length);
            ++frames;
        }
        if (engine::Animator* a = animator.get()) a->SetFloat(kBlendParameter, 0.f);
        co_await engine::WaitSeconds(kRestSeconds);
    }
}

void WanderingSystem::SetPetModelLocation() {
    std::shared_ptr<Quorvale::DataBasePlayer::PetList> pets = Infoinspector::GetNewPetBackPack();
    if (!pets || pets->empty()) {
        engine::Log::Info("無寵物 故不生成");
        return;
    }
    if (petPointList.empty()) {
        engine::Log::Warning("WanderingSystem.SetPetModelLocation: no pet point; no pet is placed");
        return;
    }
    int owned = static_cast<int>(pets->size());
    // With three points, five pets and a lowest limit of 1, the draw gives 1, 2 or 3.
    int most = std::min(static_cast<int>(petPointList.size()), owned);
    // A lowest limit above what fits gives what fits, so the distinct draw below always ends.
    int count = std::clamp(RangeInt(SpawnLowestLimit, most + 1), 0, most);

    // Holds distinct indexes into the pet list, so no owned pet is placed twice.
    std::vector<int> picked;
    while (static_cast<int>(picked.size()) < count) {
        int drawn = RangeInt(0, owned);
        if (std::find(picked.begin(), picked.end(), drawn) == picked.end()) picked.push_back(drawn);
    }

    // Both lists are emptied, so a second placing keeps names and copies in the same order.
    PetViewModel.clear();
    PetModelName.clear();
    for (size_t i = 0; i < picked.size(); ++i) {
        const Quorvale::DataBaseNewPetsPtr& pet = (*pets)[static_cast<size_t>(picked[i])];
        engine::Object* point = petPointList[i];
        // A skipped pick is not replaced by another draw, so fewer pets than count may be placed.
        if (!pet || point == nullptr) continue;
        engine::ObjectTemplate model = ModelTemplate(pet->ModelObject);
        // A point that already has two or more children counts as taken; a single child is
        // allowed.
        if (!model.valid() || point->childCount() > 1) continue;
        model.Instantiate(point);
        if (QZV3DTouch_Trans == nullptr) {
            engine::Log::Warning(
                "WanderingSystem.SetPetModelLocation: no viewer stage; no view model is made");
            continue;
        }
        engine::Object* view = model.Instantiate(QZV3DTouch_Trans);
        if (view == nullptr) continue;
        view->setTag(kViewModelTag);
        view->setLayer(kViewModelLayer);
        view->localScale = view->localScale * kViewModelScale;
        // View and name are added together, so index i means the same pet in both lists. The copy
        // is hidden until the display wants it.
        PetViewModel.emplace_back(view);
        PetModelName.push_back(view->name());
        view->SetActive(false);
    }
}
