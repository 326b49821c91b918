/*
 * Checks how the boot scene settles on a server and what happens when it cannot. Both
 * parameterised fixtures register the real boot scene builder and adjust the built components in
 * the same lambda; creation steps run only after the lambda returns, so the adjustments are in
 * place when the manager makes its choice. One test stops before the first frame, the other steps
 * on until the boot halts with a popup. A last test reads the boot settings from content and from
 * malformed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/Label.h"
#include "entry/BootConfig.h"
#include "entry/InitGameManager.h"
#include "net/http/HttpConnection.h"
#include "scenes/GameScenes.h"
#include "support/EngineTest.h"

namespace {

using Quorvale::HttpConnection::HttpConnection;

// One build setting with the values the HTTP client must hold once the creation steps have run.
struct ServerCase {
    InitGameManager::Sever sever;
    bool development;
    std::string url;  // content/servers/ServerConfig.json
    std::string bundleUrl;
};

class ServerChoiceTest : public qvtest::EngineTest, public ::testing::WithParamInterface<ServerCase> {};

// The choice is made when the boot manager is created, while the HTTP client still sleeps.
TEST_P(ServerChoiceTest, BuildSettingPicksTheEntryBeforeTheClientWakes) {
    world().scenes().Register("Boot", 0, [](engine::World& w) {
        GameScenes::BuildBootScene(w);
        // Set any later, the manager would already have chosen with the value from the scene.
        w.FindFirstComponent<InitGameManager>()->_sever = ServerChoiceTest::GetParam().sever;
    });
    world().scenes().LoadScene(0);
    world().scenes().RunImmediateLoads();  // the build and its creation steps, no frame yet

    // The argument includes inactive objects; without it the sleeping client would not be found.
    auto* http = world().FindFirstComponent<HttpConnection>(true);
    ASSERT_NE(http, nullptr);
    EXPECT_FALSE(http->object()->activeSelf());
    EXPECT_EQ(HttpConnection::instance(), nullptr);
    EXPECT_EQ(http->IsDevelopment, GetParam().development);
    EXPECT_EQ(http->Url_Server, GetParam().url);
    EXPECT_EQ(http->Url_BundleServer, GetParam().bundleUrl);
}

INSTANTIATE_TEST_SUITE_P(Builds, ServerChoiceTest,
                         ::testing::Values(ServerCase{InitGameManager::Sever::測試服, true,
                                                      "https://127.0.0.1:8443", "http://127.0.0.1:8080"},
                                           ServerCase{InitGameManager::Sever::正式服, false,
                                                      "https://api.quorvale.example",
                                                      "https://cdn.quorvale.example"}));

class MissingServerTest : public qvtest::EngineTest, public ::testing::WithParamInterface<const char*> {};

// No usable entry for the build's server: the boot stops at the version check with a popup that
// names the configuration, and asks nothing of an empty address.
TEST_P(MissingServerTest, BootStopsWithAConfigurationMessage) {
    world().scenes().Register("Boot", 0, [](engine::World& w) {
        GameScenes::BuildBootScene(w);
        auto* http = w.FindFirstComponent<HttpConnection>(true);
        auto& entries = http->serverConfig.listServerConfigData;
        // The parameter is a C string, so it is wrapped to compare the text and not the pointers.
        if (std::string(GetParam()) == "none") {
            entries.clear();
        } else {
            for (auto& entry : entries) entry.IPServer.clear();  // an entry without an address
        }
    });
    world().scenes().LoadScene(0);
    stepFrames(1);
    auto* manager = world().FindFirstComponent<InitGameManager>();
    ASSERT_NE(manager, nullptr);
    // The manager writes this label when it reaches the version check. The 30 frames after it
    // would let a wrongly continued boot send its request or leave the scene.
    ASSERT_TRUE(stepUntil([&] { return manager->InitLoadingAction->text == "Check Version"; }, 200));
    stepFrames(30);

    engine::Popup* popup = world().Service<engine::PopupFacility>().topPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->templateName(), "PopupError");
    EXPECT_NE(popup->text(1).find(ServerConfig::kContentFile), std::string::npos) << popup->text(1);
    // This line would be logged if the check had really begun.
    EXPECT_FALSE(log().Contains("checking version"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "configuration"));
    EXPECT_EQ(world().scenes().activeScene().name, "Boot");  // the boot scene stays
}

INSTANTIATE_TEST_SUITE_P(Entries, MissingServerTest, ::testing::Values("none", "noAddress"));

TEST(BootConfigTest, ContentGivesTheSettingsAndABadFileTheDefaults) {
    BootConfig content = BootConfig::FromContent();
    EXPECT_EQ(content._platform, 0);
    EXPECT_EQ(content._sever, 1);
    EXPECT_EQ(content.storeUrl, "market://details?id=com.quorvale.pets");

    // Valid JSON, but an array and not an object. The 1 inside it is not picked up: _sever falls
    // back to 0.
    BootConfig bad = BootConfig::Parse(R"(["_sever", 1])", "test");
    EXPECT_EQ(bad._sever, 0);
    EXPECT_TRUE(bad.storeUrl.empty());
}

}  // namespace
