#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "shell/audio/AudioController.h"

namespace engine {
class Button;
class CanvasGroup;
class Object;
class Slider;
}  // namespace engine
class UIEventManager;
class WatchUIManager;

// The lobby's settings page: music and sound-effect sliders heard at once, kept in "VolumeData"
// when the page closes, when the close-game button is pressed and when the application pauses,
// and a close-game question. A plain object the watch hub builds, wires and starts.
class SystemSettingManager {
public:
    using AudioType = AudioController::AudioType;

    // The page's own objects, as the scene makes them; the hub hands them on.
    struct SceneRefs {
        engine::CanvasGroup* settingCG = nullptr;
        engine::Button* exitSettingBtn = nullptr;
        engine::Button* exitGameBtn = nullptr;
        engine::Slider* musicSlider = nullptr;
        engine::Slider* soundEffectSlider = nullptr;
    };
    static constexpr float kFadeSeconds = 0.25f;

    // The hidden page "SettingCG" under parent: close button, close-game button, two 0..1 sliders.
    static SceneRefs BuildScene(engine::Object* parent);

    SystemSettingManager();
    ~SystemSettingManager();
    SystemSettingManager(const SystemSettingManager&) = delete;
    SystemSettingManager& operator=(const SystemSettingManager&) = delete;

    void Initial();
    void VolumeSetting(AudioType _audioType, float _volumeValue);
    void SaveVolume();
    void ExitGameConfirm();
    // Hands the page's objects over, as the hub does before Initial.
    void SetSceneRefs(const SceneRefs& refs);

    WatchUIManager* _watchUIManager = nullptr;
    UIEventManager* _uIEventManager = nullptr;
    engine::CanvasGroup* _settingCG = nullptr;
    engine::Button* _settingBtn = nullptr;
    engine::Button* _exitSettingBtn = nullptr;
    engine::Button* _exitGameBtn = nullptr;
    engine::Slider* _musicSlider = nullptr;
    engine::Slider* _soundEffectSlider = nullptr;
    float MusicVolumeValue = 0.f;
    float SoundEffectlumeValue = 0.f;
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> _qzvjsUserLang;
    std::optional<UserLangData> _userlangdata;
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang;
    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    std::string TipTitle = "TipTitle";
    std::string ExitMemo = "Exit?";

    bool initialized() const { return initialized_; }

private:
    void LocalizeTexts();
    static AudioController* Audio(const char* operation);

    // Listeners on scene widgets check it, so a press after the panel is gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
};
