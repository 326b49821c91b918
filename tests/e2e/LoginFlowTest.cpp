// The road from a fresh start through the login scene to role selection, on the virtual clock,
// against the local game server's own answers and a bundle server with the packed sample bundles.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "entry/LoginManager.h"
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
    server().setReply("POST", "/login/guest", qvtools::ScriptedReply{200, R"({"Token":"tok-guest"})", {}});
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

}  // namespace
