// The road from a fresh start through the login scene to role selection, on the virtual clock,
// against the local game server's own answers and a bundle server with the packed sample bundles.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "entry/LoginManager.h"
#include "entry/LoginMessage.h"
#include "entry/LoginSceneTest.h"
#include "gameserver/LocalGameServer.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/AssetBundleDownloader.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/states/SceneStateController.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPanel = "LoginCanvas/Login/";
constexpr const char* kSelectPlayerScene = "02.SceneSelectPlayer";

class LoginFlowTest : public qvtest::LoginSceneTest {
protected:
    LoginFlowTest() {
        qvtools::LocalGameServer::Options o;
        o.tls = false;
        o.bundleDir = fs::path(QV_BINARY_DIR) / "bundles";
        o.builtinAnswers = false;
        bundles_ = std::make_unique<qvtools::LocalGameServer>(o);
        EXPECT_TRUE(bundles_->start());
    }
    ~LoginFlowTest() override { bundles_->stop(); }

    // Enter, with the bundles fetched from the bundle server.
    void EnterWithBundles() {
        Enter();
        Http::instance()->Url_BundleServer = bundles_->baseUrl();
    }
    // Presses the download prompt's first button whenever it shows, until the scene is reached.
    bool StepUntilSceneConsenting(const std::string& name, int maxFrames = 1500) {
        return stepUntil(
            [&] {
                if (driver->Find("Popups/PopupConnection/Panel/Button0") != nullptr && !driver->busy()) {
                    if (driver->Press("Popups/PopupConnection/Panel/Button0")) ++consents;
                }
                return scene() == name;
            },
            maxFrames);
    }
    void GuestLogin(int region) {
        Pick(std::string(kPanel) + "DropdownServer", region);
        Press(std::string(kPanel) + "BtnGuestLogin");
        ASSERT_TRUE(
            stepUntil([&] { return driver->Find("Popups/PopupError/Panel/Button0") != nullptr; }, 300));
        stepFrames(15);
        Press("Popups/PopupError/Panel/Button0");
    }
    size_t BundleGets() {
        size_t n = 0;
        for (auto& r : bundles_->requests()) n += r.method == "GET" ? 1 : 0;
        return n;
    }

    std::unique_ptr<qvtools::LocalGameServer> bundles_;
    int consents = 0;
};

TEST_F(LoginFlowTest, FreshStartGuestLoginDownloadsAfterConsentAndReachesRoleSelection) {
    EnterWithBundles();
    GuestLogin(1);
    ASSERT_TRUE(StepUntilSceneConsenting(kSelectPlayerScene));
    EXPECT_EQ(consents, 1);
    EXPECT_EQ(GameLoop::Instance()->sceneStateController()->NowSceneStateType(),
              SceneStateType::SelectPlayerState);
    EXPECT_FALSE(TCPconnection::Token.empty());
    EXPECT_GT(BundleGets(), 3u);
    // The language bundle was loaded with the role-selection scene's bundles.
    EXPECT_EQ(AssetBundleManager::instance()->requested(),
              (std::vector<std::string>{"language/language", "scene/sceneall", "scene/scene2"}));
}

class AccountLoginFlowTest : public LoginFlowTest {
protected:
    static constexpr const char* kMail = "ann@example.com";
    static constexpr const char* kPassword = "abc12345";

    AccountLoginFlowTest() {
        server().patchState({{"world", {{"accounts", {{{"Mail", kMail}, {"Password", kPassword}}}}}}});
        server().clearRoute("GET", "/login/annc");  // the server's own announcement
    }
    void AccountLogin(int region, const std::string& mail, const std::string& password, bool remember) {
        Pick(std::string(kPanel) + "DropdownServer", region);
        Type(std::string(kPanel) + "InputUsername", mail);
        Type(std::string(kPanel) + "InputPassword", password);
        if (remember != manager()->toggleRemember->isOn()) Press(std::string(kPanel) + "ToggleRemember");
        Press(std::string(kPanel) + "BtnLogin");
    }
    // The server's English announcement, closed as a player would before the form.
    void CloseAnnouncement() {
        ASSERT_TRUE(
            stepUntil([&] { return driver->Find("LoginCanvas/LoginMessage/Close") != nullptr; }, 120));
        stepSeconds(0.6);
        Press("LoginCanvas/LoginMessage/Close");
        stepSeconds(0.6);
    }
};

struct FormCase {
    bool development;
    const char* path;
};

class AccountFormTest : public AccountLoginFlowTest, public ::testing::WithParamInterface<FormCase> {
protected:
    void EnterForm() {
        loginServer = server().baseUrl();  // the local server is the region's login server too
        EnterWithBundles();
        manager()->httpConnection->IsDevelopment = GetParam().development;
        CloseAnnouncement();
    }
};

TEST_P(AccountFormTest, RightPasswordReachesRoleSelection) {
    EnterForm();
    AccountLogin(1, "Ann@Example.com", kPassword, true);
    ASSERT_TRUE(StepUntilSceneConsenting(kSelectPlayerScene));
    EXPECT_FALSE(TCPconnection::Token.empty());
    EXPECT_EQ(RequestsTo(GetParam().path).size(), 1u);
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups[0].name, "PopupConnection");  // the download prompt
    // Role selection's own tip for an account without a role may already be up when its reply was quick.
    for (size_t i = 1; i < popups.size(); ++i) {
        ASSERT_GE(popups[i].texts.size(), 2u);
        EXPECT_EQ(popups[i].texts[1], "Create Role");
    }
}

// A wrong password and an unknown e-mail get the same one-button refusal; nothing is saved.
TEST_P(AccountFormTest, WrongPasswordOrUnknownMailIsRefusedWithTheServersPopup) {
    EnterForm();
    AccountLogin(2, kMail, "abc12346", true);
    ASSERT_TRUE(StepUntilPopup(1));
    EXPECT_EQ(popups[0].name, "PopupError");
    ASSERT_GE(popups[0].texts.size(), 4u);
    EXPECT_EQ(popups[0].texts[2], "E-001-01");
    stepSeconds(1);
    Press("Popups/PopupError/Panel/Button0");
    stepSeconds(1);
    AccountLogin(2, "nobody@example.com", kPassword, true);
    ASSERT_TRUE(StepUntilPopup(2));
    EXPECT_EQ(popups[1].texts, popups[0].texts);
    EXPECT_EQ(TCPconnection::Token, "");
    EXPECT_EQ(scene(), GameScenes::kLoginSceneName);
    EXPECT_FALSE(LoadFile<RegionData>("Region"));
}

INSTANTIATE_TEST_SUITE_P(Forms, AccountFormTest,
                         ::testing::Values(FormCase{true, "/login/login"}, FormCase{false, "/api/login"}),
                         [](const auto& info) {
                             return info.param.development ? "Development" : "Official";
                         });

// A server that cannot be reached: the client's own record, Level "3,2", two buttons.
TEST_F(AccountLoginFlowTest, UnreachableLoginServerOffersPingOrClose) {
    loginServer = "https://127.0.0.1:1";
    EnterWithBundles();
    manager()->httpConnection->IsDevelopment = false;
    CloseAnnouncement();
    AccountLogin(1, kMail, kPassword, false);
    ASSERT_TRUE(StepUntilPopup(1, 900));
    EXPECT_EQ(popups[0].name, "PopupConnection");
    EXPECT_EQ(scene(), GameScenes::kLoginSceneName);
}

// The remembered region and e-mail come back after the game starts again from its boot scene.
TEST_F(AccountLoginFlowTest, RememberedFieldsSurviveARestart) {
    EnterWithBundles();
    CloseAnnouncement();
    AccountLogin(2, kMail, kPassword, true);
    ASSERT_TRUE(StepUntilSceneConsenting(kSelectPlayerScene));
    // The new account has no role: role selection's tip comes up first and is closed, as a player would.
    ASSERT_TRUE(stepUntil([&] { return !popups.empty() && popups.back().name == "PopupError"; }, 900));
    Press("Popups/PopupError/Panel/Button0");

    int builds = loginBuilds;
    GameLoop::BackToBoot();
    ASSERT_TRUE(
        stepUntil([&] { return loginBuilds > builds && manager() && manager()->GetIsInitialize(); }, 900));
    LoginManager& m = *manager();
    EXPECT_EQ(m.dropdownServer->value(), 2);
    EXPECT_TRUE(m.toggleRemember->isOn());
    EXPECT_EQ(m.inputUsername->text(), kMail);
    EXPECT_EQ(m.inputPassword->text(), "");
    // The announcement again (not hidden for the day), then the second login finds the bundles
    // current: no prompt.
    CloseAnnouncement();
    Http::instance()->Url_BundleServer = bundles_->baseUrl();  // the boot scene set it again
    size_t shown = popups.size();
    Type(std::string(kPanel) + "InputPassword", kPassword);
    Press(std::string(kPanel) + "BtnLogin");
    ASSERT_TRUE(StepUntilSceneConsenting(kSelectPlayerScene));
    EXPECT_EQ(consents, 1);
    for (size_t i = shown; i < popups.size(); ++i) EXPECT_NE(popups[i].name, "PopupConnection");
}

// The server's own announcement: shown at each entry until "do not show today", then not again
// that day, and again the next day.
TEST_F(AccountLoginFlowTest, AnnouncementShowsOncePerDayAfterDoNotShowToday) {
    engine::DateTime date{2027, 5, 1, 9, 0, 0};
    LoginManager::SetDateSource([&date] { return date; });
    Enter();
    ASSERT_TRUE(stepUntil([&] { return driver->Find("LoginCanvas/LoginMessage/Close") != nullptr; }, 120));
    EXPECT_FALSE(manager()->message->content->text.empty());
    stepSeconds(0.6);
    Press("LoginCanvas/LoginMessage/NotOpen");
    Press("LoginCanvas/LoginMessage/Close");
    auto reenter = [&] {
        int builds = loginBuilds;
        GameLoop::Instance()->ScenceTransform("Login");
        ASSERT_TRUE(stepUntil(
            [&] { return loginBuilds > builds && manager() && manager()->GetIsInitialize(); }, 300));
        stepSeconds(1);
    };
    reenter();
    EXPECT_EQ(RequestsTo("/login/annc").size(), 1u);
    EXPECT_EQ(driver->Find("LoginCanvas/LoginMessage/Close"), nullptr);
    date = {2027, 5, 2, 9, 0, 0};
    reenter();
    EXPECT_EQ(RequestsTo("/login/annc").size(), 2u);
    EXPECT_NE(driver->Find("LoginCanvas/LoginMessage/Close"), nullptr);
}

}  // namespace
