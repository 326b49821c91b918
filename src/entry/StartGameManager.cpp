/*
 * Runs the title scene's start sequence as tasks. Entering the state goes straight into that
 * sequence without waiting for input, and StartGameEvent starts the same one again. The UI
 * pointers are optional: a scene that leaves one null skips that step but still asks for the login
 * scene.
 */
#include "entry/StartGameManager.h"

#include "engine/core/Ref.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "shell/loop/GameLoop.h"

void StartGameManager::StateBegin() {
    ISceneManager::StateBegin();
    Initialize();
}

void StartGameManager::Initialize() {
    engine::Log::Error("StartGameManager-Initialize");
    if (VersionText != nullptr) VersionText->text = "v" + engine::Application::version();
    StartTask(WaitStartAnim());
}

void StartGameManager::StartGameEvent() {
    engine::Log::Error("StartGameManager-StartGameEvent");
    StartTask(WaitStartAnim());
}

engine::Task StartGameManager::WaitStartAnim() {
    if (BlackFade_CG != nullptr) {
        // The tween's callback runs later, when the group may be gone, so it holds a Ref and tests
        // it instead of keeping the raw pointer.
        engine::Ref<engine::CanvasGroup> cover(BlackFade_CG);
        engine::Tweens::Fade(BlackFade_CG, 1.f, 1.f).SetEase(engine::Ease::Linear).OnStart([cover] {
            if (engine::CanvasGroup* group = cover.get()) group->blocksRaycasts = true;
        });
    }
    if (StartGameAnim != nullptr) StartGameAnim->SetTrigger("StartGame");
    // The fade is not awaited; this wait has the fade's default length of one second, so
    // shortening it alone would switch scenes before the screen is black.
    co_await time_1;
    if (GameLoop* shell = GameLoop::Instance()) {
        shell->ScenceTransform("Login");
    } else {
        engine::Log::Error("StartGameManager: no shell; the login scene is not asked for");
    }
}

engine::Task StartGameManager::SplashImage() {
    if (BlackFade_CG != nullptr) {
        engine::Ref<engine::CanvasGroup> cover(BlackFade_CG);
        // Raycasts stay blocked through the two-second fade and are released only on completion.
        engine::Tweens::Fade(BlackFade_CG, 0.f, 2.f).SetEase(engine::Ease::InQuad).OnComplete([cover] {
            if (engine::CanvasGroup* group = cover.get()) group->blocksRaycasts = false;
        });
    }
    co_await time_2;
}
