/*
 * Builds the settings page and connects its buttons and volume sliders to the fades, the audio
 * controller and the quit question. BuildScene creates the widgets, SetSceneRefs takes them over,
 * and Initial then adds the listeners, so the refs have to be set before Initial runs. A slider
 * move goes to the audio controller at once and is also kept in a field. SaveVolume hands both
 * fields over for storing when the page closes or the exit button is pressed.
 */
#include "lobby/SystemSettingManager.h"

#include <functional>
#include <utility>

#include "data/lang/UserLangTexts.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/tweens/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiStyle.h"
#include "net/http/Message_JsonBundle.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/ui/UIEventManager.h"

// Without a parent the refs go back as constructed, with no widget made, so a caller has to be
// ready for empty refs. SetSceneRefs accepts them, and Initial skips a widget that is null.
SystemSettingManager::SceneRefs SystemSettingManager::BuildScene(engine::Object* parent) {
    using engine::UiBuilder;
    SceneRefs refs;
    if (parent == nullptr) {
        engine::Log::Error("SystemSettingManager.BuildScene: no parent");
        return refs;
    }
    engine::Object* page = UiBuilder::CreatePanel(parent, "SettingCG", {0.f, 0.f}, {1000.f, 1400.f});
    refs.settingCG = page->GetComponent<engine::CanvasGroup>();
    // The page starts closed: invisible, and letting touches through to the lobby beneath. Both
    // settings are needed, as an invisible group that still blocks raycasts would swallow taps.
    refs.settingCG->setAlpha(0.f);
    refs.settingCG->blocksRaycasts = false;
    UiBuilder::CreateLabel(page, "MusicText", "Music", {-300.f, 200.f}, {240.f, 60.f})->raycastTarget = false;
    refs.musicSlider = UiBuilder::CreateSlider(page, "MusicSlider", {120.f, 200.f}, {560.f, 60.f});
    UiBuilder::CreateLabel(page, "SoundEffectText", "Sound", {-300.f, 0.f}, {240.f, 60.f})->raycastTarget =
        false;
    refs.soundEffectSlider = UiBuilder::CreateSlider(page, "SoundEffectSlider", {120.f, 0.f}, {560.f, 60.f});
    refs.exitGameBtn =
        UiBuilder::CreateButton(page, "ExitGameBtn", "Exit game", {0.f, -300.f}, {400.f, 120.f});
    engine::UiStyle::SetButton(refs.exitGameBtn, engine::UiStyle::Tone::Danger);
    refs.exitSettingBtn =
        UiBuilder::CreateButton(page, "ExitSettingBtn", "Close", {400.f, 620.f}, {140.f, 100.f});
    return refs;
}

SystemSettingManager::SystemSettingManager() = default;

// Listeners left on the scene's widgets find the token gone and do nothing.
SystemSettingManager::~SystemSettingManager() { *alive_ = false; }

void SystemSettingManager::SetSceneRefs(const SceneRefs& refs) {
    _settingCG = refs.settingCG;
    _exitSettingBtn = refs.exitSettingBtn;
    _exitGameBtn = refs.exitGameBtn;
    _musicSlider = refs.musicSlider;
    _soundEffectSlider = refs.soundEffectSlider;
}

// Looks the controller up again on each call instead of keeping a pointer, and returns null after
// logging which operation wanted it. Callers test the result, so without audio the page still
// opens and closes.
AudioController* SystemSettingManager::Audio(const char* operation) {
    GameLoop* shell = GameLoop::Instance();
    AudioController* audio = shell != nullptr ? shell->audioController() : nullptr;
    if (audio == nullptr)
        engine::Log::Error(std::string("SystemSettingManager.") + operation + ": no audio player");
    return audio;
}

// Fills the button labels and the two texts of the quit question. ExitGameConfirm reads these
// members later, so this has to run before the exit button can be pressed.
void SystemSettingManager::LocalizeTexts() {
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userlangdata, user_lang}, folderName,
                                 {{strbtnConfirm, "Confirm"},
                                  {strbtnCacnel, "Cacnel"},
                                  {TipTitle, "TipTitle"},
                                  {ExitMemo, "ExitMemo"}})) {
        // The page still works; its texts stay in English.
        engine::Log::Error("SystemSettingManager.Initial: the language choice cannot be read; English texts");
    }
}

// Meant to run once per panel: the listeners are added without removing earlier ones, so a second
// call would make each click act twice.
void SystemSettingManager::Initial() {
    LocalizeTexts();
    // Listeners hold a weak_ptr, not a share, so the token expires together with this panel. The
    // expiry test has to come before anything that touches the captured this.
    std::weak_ptr<bool> alive = alive_;
    // Runs action on this panel unless it is gone.
    auto guarded = [this, alive](std::function<void(SystemSettingManager&)> action) {
        return [this, alive, action = std::move(action)] {
            if (!alive.expired()) action(*this);
        };
    };

    if (_settingBtn != nullptr) {
        _settingBtn->onClick.AddListener(guarded([](SystemSettingManager& m) {
            if (m._uIEventManager != nullptr)
                m._uIEventManager->FadeInOut(m._settingCG, true, kFadeSeconds, engine::Ease::Linear);
        }));
    }
    if (_exitSettingBtn != nullptr) {
        _exitSettingBtn->onClick.AddListener(guarded([](SystemSettingManager& m) {
            if (m._uIEventManager != nullptr)
                m._uIEventManager->FadeInOut(m._settingCG, false, kFadeSeconds, engine::Ease::Linear);
            // The sliders have only changed the live volume until now; closing the page is what
            // stores it.
            m.SaveVolume();
        }));
    }
    if (_exitGameBtn != nullptr) {
        _exitGameBtn->onClick.AddListener(guarded([](SystemSettingManager& m) {
            m.ExitGameConfirm();
            // Runs as soon as the question has been requested, without waiting for the answer, so
            // the volumes are stored before a confirmed quit can end the application.
            m.SaveVolume();
        }));
    }
    // The pointer to member lets one lambda serve both sliders: each listener carries its audio
    // type and the field that SaveVolume reads later.
    auto sliderAction = [this, alive](AudioType type, float SystemSettingManager::*field) {
        return [this, alive, type, field](float v) {
            if (alive.expired()) return;
            VolumeSetting(type, v);
            this->*field = v;
        };
    };
    if (_musicSlider != nullptr)
        _musicSlider->onValueChanged.AddListener(
            sliderAction(AudioType::Music, &SystemSettingManager::MusicVolumeValue));
    if (_soundEffectSlider != nullptr)
        _soundEffectSlider->onValueChanged.AddListener(
            sliderAction(AudioType::SoundEffect, &SystemSettingManager::SoundEffectlumeValue));

    // The listeners are already attached here, so a change reported by SetValue may write a
    // slider's adjusted value into a field. The direct assignments therefore come after both
    // SetValue calls. Without audio the fields keep their earlier values.
    if (AudioController* audio = Audio("Initial")) {
        float music = audio->GetVolumeValue(AudioType::Music);
        float effects = audio->GetVolumeValue(AudioType::SoundEffect);
        if (_musicSlider != nullptr) _musicSlider->SetValue(music);
        if (_soundEffectSlider != nullptr) _soundEffectSlider->SetValue(effects);
        // Whatever the sliders' ranges made of them, the fields start from the stored volumes.
        MusicVolumeValue = music;
        SoundEffectlumeValue = effects;
    }
    initialized_ = true;
}

void SystemSettingManager::VolumeSetting(AudioType _audioType, float _volumeValue) {
    if (AudioController* audio = Audio("VolumeSetting")) audio->Set_Volume(_audioType, _volumeValue);
}

void SystemSettingManager::SaveVolume() {
    if (AudioController* audio = Audio("SaveVolume"))
        audio->SaveVolumeValue(MusicVolumeValue, SoundEffectlumeValue);
}

// Only shows the question. The first callback, paired with strbtnConfirm, quits the application;
// the second does nothing and leaves the game running.
void SystemSettingManager::ExitGameConfirm() {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error(
            "SystemSettingManager.ExitGameConfirm: no popup builder; the question is not shown");
        return;
    }
    Message_JsonBundle question;
    question.Title = TipTitle;
    question.Memo = ExitMemo;
    question.Err = "";
    question.Level = "-1";
    GameLoop::ShowPopupMessage("PopupConnection",
                               popups->GetError(question, {[] { engine::Application::Quit(); }, [] {}},
                                                strbtnConfirm, strbtnCacnel));
}
