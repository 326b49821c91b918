#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncLoad.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "shell/loop/LoadEffectPackage.h"
#include "shell/states/ISceneState.h"
#include "shell/states/SceneStateType.h"

namespace engine {
class Camera;
class CanvasGroup;
class Component;
}  // namespace engine
class ISceneManager;
class StoryControlManager;

// The scene-state machine: holds the current state and its type, loads the state's scene (directly
// for the login and loading scenes, after the scene's bundles for the others), begins the state once
// the scene is active, waits for the scene's initialisation, and runs the state's per-frame step.
class SceneStateController {
public:
    // Bundles come from the local cache; a load that reports nothing within this is given up.
    static constexpr double kBundleLoadTimeoutSeconds = 60.0;

    SceneStateController(engine::Component* host, LoadEffectPackage package);
    ~SceneStateController();

    void SetupSceneStateController();
    void SetState(std::unique_ptr<ISceneState> state, SceneStateType loadSceneType);
    void StateUpdate();
    void InjectionSceneManager(ISceneManager* manager);
    // Ends and forgets the current state, so the next change is taken whatever it is (the way
    // back to the boot scene). Refused (logged, false) while a scene load or bundle phase runs.
    bool Reset();
    ISceneState* GetSceneState() const { return sceneState.get(); }
    SceneStateType NowSceneStateType() const { return nowSceneStateType; }
    static std::string GetSceneName(SceneStateType loadSceneType);
    bool Isprogress() const;

    void SetLoadCanvas(bool isOpen);
    void SetLoadAnim(bool isOpen);
    void SetConnectAnim(bool isOpen);
    void SetLoadCanvasClose() { SetLoadCanvas(false); }
    void GcPager() {}
    void SetProgressSprite() {}

    // Read by tests and the shell.
    bool runBegin() const { return m_bRunBegin; }
    bool loadPending() const { return static_cast<bool>(asyncOperation); }
    bool inBundlePhase() const { return bundlePhase_; }
    float startProgress() const { return Start_Progress; }

    StoryControlManager* storyControlManager = nullptr;

    // The shell's persistent cameras, appended to each scene's camera stack.
    void SetCameras(const std::vector<engine::Camera*>& cameras);
    std::vector<engine::Camera*> cameras() const;

private:
    engine::Task DirectLoad(SceneStateType type);
    engine::Task BundleLoad(SceneStateType type);
    engine::Task WaitInitializeThenFinish(bool bundlePath);
    bool BeginCurrentState(bool bundlePath);
    void StopWaitingChange();
    void EndCurrentState();
    void GiveUpBundleLoad(SceneStateType type, const std::string& failure);

    engine::Component* host_;
    engine::Ref<engine::CanvasGroup> canvasGroupLoad;
    std::vector<engine::Ref<engine::Camera>> cameras_;
    std::unique_ptr<ISceneState> sceneState;
    bool m_bRunBegin = false;
    std::shared_ptr<engine::AsyncLoad> asyncOperation;
    LoadEffectPackage loadEffectPackage;
    SceneStateType nowSceneStateType = SceneStateType::Null;
    float Start_Progress = 0.f;
    float End_Progress = 0.f;
    engine::EndOfFrame EOF_;
    engine::TaskHandle loadTask_;
    bool bundlePhase_ = false;
};
