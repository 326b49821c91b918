#include <gtest/gtest.h>

#include "app/ServerOverride.h"
#include "engine/core/World.h"
#include "net/http/HttpConnection.h"
#include "scenes/GameScenes.h"
#include "support/EngineTest.h"

namespace {

using Quorvale::HttpConnection::HttpConnection;

class ServerOverrideTest : public qvtest::EngineTest {};

// The boot scene's client asks the given server for the game API and for the bundles alike.
TEST_F(ServerOverrideTest, PointsTheGameAndBundleAddressesAtTheServer) {
    GameScenes::RegisterAll(world());
    ServerOverride::Install(world(), "https://127.0.0.1:4711");
    world().scenes().LoadScene(0);
    world().scenes().RunImmediateLoads();
    auto* http = world().FindFirstComponent<HttpConnection>(true);
    ASSERT_NE(http, nullptr);
    EXPECT_EQ(http->Url_Server, "https://127.0.0.1:4711");
    EXPECT_EQ(http->Url_BundleServer, "https://127.0.0.1:4711");
}

}  // namespace
