/*
 * Hosts the shell that outlives scene changes: it builds the state machine, popup builder and
 * audio, drives the state machine each frame, and shows click effects and the two overlays. Reject
 * records pass through QueueReject into the DebugLogger queue; when the log runs such an entry, a
 * popup may open whose button queues a return to the boot scene or a quit. Scene changes start in
 * ScenceTransform, which checks the name before it enters LoadingState. The popup calls look up
 * the current world themselves and need no shell instance.
 */
#include "shell/loop/GameLoop.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/standins/Animator.h"
#include "engine/standins/AudioSource.h"
#include "engine/standins/Camera.h"
#include "engine/tweens/TweenSequence.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/popups/DebugLogger.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/states/LoadingManager.h"
#include "shell/states/LoadingState.h"
#include "wire/records/ResponeRejectBundle.h"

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

GameLoop* GameLoop::Instance() { return g_instance.get(); }

PopupContentDataSystem* GameLoop::PopupContentDataSystem() { return g_popupContent.get(); }

void GameLoop::OnCreate() {
    if (world().FindObjectsWithTag("GameLoop").size() > 1) {
        // A reloaded boot scene brings a second shell: it stays idle, so the first one keeps the
        // state machine, the popup builder and the quit-time logout.
        engine::Log::Warning("GameLoop: a shell already exists; this one stays disabled");
        SetEnabled(false);
        return;
    }
    g_instance = engine::Ref<GameLoop>(this);
    world().KeepAcrossSceneLoads(object());
    // The package has to be filled before the controller is built, since it is passed to the
    // constructor. Both actions capture this, which owns the controller.
    loadEffectPackage.LoadingCanvas = LoadingCanvas;
    loadEffectPackage.ConnectAction = [this](bool s) { ConnectEffect(s); };
    loadEffectPackage.LoadingAction = [this](bool s) { LoadEffect(s); };
    sceneStateController_ = std::make_unique<SceneStateController>(this, loadEffectPackage);
    sceneStateController_->SetupSceneStateController();
    sceneStateController_->storyControlManager = storyDriverLookup ? storyDriverLookup(*object()) : nullptr;
    screenResolutionSystem = std::make_unique<ScreenResolutionSystem>(this);
    // Within this class the plain name means the accessor function, so the leading :: is needed to
    // name the type.
    g_popupContent = std::make_unique<::PopupContentDataSystem>(sceneStateController_.get());
    engine::Application::setTargetFrameRate(30);
}

void GameLoop::OnFirstFrame() {
    engine::Application::Current().sleepTimeout = -1;  // never sleep
    GetCameras();
    ClickInitial();
    AudioInitail();
    // Deferred popups and the actions behind them run only while the log flushes its queue.
    if (DebugLogger* logger = world().FindFirstComponent<DebugLogger>()) {
        logger->ForceScrollDown();
    } else {
        engine::Log::Warning("GameLoop: no debug log; queued lines and their actions wait");
    }
}

void GameLoop::OnFrame() {
    if (sceneStateController_) sceneStateController_->StateUpdate();
    ClickEffect();
}

void GameLoop::GetCameras() {
    std::vector<engine::Camera*> persistent;
    for (engine::Camera* camera : engine::Camera::allCameras(world())) {
        if (camera->sceneBuildIndex() == -1) persistent.push_back(camera);
    }
    sceneStateController_->SetCameras(persistent);
}

void GameLoop::ClickInitial() {
    for (int i = 0; i < static_cast<int>(ClickEffectRect.size()); ++i) ClickObject[i] = false;
}

void GameLoop::ClickEffect() {
    if (!world().input().GetPointerDown()) return;
    int slots = static_cast<int>(ClickEffectRect.size());
    // Looks for the first free slot. With three rects and slot 0 busy it stops at 1; with all
    // three busy ClickCount ends at 3 and the click gets no effect.
    for (ClickCount = 0; ClickCount < slots; ++ClickCount) {
        if (!ClickObject[ClickCount]) break;
    }
    if (ClickCount < slots) StartTask(ClickEffectIEnum(ClickCount));
}

engine::Task GameLoop::ClickEffectIEnum(int sort) {
    // Taken until the wait below ends, so no other click moves this rect in the meantime.
    ClickObject[sort] = true;
    engine::UiRect* rect = sort < static_cast<int>(ClickEffectRect.size())
                               ? ClickEffectRect[static_cast<size_t>(sort)]
                               : nullptr;
    if (rect != nullptr) {
        engine::Vector2 pointer = world().input().pointerPosition();
        engine::Object* parent = rect->object()->parent();
        engine::UiRect* parentRect = parent ? parent->GetComponent<engine::UiRect>() : nullptr;
        // localPosition is relative to the parent, so the screen point is converted to the
        // parent's space; without a parent rect it is used as it is. The rect's own z is kept.
        engine::Vector2 local = parentRect ? parentRect->ScreenToLocal(pointer) : pointer;
        rect->object()->localPosition = {local.x, local.y, rect->object()->localPosition.z};
        rect->object()->localAngles = {0.f, 0.f, engine::Random::Range(0.f, 359.f)};
    }
    engine::Animator* anim = sort < static_cast<int>(ClickEffectAnim.size())
                                 ? ClickEffectAnim[static_cast<size_t>(sort)]
                                 : nullptr;
    if (anim != nullptr && !anim->IsInState("Play", 0)) anim->SetTrigger("Play");
    co_await time_15;
    ClickObject[sort] = false;
}

void GameLoop::AudioInitail() {
    _audioController = std::make_unique<AudioController>();
    _audioController->_gameloop = this;
    _audioController->_musicAudio = MusicAudio;
    _audioController->_soundEffectAudio = SoundEffectAudio;
    _audioController->_musicAudioSource = engine::Ref<engine::AudioSource>(MusicAudioSource);
    _audioController->_soundEffectAudioSource = engine::Ref<engine::AudioSource>(SoundEffectAudioSource);
    _audioController->Initial();
}

// Builds one linear 0.25 s fade to alpha 1 or 0. Hiding fires the "Stop" trigger, so showTrigger
// matters only for showing. The slot keeps just the newest sequence.
void GameLoop::Fade(engine::CanvasGroup* group, engine::Animator* animator, engine::Tween& slot, bool state,
                    const char* showTrigger) {
    if (group == nullptr) {
        engine::Log::Error("GameLoop: overlay canvas group is not set up");
        return;
    }
    // A new sequence each time; an earlier one keeps running to its end.
    engine::TweenSequence sequence = engine::Tweens::Sequence();
    // The callback runs later, when the group or animator may be gone, so it holds refs and checks
    // them instead of using the raw pointers.
    engine::Ref<engine::CanvasGroup> groupRef(group);
    engine::Ref<engine::Animator> animRef(animator);
    std::string trigger = state ? showTrigger : "Stop";
    sequence.Append(engine::Tweens::Fade(group, state ? 1.f : 0.f, 0.25f)
                        .SetEase(engine::Ease::Linear)
                        .OnStart([groupRef, animRef, state, trigger] {
                            if (auto* g = groupRef.get()) g->blocksRaycasts = state;
                            if (auto* a = animRef.get()) a->SetTrigger(trigger);
                        }));
    slot = sequence;
}

void GameLoop::ConnectEffect(bool state) { Fade(Connect_CG, ConnectAnim, Connecttween, state, "Connecting"); }

void GameLoop::LoadEffect(bool state) { Fade(Load_CG, LoadAnim, Loadtween, state, "Load"); }

void GameLoop::ShowPopupMessage(const std::string& namePopup, const engine::PopupContent& contentData) {
    engine::World* w = engine::World::CurrentOrNull();
    if (w == nullptr) return;
    if (w->Service<engine::PopupFacility>().Show(namePopup, contentData) == nullptr) {
        engine::Log::Error("ShowPopupMessage: no popup template " + namePopup);
    }
}

// Trims whitespace, takes one optional sign and then digits only. " -32768 " gives -32768 and "+7"
// gives 7, while "", "-", "1 2" and "32768" give nothing.
std::optional<int16_t> GameLoop::ParseRejectLevel(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n\v\f");
    if (begin == std::string::npos) return std::nullopt;
    size_t end = text.find_last_not_of(" \t\r\n\v\f") + 1;
    bool negative = false;
    if (text[begin] == '+' || text[begin] == '-') {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end) return std::nullopt;
    int value = 0;
    for (size_t i = begin; i < end; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stopping here keeps value from overflowing on long input, as it is at most 32768 before
        // the next digit. 32768 itself must pass, because "-32768" is valid.
        if (value > 32768) return std::nullopt;
    }
    if (negative) value = -value;
    // After the sign is applied only +32768 can still be out of range.
    if (value > 32767) return std::nullopt;
    return static_cast<int16_t>(value);
}

// Shows the text in a popup whose last button depends on value: 1 goes back to the boot scene, 2
// quits, and other values add no action. The result is false when there is no world or no usable
// template.
bool GameLoop::ShowErrorMessage(const std::string& message, int value) {
    // Reject records and replies bring these texts; a flood stops at the limit.
    const std::string msg = Message_JsonBundle::CutText(message);
    engine::Log::Error(msg);
    engine::World* w = engine::World::CurrentOrNull();
    if (w == nullptr) return false;
    // A fresh copy of the template: no slot keeps an earlier popup's text.
    engine::Popup* popup = w->Service<engine::PopupFacility>().Get("PopupError");
    if (popup == nullptr) return false;
    engine::Button* last = popup->lastButton();
    if (popup->textSlotCount() < 2 || last == nullptr) {
        engine::Log::Error("ShowErrorMessage: PopupError needs a memo slot and a button");
        // Get has already made the copy, so it is destroyed here; otherwise it would stay in the
        // world without being shown.
        w->Destroy(popup->object());
        return false;
    }
    popup->SetText(1, msg);
    // The click only queues the action; it runs when the log reaches the entry.
    last->onClick.AddListener([value] {
        if (value == 1) {
            DebugLogger::AddToList("重新進入登入場景", 0, [] { BackToBoot(); });
        } else if (value == 2) {
            DebugLogger::AddToList("關閉程序", 2, [] { engine::Application::Quit(); });
        }
    });
    popup->Show(false);
    return true;
}

// A missing Level counts as 0, but one that cannot be parsed leads back to the boot scene and
// queues nothing. A Level of " 2 " with a popup queues the text at level 2, and running the entry
// opens a popup whose button quits.
bool GameLoop::QueueReject(const Tanglow::Common::ResponeRejectBundle& bundle, bool withPopup) {
    std::optional<int16_t> level = bundle.Level ? ParseRejectLevel(*bundle.Level) : std::optional<int16_t>(0);
    if (!level) {
        engine::Log::Error("ShowErrorMessage: Level \"" + Message_JsonBundle::CutText(*bundle.Level) +
                           "\" is no 16-bit integer; back to the boot scene");
        BackToBoot();
        return false;
    }
    std::string text = Message_JsonBundle::CutText(bundle.Title.value_or("")) + "\n" +
                       Message_JsonBundle::CutText(bundle.Memo.value_or(""));
    // A callable that does nothing, since calling an empty std::function throws.
    std::function<void()> action = [] {};
    // Text and level are copied into the action, as the bundle may be gone when it runs.
    if (withPopup) action = [text, value = *level] { ShowErrorMessage(text, value); };
    return DebugLogger::AddToList(text, *level, std::move(action));
}

bool GameLoop::ShowErrorMessage(const Tanglow::Common::ResponeRejectBundle& bundle) {
    return QueueReject(bundle, true);
}

// The popup name is ignored: this overload queues the text with no popup behind it, and
// LostConnection picks it by passing a string first.
bool GameLoop::ShowErrorMessage(const std::string& /*namePopup*/,
                                const Tanglow::Common::ResponeRejectBundle& bundle) {
    return QueueReject(bundle, false);
}

void GameLoop::LostConnection() {
    Tanglow::Common::ResponeRejectBundle bundle;
    bundle.Title = "錯誤";
    bundle.Memo = "連線中斷";
    bundle.Level = "1";
    ShowErrorMessage("", bundle);
}

// Without a shell there is no state machine to wind down, so scene 0 is loaded directly.
void GameLoop::BackToBoot() {
    if (GameLoop* shell = Instance()) {
        shell->ReturnToBoot();
        return;
    }
    if (engine::World* w = engine::World::CurrentOrNull()) w->scenes().LoadScene(0);
}

void GameLoop::ReturnToBoot() { StartTask(ReturnToBootTask()); }

engine::Task GameLoop::ReturnToBootTask() {
    if (SceneStateController* controller = sceneStateController_.get()) {
        // A pending load or bundle phase is allowed to finish first. The controller is reset next,
        // and only then is scene 0 loaded, so the reset does not cut into a running load.
        engine::WaitUntil idle(
            [controller] { return !controller->loadPending() && !controller->inBundlePhase(); });
        co_await idle;
        controller->Reset();
    }
    world().scenes().LoadScene(0);
}

void GameLoop::OnQuit() { LogOut(); }

void GameLoop::ScenceTransform(const std::string& nextScene) {
    // "GuessNumber" has a state type but no scene: refusing it here keeps the loading canvas from
    // covering the screen for ever.
    if (nextScene == "GuessNumber") {
        engine::Log::Warning("ScenceTransform: GuessNumber has no scene; request ignored");
        return;
    }
    if (!LoadingManager::Routes(nextScene)) {
        // Refused before the loading scene: the current scene and its state stay as they are.
        ShowErrorMessage("ScenceTransform: no scene named \"" + nextScene + "\"", 0);
        return;
    }
    // Stored before the state change, so the new target is in place when the loading state begins.
    nextScene_ = nextScene;
    sceneStateController_->SetState(std::make_unique<LoadingState>(sceneStateController_.get()),
                                    SceneStateType::LoadingState);
}

void GameLoop::LogOut() {
    const std::string& token = TCPconnection::Token;
    // An empty or blank token means there is no session to end, so no request goes out; all_of is
    // true for an empty string too. The unsigned char parameter keeps isspace defined for bytes
    // above 127.
    if (std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isspace(c) != 0; })) return;
    using namespace Quorvale::HttpConnection;
    HttpConnection* http = HttpConnection::instance();
    if (http == nullptr) {
        engine::Log::Warning("GameLoop.LogOut: no HTTP client; logout not sent");
        return;
    }
    // The token stays: nothing clears it on logout.
    http->SendData(http->Url_Server, http->GetAPI(APICode::Logout), HttpMethod::GET, nullptr,
                   [](const Message_JsonBundle& error) {
                       engine::Log::Info("Memo : " + error.Memo + "\nErr : " + error.Err);
                   },
                   {{"Authorization", token}});
}
