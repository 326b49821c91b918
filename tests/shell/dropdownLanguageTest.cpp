/*
 * Loads the boot scene, adds a language drop-down to a canvas and picks options through it. One
 * pick has to save the option's index as text, reload the language table and send the game loop
 * towards the login scene. The saved data, the shared table and the loop are read separately, so
 * each effect is seen on its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/lang/LanguageManager.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/GameScenes.h"
#include "shell/loop/GameLoop.h"
#include "shell/ui/dropdownLanguage.h"
#include "support/EngineTest.h"

namespace {

class DropdownLanguageTest : public qvtest::EngineTest {
protected:
    DropdownLanguageTest() {
        GameScenes::RegisterAll(world(), false);
        world().scenes().LoadScene(0);
        stepFrames(1);
        // The boot scene's table, the one shared instance.
        language = LanguageManager::Instance();
        language->loadLanguage();
        // The game loop object is switched on by hand, since the test reads its next scene and
        // state through GameLoop::Instance().
        for (auto* o : world().roots()) {
            if (o->name() == "GameLoop") o->SetActive(true);
        }
        auto* canvas = engine::UiBuilder::CreateCanvas(world(), "LoginCanvas");
        picker = engine::UiBuilder::CreateDropdown(canvas->object(), "dropdownLang", {0, 0}, {300, 60},
                                                   {"English", "简体中文", "繁體中文"});
        dropdown = picker->object()->AddComponent<dropdownLanguage>();
        stepFrames(1);
        // Picks through the widget's SetValue, so the component has to react to the widget and is
        // not called directly.
        onValueChanged = [this](int value) { picker->SetValue(value); };
    }
    std::string SavedChoice() {
        // A new manager loads the stored data each time; a failed load gives "none", which cannot
        // be mistaken for an index such as "2".
        return QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang",
                                                        UserLangData{})
            .Load()
            .value_or(UserLangData{"none"})
            .userLang;
    }

    LanguageManager* language = nullptr;
    dropdownLanguage* dropdown = nullptr;
    engine::Dropdown* picker = nullptr;
    std::function<void(int)> onValueChanged;
};

TEST_F(DropdownLanguageTest, PickingALanguageStoresItReloadsTheTableAndGoesToLogin) {
    ASSERT_TRUE(onValueChanged);
    EXPECT_EQ(language->GetText("Confirm"), "Confirm");

    onValueChanged(2);
    EXPECT_EQ(SavedChoice(), "2");
    EXPECT_EQ(language->GetUserLang(), "2");
    EXPECT_EQ(language->GetText("Confirm"), "確認");
    EXPECT_EQ(GameLoop::Instance()->nextScene(), "Login");
    EXPECT_EQ(GameLoop::Instance()->sceneStateController()->NowSceneStateType(),
              SceneStateType::LoadingState);

    onValueChanged(1);
    EXPECT_EQ(SavedChoice(), "1");
    EXPECT_EQ(language->GetText("Confirm"), "确认");
    // The reference is taken before the scene change because a raw pointer would not turn null
    // when the component is destroyed.
    engine::Ref<dropdownLanguage> picked(dropdown);
    stepUntil([&] { return world().scenes().activeScene().name == "01.SceneLogin"; }, 200);

    // The drop-down went with its scene (the login scene has one of its own).
    EXPECT_EQ(picked.get(), nullptr);
}

}  // namespace
