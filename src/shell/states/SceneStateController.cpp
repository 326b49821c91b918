/*
 * Moves the shell from one scene state to the next. SetState ends the old state, stores the new
 * one and starts a task that loads the scene, directly or after its bundles, holds activation
 * until the load is ready, and then calls StateBegin. While asyncOperation or bundlePhase_ is set,
 * another change is turned away; both are clear during the last wait, for the scene's
 * initialisation, which a later change may cut short. m_bRunBegin lets per-frame updates through
 * once StateBegin has returned.
 */
#include "shell/states/SceneStateController.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/standins/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "shell/states/ISceneManager.h"

SceneStateController::SceneStateController(engine::Component* host, LoadEffectPackage package)
    : host_(host), loadEffectPackage(std::move(package)) {}

// The load task runs on the host's world but uses this controller's members, so it is stopped
// before they are destroyed.
SceneStateController::~SceneStateController() {
    if (host_ != nullptr && loadTask_) host_->world().tasks().Stop(loadTask_);
}

// Looks up the canvas group that SetLoadCanvas drives. Until one has been found, SetLoadCanvas
// logs an error and changes nothing.
void SceneStateController::SetupSceneStateController() {
    if (loadEffectPackage.LoadingCanvas != nullptr) {
        canvasGroupLoad = engine::Ref<engine::CanvasGroup>(
            loadEffectPackage.LoadingCanvas->GetComponent<engine::CanvasGroup>());
    }
}

void SceneStateController::SetCameras(const std::vector<engine::Camera*>& cameras) {
    cameras_.clear();
    for (engine::Camera* c : cameras) cameras_.emplace_back(c);
}

std::vector<engine::Camera*> SceneStateController::cameras() const {
    std::vector<engine::Camera*> out;
    for (const auto& c : cameras_) {
        // A camera whose reference has become empty is left out, so callers get no null pointers.
        if (engine::Camera* camera = c.get()) out.push_back(camera);
    }
    return out;
}

// An empty name means that the type has no scene. Null, InitedState and GuessState end up there,
// and of these SetState takes only InitedState.
std::string SceneStateController::GetSceneName(SceneStateType loadSceneType) {
    switch (loadSceneType) {
        case SceneStateType::LoginState:
            return "01.SceneLogin";
        case SceneStateType::SelectPlayerState:
            return "02.SceneSelectPlayer";
        case SceneStateType::MainLobbyState:
            return "03.SceneMainLobby";
        case SceneStateType::BattleStoryState:
            return "04.SceneBattle";
        case SceneStateType::EntertainmentState:
            return "05.SceneEntertainment";
        case SceneStateType::SlotState:
            return "28.SlotMachine";
        case SceneStateType::LoadingState:
            return "90.SceneLoadingPage";
        case SceneStateType::StartGameState:
            return "99.SceneStartGame";
        default:
            return "";
    }
}

bool SceneStateController::Isprogress() const {
    return asyncOperation && asyncOperation->readyForActivation();
}

void SceneStateController::SetState(std::unique_ptr<ISceneState> state, SceneStateType loadSceneType) {
    // A request for the current type, or one made while a scene load is pending, is dropped
    // without a log line, and the state passed in is destroyed on return.
    if (loadSceneType == nowSceneStateType || asyncOperation) return;
    if (bundlePhase_) {
        engine::Log::Warning(std::string("SetState refused while the bundles of an earlier change load: ") +
                             SceneStateTypeName(loadSceneType));
        return;
    }
    // InitedState passes without a scene name: BundleLoad returns at once for it, so the state is
    // held but its StateBegin is not called.
    if (loadSceneType != SceneStateType::InitedState && GetSceneName(loadSceneType).empty()) {
        // Nothing would load and the current scene would lose its state.
        engine::Log::Error(std::string("SetState refused: no scene for ") +
                           SceneStateTypeName(loadSceneType));
        return;
    }
    // Holds back StateUpdate until the new state has begun.
    m_bRunBegin = false;
    // An earlier change still waiting for its scene's initialisation must not finish (and close
    // the loading canvas) in the middle of this one; close it now, or it covers the next scene.
    StopWaitingChange();
    bool direct =
        loadSceneType == SceneStateType::LoginState || loadSceneType == SceneStateType::LoadingState;
    loadTask_ = host_->StartTask(direct ? DirectLoad(loadSceneType) : BundleLoad(loadSceneType));
    EndCurrentState();
    // The old state has had its StateEnd by now; this assignment destroys it.
    sceneState = std::move(state);
    nowSceneStateType = loadSceneType;
}

bool SceneStateController::Reset() {
    // Past this check the only task that can still be running is one waiting for a scene's
    // initialisation, which StopWaitingChange ends.
    if (asyncOperation || bundlePhase_) {
        engine::Log::Warning("SceneStateController: no reset while a scene change loads");
        return false;
    }
    StopWaitingChange();
    EndCurrentState();
    sceneState.reset();
    // With the type back at Null, even the scene that was just current can be requested again;
    // otherwise SetState would drop it as unchanged.
    nowSceneStateType = SceneStateType::Null;
    m_bRunBegin = false;
    return true;
}

// Calls StateEnd but keeps the object; the caller then replaces or resets it.
void SceneStateController::EndCurrentState() {
    if (!sceneState) return;
    // The scene goes anyway; a failing end must not stop the change halfway.
    try {
        sceneState->StateEnd();
    } catch (const std::exception& e) {
        engine::Log::Error("SceneStateController: " + sceneState->ToString() + " StateEnd failed");
        engine::Log::Error(std::string("原因 : ") + e.what());
    } catch (...) {
        engine::Log::Error("SceneStateController: " + sceneState->ToString() + " StateEnd failed");
    }
}

void SceneStateController::StopWaitingChange() {
    // A change still waiting for its scene's initialisation would close the loading canvas
    // later; close it now instead.
    if (loadTask_ && host_->world().tasks().IsRunning(loadTask_)) {
        host_->world().tasks().Stop(loadTask_);
        SetLoadAnim(false);
    }
    loadTask_ = {};
}

void SceneStateController::StateUpdate() {
    if (sceneState && m_bRunBegin) sceneState->StateUpdate();
}

void SceneStateController::InjectionSceneManager(ISceneManager* manager) {
    // The manager goes to the state held now, which during a load is already the new one. With no
    // state held it is dropped.
    if (sceneState) sceneState->SetSceneManager(manager);
}

// Returns true once the state has begun. If StateBegin throws a std::exception, the application is
// told to quit, the flags stay as they were and the caller's task ends.
bool SceneStateController::BeginCurrentState(bool bundlePath) {
    try {
        if (sceneState) sceneState->StateBegin();
    } catch (const std::exception& e) {
        if (bundlePath) {
            engine::Log::Error("跳出錯誤訊息UI" + (sceneState ? sceneState->ToString() : std::string()) +
                               "初始化失敗");
            engine::Log::Error(std::string("原因 : ") + e.what());
        }
        engine::Application::Quit();
        return false;
    }
    // Cleared only after StateBegin, so a SetState made from inside it is still dropped as a
    // change during a load. From here on a new change is accepted.
    asyncOperation.reset();
    m_bRunBegin = true;
    return true;
}

engine::Task SceneStateController::DirectLoad(SceneStateType type) {
    auto load = host_->world().scenes().LoadSceneInBackground(GetSceneName(type));
    if (!load) co_return;  // logged by the scene registry
    asyncOperation = load;
    // Holds the loaded scene back until Isprogress reports it ready; it is then let in and
    // awaited, so StateBegin runs with the load complete.
    load->activationAllowed = false;
    co_await engine::WaitUntil([this] { return Isprogress(); });
    load->activationAllowed = true;
    co_await load;
    if (!BeginCurrentState(false)) co_return;
    co_await WaitInitializeThenFinish(false);
}

engine::Task SceneStateController::BundleLoad(SceneStateType type) {
    if (type == SceneStateType::InitedState) co_return;
    AssetBundleManager* bundles = AssetBundleManager::instance();
    if (bundles == nullptr) {
        engine::Log::Error("AssetBundleManager is missing; cannot load " + GetSceneName(type));
        co_return;
    }
    bundlePhase_ = true;
    // A load that timed out may report later; its flag must not pass this wait.
    bundles->_isLoadDone = false;
    bundles->LoadEvent(static_cast<int>(type));
    const engine::Clock& clock = host_->world().clock();
    // Unscaled time keeps the limit at 60 real seconds whatever the game's time scale is.
    const int64_t deadline = clock.unscaledTimeNs() + engine::Clock::SecondsToNs(kBundleLoadTimeoutSeconds);
    co_await engine::WaitUntil([&clock, deadline] {
        // The manager is fetched again on each check, as it may go away during the wait. A missing
        // manager, success, failure or the deadline each end the wait.
        auto* b = AssetBundleManager::instance();
        return b == nullptr || b->_isLoadDone || b->_isLoadFailed || clock.unscaledTimeNs() >= deadline;
    });
    // Cleared before the result is looked at, so that the early returns below do not leave later
    // changes refused.
    bundlePhase_ = false;
    bundles = AssetBundleManager::instance();
    if (bundles == nullptr) co_return;
    // Success is tested first, so a load that finished right at the deadline still counts.
    if (!bundles->_isLoadDone) {
        GiveUpBundleLoad(type, bundles->_isLoadFailed ? bundles->loadError : std::string());
        co_return;
    }
    SetLoadAnim(true);
    bundles->_isLoadDone = false;
    auto load = host_->world().scenes().LoadSceneInBackground(GetSceneName(type));
    if (!load) {
        SetLoadCanvas(false);
        SetLoadAnim(false);
        co_return;
    }
    asyncOperation = load;
    load->activationAllowed = false;
    Start_Progress = 0.f;
    End_Progress = 0.f;
    for (;;) {
        if (load->progress() < 0.9f) {
            // The target is the progress cut to a whole percent, and the shown value climbs
            // towards it by at most 1 per frame. At progress 0.456 the target is 45, so a shown 10
            // becomes 11 in this frame.
            End_Progress = static_cast<float>(static_cast<int>(load->progress() * 100.f));
            if (Start_Progress < End_Progress) Start_Progress += 1.f;
            co_await EOF_;
            continue;
        }
        // From 0.9 on, the shown value runs up to 100 before activation is allowed. Starting from
        // 45 this takes 55 frames.
        End_Progress = 100.f;
        while (Start_Progress < End_Progress) {
            Start_Progress += 1.f;
            co_await EOF_;
        }
        break;
    }
    co_await engine::WaitUntil([this] { return Isprogress(); });
    load->activationAllowed = true;
    co_await load;
    if (!BeginCurrentState(true)) co_return;
    co_await WaitInitializeThenFinish(true);
}

void SceneStateController::GiveUpBundleLoad(SceneStateType type, const std::string& failure) {
    // The earlier state has ended and the new one never begins: forget it, so any change is
    // taken next, and offer the way back through the boot scene.
    sceneState.reset();
    nowSceneStateType = SceneStateType::Null;
    m_bRunBegin = false;
    SetLoadAnim(false);
    // An empty text selects the time limit message, which shows 60.0 as 60.
    if (!failure.empty()) {
        GameLoop::ShowErrorMessage("The resources of " + GetSceneName(type) + " did not load: " + failure, 1);
        return;
    }
    GameLoop::ShowErrorMessage("The resources of " + GetSceneName(type) + " did not load within " +
                                   std::to_string(static_cast<int>(kBundleLoadTimeoutSeconds)) + " s",
                               1);
}

engine::Task SceneStateController::WaitInitializeThenFinish(bool bundlePath) {
    // This wait has no time limit of its own; a later SetState or Reset ends it through
    // StopWaitingChange.
    co_await engine::WaitUntil([this] { return sceneState && sceneState->GetIsInitialize(); });
    GcPager();
    // Only the bundle path opened the loading canvas, so only that path closes it.
    if (bundlePath) {
        SetLoadCanvas(false);
        SetLoadAnim(false);
    }
}

void SceneStateController::SetLoadCanvas(bool isOpen) {
    engine::CanvasGroup* group = canvasGroupLoad.get();
    if (group == nullptr) {
        engine::Log::Error("SceneStateController: the loading canvas has no canvas group");
        return;
    }
    // The three settings change together: an open canvas is visible and takes the presses, a
    // closed one is invisible and lets them through to the scene.
    group->setAlpha(isOpen ? 1.f : 0.f);
    group->interactable = isOpen;
    group->blocksRaycasts = isOpen;
}

void SceneStateController::SetLoadAnim(bool isOpen) {
    SetLoadCanvas(isOpen);
    if (loadEffectPackage.LoadingAction) loadEffectPackage.LoadingAction(isOpen);
}

// Uses the same canvas as SetLoadAnim, so closing either one hides the canvas for both.
void SceneStateController::SetConnectAnim(bool isOpen) {
    SetLoadCanvas(isOpen);
    if (loadEffectPackage.ConnectAction) loadEffectPackage.ConnectAction(isOpen);
}
