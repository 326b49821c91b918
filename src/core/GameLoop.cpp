/*
 * Starts the game's long-lived services and drives them from the engine's callbacks. OnCreate
 * builds the scene-state controller, hands it the overlay callbacks and publishes the instance;
 * OnFirstFrame then passes it the persistent cameras, resets the tap slots and starts the audio.
 * OnFrame advances the current state before it looks for a tap. Scene requests are kept in
 * nextScene_ while the loading state takes over, and quitting sends a logout if a token is held.
 */
#include "core/GameLoop.h"

#include <algorithm>
#include <cctype>

#include "core/PopupContentDataSystem.h"
#include "core/scenes/LoadingState.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/PopupFacility.h"
#include "engine/Random.h"
#include "engine/TweenSequence.h"
#include "engine/Tweens.h"
#include "engine/UiRect.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/StaticReset.h"
#include "engine/World.h"
#include "net/HttpConnection.h"
#include "net/TCPconnection.h"
#include "story/StoryControlManager.h"

namespace {
engine::Ref<GameLoop> g_instance;
std::unique_ptr<PopupContentDataSystem> g_popupContent;
engine::StaticReset g_reset([] {
    g_instance.reset();
    g_popupContent.reset();
});
}  // namespace

GameLoop::GameLoop() = default;
GameLoop::~GameLoop() = default;

// Null until a shell has passed the duplicate check in OnCreate.
GameLoop* GameLoop::Instance() { return g_instance.get(); }

PopupContentDataSystem* GameLoop::PopupContentDataSystem() { return g_popupContent.get(); }

void GameLoop::OnCreate() {
    // The count includes this object when it carries the tag, so a lone shell gives 1 and a second
    // one gives 2.
    if (world().FindObjectsWithTag("GameLoop").size() > 1) {
        // A reloaded boot scene brings a second shell: it stays idle, so the first one keeps the
        // state machine, the popup builder and the quit-time logout.
        engine::Log::Warning("GameLoop: a shell already exists; this one stays disabled");
        SetEnabled(false);
        return;
    }
    g_instance = engine::Ref<GameLoop>(this);
    world().DontDestroyOnLoad(object());
    // The package is filled before the controller is built, because the constructor receives it.
    // The callbacks capture this and lead back to ConnectEffect and LoadEffect.
    loadEffectPackage.LoadingCanvas = LoadingCanvas;
    loadEffectPackage.ConnectAction = [this](bool s) { ConnectEffect(s); };
    loadEffectPackage.LoadingAction = [this](bool s) { LoadEffect(s); };
    sceneStateController_ = std::make_unique<SceneStateController>(this, loadEffectPackage);
    sceneStateController_->SetupSceneStateController();
    // Searched for among the shell's children, which is where BuildBootScene puts the story
    // manager.
    sceneStateController_->storyControlManager = object()->GetComponentInChildren<StoryControlManager>(true);
    screenResolutionSystem = std::make_unique<ScreenResolutionSystem>(this);
    g_popupContent = std::make_unique<::PopupContentDataSystem>(sceneStateController_.get());
    engine::Application::setTargetFrameRate(30);
}

void GameLoop::OnFirstFrame() {
    engine::Application::Current().sleepTimeout = -1;  // never sleep
    GetCameras();
    ClickInitial();
    AudioInitail();
}

void GameLoop::OnFrame() {
    if (sceneStateController_) sceneStateController_->StateUpdate();
    ClickEffect();
}

void GameLoop::GetCameras() {
    std::vector<engine::Camera*> persistent;
    for (engine::Camera* camera : engine::Camera::allCameras(world())) {
        // A build index of -1 marks a camera that belongs to no registered scene; only these are
        // passed on as persistent.
        if (camera->sceneBuildIndex() == -1) persistent.push_back(camera);
    }
    sceneStateController_->SetCameras(persistent);
}

void GameLoop::ClickInitial() {
    // Gives every tap slot an entry marked free; the slot count follows ClickEffectRect, not
    // ClickEffectAnim.
    for (int i = 0; i < static_cast<int>(ClickEffectRect.size()); ++i) ClickObject[i] = false;
}

// Picks the lowest free slot for a tap. With three slots and slot 0 busy, the loop stops at 1;
// with all three busy ClickCount ends at 3 and the tap shows no effect.
void GameLoop::ClickEffect() {
    if (!world().input().GetPointerDown()) return;
    int slots = static_cast<int>(ClickEffectRect.size());
    for (ClickCount = 0; ClickCount < slots; ++ClickCount) {
        if (!ClickObject[ClickCount]) break;
    }
    if (ClickCount < slots) StartTask(ClickEffectIEnum(ClickCount));
}

engine::Task GameLoop::ClickEffectIEnum(int sort) {
    // Marked busy before the wait, so that taps in the meantime take another slot.
    ClickObject[sort] = true;
    engine::UiRect* rect = sort < static_cast<int>(ClickEffectRect.size()) ? ClickEffectRect[static_cast<size_t>(sort)] : nullptr;
    if (rect != nullptr) {
        engine::Vector2 pointer = world().input().pointerPosition();
        engine::Object* parent = rect->object()->parent();
        engine::UiRect* parentRect = parent ? parent->GetComponent<engine::UiRect>() : nullptr;
        // The effect's position is relative to its parent, so the screen point is converted into
        // the parent's rectangle; without such a parent the raw pointer position is used. The
        // depth is kept and the angle is random, so repeated taps look different.
        engine::Vector2 local = parentRect ? parentRect->ScreenToLocal(pointer) : pointer;
        rect->object()->localPosition = {local.x, local.y, rect->object()->localPosition.z};
        rect->object()->localEulerAngles = {0.f, 0.f, engine::Random::Range(0.f, 359.f)};
    }
    engine::Animator* anim = sort < static_cast<int>(ClickEffectAnim.size()) ? ClickEffectAnim[static_cast<size_t>(sort)] : nullptr;
    if (anim != nullptr && !anim->IsInState("Play", 0)) anim->SetTrigger("Play");
    // The slot stays taken for 1.5 seconds, even if it has no rectangle or animator, and is then
    // free for another tap.
    co_await time_15;
    ClickObject[sort] = false;
}

void GameLoop::AudioInitail() {
    // The clips, the sources and the back pointer are all assigned before Initial, so that it can
    // use them.
    _audioController = std::make_unique<AudioController>();
    _audioController->_gameloop = this;
    _audioController->_musicAudio = MusicAudio;
    _audioController->_soundEffectAudio = SoundEffectAudio;
    _audioController->_musicAudioSource = engine::Ref<engine::AudioSource>(MusicAudioSource);
    _audioController->_soundEffectAudioSource = engine::Ref<engine::AudioSource>(SoundEffectAudioSource);
    _audioController->Initial();
}

// Fades an overlay to 1 or 0 over a quarter of a second and stores the sequence in the slot of
// that overlay. Showing fires the given trigger, hiding fires "Stop".
void GameLoop::Fade(engine::CanvasGroup* group, engine::Animator* animator, engine::Tween& slot, bool state,
                    const char* showTrigger) {
    if (group == nullptr) {
        engine::Log::Error("GameLoop: overlay canvas group is not set up");
        return;
    }
    // A new sequence each time; an earlier one keeps running to its end.
    engine::TweenSequence sequence = engine::Tweens::Sequence();
    // The start callback may run after this call has returned, so it captures references that are
    // checked again there instead of the bare pointers.
    engine::Ref<engine::CanvasGroup> groupRef(group);
    engine::Ref<engine::Animator> animRef(animator);
    std::string trigger = state ? showTrigger : "Stop";
    sequence.Append(engine::Tweens::Fade(group, state ? 1.f : 0.f, 0.25f)
                        .SetEase(engine::Ease::Linear)
                        .OnStart([groupRef, animRef, state, trigger] {
                            // Input blocking changes as the fade starts, not when it ends: a
                            // showing overlay catches touches at once, and a hiding one lets them
                            // through while still partly visible.
                            if (auto* g = groupRef.get()) g->blocksRaycasts = state;
                            if (auto* a = animRef.get()) a->SetTrigger(trigger);
                        }));
    slot = sequence;
}

void GameLoop::ConnectEffect(bool state) { Fade(Connect_CG, ConnectAnim, Connecttween, state, "Connecting"); }

void GameLoop::LoadEffect(bool state) { Fade(Load_CG, LoadAnim, Loadtween, state, "Load"); }

void GameLoop::ShowPopupMessage(const std::string& namePopup, const engine::PopupContent& contentData) {
    engine::World* w = engine::World::CurrentOrNull();
    // Without a current world the request is dropped silently; a missing template is logged.
    if (w == nullptr) return;
    if (w->Service<engine::PopupFacility>().Show(namePopup, contentData) == nullptr) {
        engine::Log::Error("ShowPopupMessage: no popup template " + namePopup);
    }
}

void GameLoop::OnQuit() { LogOut(); }

void GameLoop::ScenceTransform(const std::string& nextScene) {
    // "GuessNumber" has a state type but no scene: refusing it here keeps the loading canvas from
    // covering the screen for ever.
    if (nextScene == "GuessNumber") {
        engine::Log::Warning("ScenceTransform: GuessNumber has no scene; request ignored");
        return;
    }
    // Stored before the state changes, so that code run by the change can already read the target
    // through nextScene().
    nextScene_ = nextScene;
    sceneStateController_->SetState(std::make_unique<LoadingState>(sceneStateController_.get()),
                                    SceneStateType::LoadingState);
}

void GameLoop::LogOut() {
    const std::string& token = TCPconnection::Token;
    // An empty token passes this test too, since all_of is true for an empty range, so a player
    // who is not logged in sends nothing. The cast is needed because isspace is undefined for
    // negative char values.
    if (std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isspace(c) != 0; })) return;
    using namespace Quorvale::HttpConnection;
    HttpConnection* http = HttpConnection::instance();
    if (http == nullptr) {
        engine::Log::Warning("GameLoop.LogOut: no HTTP client; logout not sent");
        return;
    }
    // The token stays: nothing clears it on logout.
    http->SendData(
        http->Url_Server, http->GetAPI(APICode::Logout), HttpMethod::GET, nullptr,
        [](const Message_JsonBundle& error) { engine::Log::Info("Memo : " + error.Memo + "\nErr : " + error.Err); },
        {{"Authorization", token}});
}
