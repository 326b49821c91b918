// The login and title scene builders: every object the managers use is there and reachable by
// its path, and the developer panel exists only in a test-server build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "entry/LoginManager.h"
#include "entry/LoginMessage.h"
#include "entry/LoginSceneTest.h"
#include "entry/StartGameManager.h"
#include "net/http/HttpConnection.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/ui/dropdownLanguage.h"

namespace {

// Adds to the login scene fixture a way in with a chosen server type. EnterAs() drives the boot
// itself, while a test that does not care about the server type uses the inherited Enter().
class LoginSceneBuilderTest : public qvtest::LoginSceneTest {
protected:
    // Boots with the build's server choice replaced before the login scene is built.
    void EnterAs(bool development) {
        // Two frames of the boot scene come first, because the flag below needs an existing Http
        // instance.
        world().scenes().LoadScene(0);
        stepFrames(2);
        ASSERT_NE(Http::instance(), nullptr);
        // Has to be set before the wait that follows: the login scene is built during that wait,
        // and a later change would not alter which widgets it got.
        Http::instance()->IsDevelopment = development;
        ASSERT_TRUE(StepUntilScene(GameScenes::kLoginSceneName));
        // The scene being active is not enough. The manager also has to exist and report that it
        // is initialized before its fields are read. ASSERT macros return from the function they
        // stand in, which is why this helper returns void.
        ASSERT_TRUE(stepUntil([&] { return manager() != nullptr && manager()->GetIsInitialize(); }, 60));
    }
};

TEST_F(LoginSceneBuilderTest, EveryWidgetOfTheManagerIsWiredAndReachable) {
    EnterAs(true);
    LoginManager& m = *manager();
    // The pointers are kept as const void* so that widgets of different types fit into one table.
    // They are tested for null and nothing more.
    struct Wire {
        const char* path;
        const void* wired;
    };
    const Wire wires[] = {
        {"LoginCanvas/DropdownLang", m.dropdownLang},
        {"LoginCanvas/TxtPressAny", m.txt_pressAny},
        {"LoginCanvas/VersionText", m.VersionText},
        {"LoginCanvas/Login", m.Login},
        {"LoginCanvas/Login/DropdownServer", m.dropdownServer},
        {"LoginCanvas/Login/InputUsername", m.inputUsername},
        {"LoginCanvas/Login/InputPassword", m.inputPassword},
        {"LoginCanvas/Login/ToggleRemember", m.toggleRemember},
        {"LoginCanvas/Login/ToggleContract", m.toggleContract},
        {"LoginCanvas/Login/BtnLogin", m.btn_Login},
        {"LoginCanvas/Login/BtnGuestLogin", m.btn_GuestLogin},
        {"LoginCanvas/Login/BtnForgotPassword", m.btn_ForgotPassword},
        {"LoginCanvas/Login/BtnRegister", m.btn_Register},
        {"LoginCanvas/Login/Registration/InputUsernameRe", m.inputUsernameRe},
        {"LoginCanvas/Login/Registration/InputPasswordRe", m.inputPasswordRe},
        {"LoginCanvas/Login/Registration/InputPasswordCheckRe", m.inputPasswordCheckRe},
        {"LoginCanvas/Login/Registration/UserReMark", m.imageContainer_userRe},
        {"LoginCanvas/Login/Registration/PassReMark", m.ImageContainer_passRe},
        {"LoginCanvas/Login/Registration/ConfirmReMark", m.ImageContainer_confirmRe},
        {"LoginCanvas/DevMode", m.DevModeCG},
    };
    // Two separate checks per row: the manager's field is set, and the driver finds an object at
    // the path. The path in the message tells which row failed.
    for (const Wire& w : wires) {
        EXPECT_NE(w.wired, nullptr) << w.path;
        EXPECT_NE(driver->Find(w.path), nullptr) << w.path;
    }
    // The names are built as DevBtn0, DevBtn1 and DevBtn2, the same three that the release test
    // expects to be absent.
    for (int i = 0; i < 3; ++i) EXPECT_NE(driver->Find("LoginCanvas/DevBtn" + std::to_string(i)), nullptr);
    EXPECT_NE(m.dropdownLang->object()->GetComponent<dropdownLanguage>(), nullptr);
    // No region, then one option per login-server entry.
    EXPECT_EQ(m.dropdownServer->options().size(), m.netConfig.listNetConfigData.size() + 1);
    EXPECT_EQ(m.dropdownLang->options().size(), 3u);
    // ASSERT, because the reference taken from the pointer on the next line needs it to be
    // non-null.
    ASSERT_NE(m.message, nullptr);
    LoginMessage& panel = *m.message;
    EXPECT_EQ(panel.object()->path(), "LoginCanvas/LoginMessage");
    EXPECT_FALSE(panel.object()->activeSelf());  // until a reply fills it
    EXPECT_NE(panel.cg, nullptr);
    EXPECT_NE(panel.title, nullptr);
    EXPECT_NE(panel.content, nullptr);
    EXPECT_NE(panel.closeBtn, nullptr);
    EXPECT_NE(panel.notOpen, nullptr);
    EXPECT_EQ(panel.numbers.size(), 10u);
    // What the player sees: the form, not the hidden panels.
    std::string dump = driver->Dump();
    // The dump leaves out what is hidden. DevMode was found by its path above and still must not
    // appear here, which tells a hidden panel from a missing one.
    EXPECT_NE(dump.find("Login/BtnGuestLogin"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("DevMode/Server"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("LoginMessage/Close"), std::string::npos) << dump;
}

// A release (official-server) build has neither the hidden buttons nor their panel.
TEST_F(LoginSceneBuilderTest, ReleaseBuildHasNoDeveloperPanel) {
    EnterAs(false);
    EXPECT_EQ(manager()->DevModeCG, nullptr);
    EXPECT_EQ(driver->Find("LoginCanvas/DevMode"), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(driver->Find("LoginCanvas/DevBtn" + std::to_string(i)), nullptr);
    // Called while DevModeCG is null, so the handler has to cope without its panel. The dump
    // afterwards shows that no developer text came up.
    manager()->DevEvent(0);  // nothing to open
    EXPECT_EQ(driver->Dump().find("Developer"), std::string::npos);
}

TEST_F(LoginSceneBuilderTest, TitleSceneIsWired) {
    Enter();
    // Set before the transition is requested, so that the value is already in place when the
    // change of scene begins.
    AssetBundleManager::instance()->framesUntilDone = 1;
    GameLoop::Instance()->ScenceTransform("StartGame");
    ASSERT_TRUE(StepUntilScene(GameScenes::kStartGameSceneName));
    auto* m = world().FindFirstComponent<StartGameManager>();
    // ASSERT, since the checks below dereference the manager.
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->StartGameAnim, nullptr);
    EXPECT_NE(m->BlackFade_CG, nullptr);
    EXPECT_NE(m->VersionText, nullptr);
    EXPECT_NE(m->startGameButton, nullptr);
    EXPECT_NE(driver->Find("StartGameCanvas/StartGameButton"), nullptr);
    // Exactly one listener from the scene: zero would leave the button dead, and two would handle
    // a single press twice.
    EXPECT_EQ(m->startGameButton->onClick.sceneListenerCount(), 1);
}

}  // namespace
