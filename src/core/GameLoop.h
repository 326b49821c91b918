#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AudioController.h"
#include "core/LoadEffectPackage.h"
#include "core/SceneStateController.h"
#include "core/ScreenResolutionSystem.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/PopupContent.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/Waits.h"

namespace engine {
class Animator;
class AudioSource;
class CanvasGroup;
class UiRect;
}  // namespace engine
class PopupContentDataSystem;

// The persistent shell: owns the scene-state machine, the popup content builder and the audio
// controller, shows the loading and connecting overlays, plays a tap effect wherever the player
// touches, turns a scene name into a scene change through the loading scene, and logs out on quit.
class GameLoop : public engine::Component {
public:
    GameLoop();
    ~GameLoop() override;

    static GameLoop* Instance();
    // Replaced by every shell that is created.
    static class PopupContentDataSystem* PopupContentDataSystem();

    SceneStateController* sceneStateController() const { return sceneStateController_.get(); }
    const std::string& nextScene() const { return nextScene_; }
    AudioController* audioController() const { return _audioController.get(); }

    void ScenceTransform(const std::string& nextScene);
    void LogOut();
    void ConnectEffect(bool state);
    void LoadEffect(bool state);
    void GetCameras();
    void ClickInitial();
    void ClickEffect();
    void AudioInitail();

    // Shows the named popup template with this content, animated.
    static void ShowPopupMessage(const std::string& namePopup, const engine::PopupContent& contentData);

    // Set up with the scene.
    engine::Object* LoadingCanvas = nullptr;
    engine::CanvasGroup* Connect_CG = nullptr;
    engine::Animator* ConnectAnim = nullptr;
    engine::Tween Connecttween;
    engine::CanvasGroup* Load_CG = nullptr;
    engine::Animator* LoadAnim = nullptr;
    engine::Tween Loadtween;
    std::vector<engine::UiRect*> ClickEffectRect;
    std::vector<engine::Animator*> ClickEffectAnim;
    std::map<int, bool> ClickObject;
    int ClickCount = 0;
    std::vector<engine::AudioClip> MusicAudio;
    std::vector<engine::AudioClip> SoundEffectAudio;
    engine::AudioSource* MusicAudioSource = nullptr;
    engine::AudioSource* SoundEffectAudioSource = nullptr;

    // Resolution values; nothing applies them.
    bool fullscreen = true;
    int width = 1080;
    int height = 1920;
    int preferredRefreshRate = 0;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnQuit() override;

private:
    engine::Task ClickEffectIEnum(int sort);
    void Fade(engine::CanvasGroup* group, engine::Animator* animator, engine::Tween& slot, bool state,
              const char* showTrigger);

    std::unique_ptr<SceneStateController> sceneStateController_;
    std::unique_ptr<ScreenResolutionSystem> screenResolutionSystem;
    LoadEffectPackage loadEffectPackage;
    std::string nextScene_;
    std::unique_ptr<AudioController> _audioController;
    engine::WaitSeconds time_15{1.5f};
};
