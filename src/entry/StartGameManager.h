#pragma once
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "shell/states/ISceneManager.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Label;
}  // namespace engine

// The title scene's manager: shows the version, plays the start animation, fades to black and
// asks for the login scene one second later.
class StartGameManager : public ISceneManager {
public:
    engine::Animator* StartGameAnim = nullptr;
    engine::CanvasGroup* BlackFade_CG = nullptr;
    engine::Label* VersionText = nullptr;
    engine::WaitSeconds time_1{1.f};
    engine::WaitSeconds time_2{2.f};
    engine::Button* startGameButton = nullptr;
    bool gameIsFirstStart = true;

    void StateBegin() override;
    void Initialize();
    void StartGameEvent();
    engine::Task WaitStartAnim();
    engine::Task SplashImage();
};
