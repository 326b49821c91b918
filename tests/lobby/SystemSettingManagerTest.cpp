// The settings page: volumes heard at once and kept only when the page closes, the game's close
// button or a pause; the close-game question and its texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "LobbyFixture.h"
#include "data/lang/LanguageManager.h"
#include "engine/platform/Application.h"
#include "engine/popups/Popup.h"
#include "engine/standins/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "lobby/SystemSettingManager.h"
#include "shell/audio/AudioController.h"
#include "shell/ui/UIEventManager.h"

namespace {

using AudioType = AudioController::AudioType;
using VolumeFile = QZV_Script::QZVJsonManager<AudioController::VolumeData>;

// The shell booted with volumes 0.6 and 0.4 kept, and the page built as the lobby builds it:
// its objects under a canvas of the current scene, the watch's settings button, the hub's fade
// object, then Initial.
class SettingsTest : public lobbytest::LobbyTest {
protected:
    // The volumes are saved before any page exists, and they differ, so sliders wired the wrong
    // way round would show.
    SettingsTest() { audio()->SaveVolumeValue(0.6f, 0.4f); }

    AudioController* audio() { return shell()->audioController(); }
    // Reads the file anew on each call, so it gives what is kept on disk and not what the audio
    // player holds at the moment.
    static std::optional<AudioController::VolumeData> Kept() {
        return VolumeFile("Scripts/00.Core/JsonData", "VolumeData", {}).Load();
    }
    void UseLanguage(const std::string& choice) {
        UserLangData lang;
        lang.userLang = choice;
        QZV_Script::QZVJsonManager<UserLangData> file("Scripts/00.Core/JsonData", "userLang", lang);
        file.Save();
        LanguageManager::Instance()->loadLanguage();
        file.Save();  // an empty choice is replaced by the table's loader; the panel reads this one
    }

    // Fields and scene references are set before Initial, which works with them. The fixture owns
    // the page; the reference holds until the next MakePage or the end of the test.
    SystemSettingManager& MakePage() {
        engine::Object* canvas = engine::UiBuilder::CreateCanvas(world(), "WatchCanvas")->object();
        refs = SystemSettingManager::BuildScene(canvas);
        settingBtn = engine::UiBuilder::CreateButton(canvas, "SettingBtn", "Settings", {0, -860}, {140, 120});
        page = std::make_unique<SystemSettingManager>();
        page->_uIEventManager = &fades;
        page->_settingBtn = settingBtn;
        page->SetSceneRefs(refs);
        page->Initial();
        return *page;
    }
    engine::Popup* ShownPopup() {
        // A popup asked for now may appear only in the next frame. The result can be null, so
        // callers check it.
        stepFrames(1);
        return topPopup();
    }

    // Declared before the page, so it is destroyed after it and the pointer the page holds stays
    // valid for the page's whole life.
    UIEventManager fades;
    SystemSettingManager::SceneRefs refs;
    engine::Button* settingBtn = nullptr;
    std::unique_ptr<SystemSettingManager> page;
};

TEST_F(SettingsTest, OpeningAndClosingWithoutSlidingKeepsTheVolumesKeptBefore) {
    MakePage();
    EXPECT_FLOAT_EQ(refs.musicSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(refs.soundEffectSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(page->MusicVolumeValue, 0.6f);
    EXPECT_FLOAT_EQ(page->SoundEffectlumeValue, 0.4f);

    settingBtn->Press();
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(refs.settingCG->alpha(), 1.f);
    EXPECT_TRUE(refs.settingCG->blocksRaycasts);
    VolumeFile("Scripts/00.Core/JsonData", "VolumeData", {}).Save();  // zeros, so the close must write
    refs.exitSettingBtn->Press();
    // Read before any time passes: the press itself writes the file, not the end of the fade.
    ASSERT_TRUE(Kept().has_value());
    EXPECT_FLOAT_EQ(Kept()->MusicVolumeValue, 0.6f);
    EXPECT_FLOAT_EQ(Kept()->SoundEffectVolumeValue, 0.4f);
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(refs.settingCG->alpha(), 0.f);
}

TEST_F(SettingsTest, ASlidPlaysAtOnceIsKeptWhenThePageClosesAndSurvivesARestart) {
    MakePage();
    settingBtn->Press();
    refs.musicSlider->SetValue(0.3f);
    refs.soundEffectSlider->SetValue(0.7f);
    // No step lies between the slide and this check, so the slider must pass its value to the
    // source directly.
    EXPECT_FLOAT_EQ(shell()->MusicAudioSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(shell()->SoundEffectAudioSource->volume(), 0.7f);
    EXPECT_FLOAT_EQ(Kept()->MusicVolumeValue, 0.6f) << "kept only when the page closes";
    EXPECT_FLOAT_EQ(Kept()->SoundEffectVolumeValue, 0.4f);

    refs.exitSettingBtn->Press();
    EXPECT_FLOAT_EQ(Kept()->MusicVolumeValue, 0.3f);
    EXPECT_FLOAT_EQ(Kept()->SoundEffectVolumeValue, 0.7f);

    // A restarted game: a new audio player on fresh sources reads the file, and a new page shows it.
    engine::Object* sources = world().CreateObject("RestartedSources");
    // This player shares only the kept file with the shell's own, so the values below can come
    // from nowhere else.
    AudioController restarted;
    restarted._musicAudioSource = sources->AddComponent<engine::AudioSource>();
    restarted._soundEffectAudioSource = sources->AddComponent<engine::AudioSource>();
    // The sources must be attached first, because Initial sets the volumes it reads on them.
    restarted.Initial();
    EXPECT_FLOAT_EQ(restarted.GetVolumeValue(AudioType::Music), 0.3f);
    EXPECT_FLOAT_EQ(restarted.GetVolumeValue(AudioType::SoundEffect), 0.7f);
    EXPECT_FLOAT_EQ(restarted._musicAudioSource.get()->volume(), 0.3f);
    EXPECT_FLOAT_EQ(restarted._soundEffectAudioSource.get()->volume(), 0.7f);
}

TEST_F(SettingsTest, ACloseGameKeepsTheVolumesBeforeTheAnswerAndTheSecondButtonLeavesTheGameRunning) {
    MakePage();
    settingBtn->Press();
    stepSeconds(0.3);
    refs.musicSlider->SetValue(0.2f);
    refs.exitGameBtn->Press();
    // The question is not answered yet, so the volumes are written by the press on the close
    // button, whatever the player chooses.
    EXPECT_FLOAT_EQ(Kept()->MusicVolumeValue, 0.2f);
    engine::Popup* question = ShownPopup();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->templateName(), "PopupConnection");
    ASSERT_GE(question->buttonCount(), 2u);
    question->button(1)->onClick.Invoke();
    stepFrames(2);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_FLOAT_EQ(refs.settingCG->alpha(), 1.f) << "the page stays open";

    refs.exitGameBtn->Press();
    // The question is fetched again, since the first one has been answered and the old pointer
    // must not be used.
    question = ShownPopup();
    ASSERT_NE(question, nullptr);
    question->button(0)->onClick.Invoke();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    // The quit request is global to the process and would still be set for the tests that run
    // after this one.
    engine::Application::ClearQuitRequest();
}

TEST_F(SettingsTest, TheCloseGameQuestionTakesTheTablesTextsOfTheSavedLanguage) {
    struct Case {
        const char* choice;
        const char* title;
        const char* memo;
    };
    // An empty choice keeps the English defaults, even the title's, which is its own key.
    const Case cases[] = {
        {"", "TipTitle", "Exit?"}, {"0", "Tip", "Exit?"}, {"1", "提示", "确定要离开游戏吗？"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("language \"") + c.choice + "\"");
        UseLanguage(c.choice);
        // A new panel for each language, built after the choice is saved, because Initial reads
        // the texts. It gets no scene objects, so the question has to work without them.
        SystemSettingManager panel;
        panel.Initial();
        popups.clear();
        panel.ExitGameConfirm();
        stepFrames(1);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].name, "PopupConnection");
        // Guards the three indexes read below: the title, the question and a third text that stays
        // empty.
        ASSERT_GE(popups[0].texts.size(), 3u);
        EXPECT_EQ(popups[0].texts[0], c.title);
        EXPECT_EQ(popups[0].texts[1], c.memo);
        EXPECT_EQ(popups[0].texts[2], "");
    }
}

TEST_F(SettingsTest, WithoutTheLanguageFileThePageWorksInEnglish) {
    // The file is removed before the page is made, because Initial is what reads it. The name is
    // joined straight to the path, so SaveDataPath() must end in a separator.
    std::filesystem::remove(
        QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", {}).SaveDataPath() +
        "userLang.json");
    SystemSettingManager& panel = MakePage();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "SystemSettingManager.Initial"));
    EXPECT_EQ(panel.TipTitle, "TipTitle");
    // The failed read must not stop Initial early: the sliders still have to be wired, so a slide
    // is heard.
    refs.musicSlider->SetValue(0.1f);
    EXPECT_FLOAT_EQ(shell()->MusicAudioSource->volume(), 0.1f);
}

}  // namespace
