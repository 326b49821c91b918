// The role-selection scene as built: the manager's widgets under their names, and swipes on the
// strips.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiRect.h"
#include "entry/SelectPlayerManager.h"
#include "gameserver/ScriptedReply.h"
#include "shell/widgets/QZVPageControl.h"
#include "support/RoleSelectionTest.h"

namespace {

using Json = nlohmann::ordered_json;

// Builds one entry of the role list reply. The id, look and name vary per test, while level, money
// and last login time are fixed.
Json Role(int id, int look, const std::string& name) {
    return Json{{"RoleID", id},
                {"RID", look},
                {"Name", name},
                {"Level", 1},
                {"Coin", 0},
                {"GCoin", 0},
                {"LastLoginTime", "2025-01-02 03:04:05"}};
}

// Scripts the server's role list before entering the scene, so that each test decides which roles
// the selection page shows.
class SelectPlayerSceneTest : public qvtest::RoleSelectionTest {
protected:
    void EnterWith(std::vector<Json> roles) {
        // Set before Enter(), because the scene asks for the list on its way in. An empty vector
        // gives an empty Roles array, which is a player without a role.
        server().setReply("GET", "/login/roles",
                          qvtools::ScriptedReply::Json(200, Json{{"Roles", Json(roles)}}));
        ASSERT_TRUE(Enter());
    }
    // Looked up afresh on each call and null when the canvas is not there, which is why the widget
    // test asserts it before searching below it.
    engine::Object* Canvas() { return driver().Find(kCanvasPath); }
    static constexpr const char* kCanvasPath = "SelectPlayerCanvas";
};

// A driver (and a script) reaches each widget by the name of the manager's field.
TEST_F(SelectPlayerSceneTest, EveryWidgetOfTheManagerIsFoundByItsFieldName) {
    // No roles are needed here: the widgets have to exist whether or not there is something to
    // show in them.
    EnterWith({});
    SelectPlayerManager* m = manager();
    ASSERT_NE(m, nullptr);
    // Paths are relative to the canvas. The fields have different types, so they are kept as
    // pointers to their common Component base.
    const std::vector<std::pair<std::string, engine::Component*>> widgets{
        {"Select/txt_charName", m->txt_charName.get()},
        {"Select/txt_playerLevel", m->txt_playerLevel.get()},
        {"Select/txt_playerGoldCoin", m->txt_playerGoldCoin.get()},
        {"Select/txt_playerCoin", m->txt_playerCoin.get()},
        {"Select/txt_playerLastTime", m->txt_playerLastTime.get()},
        {"Select/btn_create", m->btn_create.get()},
        {"Select/btn_delete", m->btn_delete.get()},
        {"Select/btn_Select", m->btn_Select.get()},
        {"Select/btn_backSelect", m->btn_backSelect.get()},
        {"Select/Strip/Content", m->RectChild_Select.get()},
        {"Select/Strip", m->_qzvpageCon_Select.get()},
        {"Create/input_name", m->input_name.get()},
        {"Create/btn_CreatePlayer", m->btn_CreatePlayer.get()},
        {"Create/btn_backCreate", m->btn_backCreate.get()},
        {"Create/txt_rolename", m->txt_rolename.get()},
        {"Create/txt_decri", m->txt_decri.get()},
        {"Create/Strip/Content", m->RectChild_Create.get()},
        {"Create/Strip", m->_qzvpageCon_Create.get()},
        {"Delete/btn_DeletePlayer", m->btn_DeletePlayer.get()},
        {"Delete/btn_OffDelete", m->btn_OffDelete.get()},
    };
    ASSERT_NE(Canvas(), nullptr);
    for (const auto& [path, widget] : widgets) {
        // Compares object identity, so a second object of the same name that comes first in the
        // search fails here, even though something was found.
        engine::Object* found = Canvas()->Find(path);
        ASSERT_NE(widget, nullptr) << path;
        EXPECT_EQ(found, widget->object()) << path;
    }
    EXPECT_EQ(m->Select.get(), Canvas()->Find("Select"));
    EXPECT_EQ(m->Create.get(), Canvas()->Find("Create"));
    EXPECT_EQ(m->Delete.get(), Canvas()->Find("Delete"));
    // Every look of the create strip has a model.
    EXPECT_GE(m->Prefab_CharactorTD.size(), m->full_sprite.size());
    // Strictly greater: the strip has pictures for more looks than a player may create.
    EXPECT_GT(m->full_sprite.size(), static_cast<size_t>(SelectPlayerManager::kCreatableLooks));
    EXPECT_EQ(m->input_name->characterLimit, SelectPlayerManager::kNameCharacterLimit);
}

TEST_F(SelectPlayerSceneTest, OnlyTheSelectPageShowsAtFirst) {
    // One role is enough to tell a filled select page from an empty one, since its name has to
    // appear in the dump.
    EnterWith({Role(3, 0, "Mira")});
    std::string dump = driver().Dump();
    EXPECT_NE(dump.find("btn_Select"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Mira"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("btn_CreatePlayer"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("btn_DeletePlayer"), std::string::npos) << dump;
}

// One swipe and its outcome: the horizontal drag, the page the strip ends on and the number of
// page events raised.
struct SwipeCase {
    float dx;
    int page;
    int events;  // a flip held at the first page still raises the event
    const char* name;
};

// Takes the scene setup from the first base and the swipe to perform from the second.
class SwipeTest : public SelectPlayerSceneTest, public ::testing::WithParamInterface<SwipeCase> {};

// A swipe on the strip flips once it has dragged the strip past a fifth of a page.
TEST_P(SwipeTest, FlipsOnlyPastAFifthOfAPage) {
    // Two roles give two pages, so page 1 is the last one a swipe can reach and "Two" is the name
    // shown there.
    EnterWith({Role(3, 0, "One"), Role(4, 1, "Two")});
    int events = 0;
    // Added after entering, so events raised while the scene was being set up are not counted.
    manager()->_qzvpageCon_Select->PageEvent.AddListener([&] { ++events; });
    auto result = driver().Drag(std::string(kSelect) + "Strip", {GetParam().dx, 0.f}, 10);
    ASSERT_TRUE(result.ok) << result.error;
    // Drag() starts an input that plays over several frames. The result says whether it could
    // start, and this wait is for its end.
    ASSERT_TRUE(stepUntil([&] { return !driver().busy(); }));
    // Gives the released strip time to come to rest, since its position is compared exactly with a
    // page boundary below.
    stepSeconds(1);
    EXPECT_EQ(manager()->_qzvpageCon_Select->GetPage(), GetParam().page);
    EXPECT_EQ(events, GetParam().events);
    // Pages are 720 wide and the content moves left: page 1 rests at -720, page 0 at 0.
    EXPECT_FLOAT_EQ(manager()->RectChild_Select->anchoredPosition().x,
                    -720.f * static_cast<float>(GetParam().page));
    EXPECT_EQ(Text(std::string(kSelect) + "txt_charName"), GetParam().page == 1 ? "Two" : "One");
}

// A fifth of 720 is 144, so a drag of -300 flips and one of -100 springs back. A drag of 300 is
// far enough, but there is no page before the first, so the page stays 0 while the event count is
// 1.
INSTANTIATE_TEST_SUITE_P(Drags, SwipeTest,
                         ::testing::Values(SwipeCase{-300.f, 1, 1, "far"}, SwipeCase{-100.f, 0, 0, "short"},
                                           SwipeCase{300.f, 0, 1, "before_the_first"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
