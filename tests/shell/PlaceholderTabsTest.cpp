/*
 * Builds a canvas with three pages and three tab buttons for a manager and checks that choosing a
 * page leaves it the one active page and its tab the one with the chosen sprite and colour. The
 * same two templates serve both managers, which need only share the field names con_Pages,
 * btn_List and btn_img and the handle types behind them. Make chooses no page, so StateBegin or
 * SelectPage has to run before ExpectChosen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "shell/placeholders/QuestAchievementManager.h"
#include "shell/placeholders/SettingManager.h"
#include "support/UiTest.h"

using engine::UiBuilder;

namespace {

const engine::Color kIdle{0.31f, 0.83f, 0.98f, 1.f};
const engine::Color kChosen{0.8f, 0.32f, 0.f, 1.f};

class PlaceholderTabsTest : public qvtest::UiTest {
protected:
    PlaceholderTabsTest() {
        engine::Object* camera = world().CreateObject("Main Camera");
        camera->setTag(engine::Camera::kMainCameraTag);
        camera->AddComponent<engine::Camera>();
    }

    template <class Manager>
    Manager* Make() {
        engine::Object* canvas = MakeCanvas("Canvas")->object();
        auto* manager = canvas->AddComponent<Manager>();
        // Pages and tabs are added in step, so one index names a page and its own tab.
        for (int i = 0; i < 3; ++i) {
            std::string n = std::to_string(i);
            manager->con_Pages.emplace_back(
                UiBuilder::CreatePanel(canvas, "Page" + n, {0.f, 0.f}, {100.f, 100.f}));
            manager->btn_List.emplace_back(
                UiBuilder::CreateButton(canvas, "Tab" + n, "Tab " + n, {0.f, 0.f}, {10.f, 10.f}));
        }
        manager->btn_img = {"tab_idle", "tab_on"};
        return manager;
    }
    // Looks at all three tabs, so a mark left over from an earlier choice fails too: after page 0
    // and then page 2, tab 0 must be back to tab_idle and kIdle.
    template <class Manager>
    void ExpectChosen(Manager* m, int chosen) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(m->con_Pages[static_cast<size_t>(i)]->activeSelf(), i == chosen);
            engine::Button* tab = m->btn_List[static_cast<size_t>(i)].get();
            EXPECT_EQ(tab->template GetComponent<engine::Image>()->sprite,
                      i == chosen ? "tab_on" : "tab_idle");
            EXPECT_EQ(tab->object()->Find("Text")->template GetComponent<engine::Label>()->color,
                      i == chosen ? kChosen : kIdle);
        }
    }
};

TEST_F(PlaceholderTabsTest, SelectPageShowsOnePageAndMarksItsTab) {
    auto* quest = Make<QuestAchievementManager>();
    quest->StateBegin();  // begins on the first page
    ExpectChosen(quest, 0);
    quest->SelectPage(2);
    ExpectChosen(quest, 2);
    // A page that does not exist changes nothing.
    quest->SelectPage(3);
    // Valid indexes are 0 to 2, so 3 and -1 lie just outside both ends.
    quest->SelectPage(-1);
    ExpectChosen(quest, 2);
    EXPECT_TRUE(log().Contains("QuestAchievementManager.SelectPage: no page 3"));

    auto* setting = Make<SettingManager>();
    // Called without StateBegin, so SelectPage alone has to set pages, sprites and colours.
    setting->SelectPage(1);
    ExpectChosen(setting, 1);
    setting->BackToMainLobby();  // no shell: nothing to move
}

}  // namespace
