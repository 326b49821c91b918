#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/popups/PopupContent.h"
#include "engine/standins/AudioClip.h"
#include "engine/tasks/Waits.h"
#include "engine/tweens/Tween.h"
#include "shell/audio/AudioController.h"
#include "shell/loop/LoadEffectPackage.h"
#include "shell/loop/ScreenResolutionSystem.h"
#include "shell/states/SceneStateController.h"

namespace engine {
class Animator;
class AudioSource;
class CanvasGroup;
class UiRect;
}  // namespace engine
namespace Tanglow::Common {
struct ResponeRejectBundle;
}
class PopupContentDataSystem;

// The persistent shell: owns the scene-state machine, the popup content builder and the audio
// controller, shows the loading and connecting overlays, plays a tap effect wherever the player
// touches, turns a scene name into a scene change through the loading scene, and logs out on quit.
class GameLoop : public engine::Component {
public:
    GameLoop();
    ~GameLoop() override;

    static GameLoop* Instance();
    // Built by the persistent shell; a second shell leaves it alone.
    static class PopupContentDataSystem* PopupContentDataSystem();

    SceneStateController* sceneStateController() const { return sceneStateController_.get(); }
    const std::string& nextScene() const { return nextScene_; }
    AudioController* audioController() const { return _audioController.get(); }

    // Finds the story driver on the shell object or its children (none when absent). The scene
    // builder hands it over: the story driver belongs to a folder above the shell.
    std::function<StoryControlManager*(engine::Object&)> storyDriverLookup;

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
    // Shows msg as the memo of "PopupError" at once. Its button queues on the debug log, for
    // value 1, the return to the boot scene and, for value 2, the quit. False (logged) when the
    // template has no memo slot or no button.
    static bool ShowErrorMessage(const std::string& msg, int value);
    // Queues the record's title and memo on the debug log, at the level its Level gives, with
    // the action that shows them in "PopupError". A Level that is no 16-bit integer sends the game
    // back to the boot scene and gives false.
    static bool ShowErrorMessage(const Tanglow::Common::ResponeRejectBundle& bundle);
    // The same, with no popup behind the line.
    static bool ShowErrorMessage(const std::string& namePopup,
                                 const Tanglow::Common::ResponeRejectBundle& bundle);
    static void LostConnection();
    // A reject record's Level: a signed 16-bit decimal integer, white space around it and a
    // leading sign allowed; none for anything else.
    static std::optional<int16_t> ParseRejectLevel(const std::string& text);
    // The persistent shell's way back to the boot scene: once no scene change is in progress, it
    // ends and forgets the current state, so the boot scene's first change is taken whatever
    // state the game was in, then loads build scene 0. Without a shell the scene just loads.
    static void BackToBoot();
    void ReturnToBoot();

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
    engine::Task ReturnToBootTask();
    static bool QueueReject(const Tanglow::Common::ResponeRejectBundle& bundle, bool withPopup);
    void Fade(engine::CanvasGroup* group, engine::Animator* animator, engine::Tween& slot, bool state,
              const char* showTrigger);

    std::unique_ptr<SceneStateController> sceneStateController_;
    std::unique_ptr<ScreenResolutionSystem> screenResolutionSystem;
    LoadEffectPackage loadEffectPackage;
    std::string nextScene_;
    std::unique_ptr<AudioController> _audioController;
    engine::WaitSeconds time_15{1.5f};
};
