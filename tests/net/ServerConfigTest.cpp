/*
 * Covers how a numbered server entry is picked from configuration and turned into the base URLs of
 * the HTTP client. The fixture puts the client on an inactive object, so a test can replace its
 * list or set its URLs before it wakes. Lists come from the content files, from entries built in
 * the test, or from malformed text that must give an empty list and a log line.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Application.h"
#include "net/config/NetConfig.h"
#include "net/config/ServerConfig.h"
#include "net/http/HttpConnection.h"
#include "support/EngineTest.h"

using Quorvale::HttpConnection::HttpConnection;

namespace {

class ServerConfigTest : public qvtest::EngineTest {
protected:
    ServerConfigTest() {
        LoadEmptyScene();
        object = world().CreateObject("HttpConnection");
        object->SetActive(false);  // as in the boot scene: chosen before it wakes
        http = object->AddComponent<HttpConnection>();
    }
    engine::Object* object = nullptr;
    HttpConnection* http = nullptr;
};

ServerConfigData Entry(int number, std::string host, std::string port, std::string bundle,
                       std::string bundlePort) {
    return ServerConfigData{
        "e", number, std::move(host), std::move(port), std::move(bundle), std::move(bundlePort)};
}

TEST_F(ServerConfigTest, BaseUrlsFromAnEntry) {
    struct Case {
        ServerConfigData entry;
        const char* server;
        const char* bundle;
    };
    const Case cases[] = {
        {Entry(1, "api.example", "", "cdn.example", "9000"), "https://api.example",
         "https://cdn.example:9000"},
        {Entry(0, "10.0.0.2", "8443", "bundles.example", ""), "https://10.0.0.2:8443",
         "http://bundles.example"},
        {Entry(2, "h", "1", "b", "2"), "https://h:1", "https://b:2"},
    };
    for (const Case& c : cases) {
        http->SetUrlOfServer(c.entry);
        EXPECT_EQ(http->Url_Server, c.server);
        EXPECT_EQ(http->Url_BundleServer, c.bundle);
    }
}

TEST_F(ServerConfigTest, ContentListsChooseTheTestOrOfficialServer) {
    ASSERT_EQ(http->serverConfig.listServerConfigData.size(), 2u);
    auto test = http->SearchIPServerConfig(0);
    ASSERT_TRUE(test);
    http->SetUrlOfServer(*test);
    EXPECT_EQ(http->Url_Server, "https://127.0.0.1:8443");
    EXPECT_EQ(http->Url_BundleServer, "http://127.0.0.1:8080");
    auto official = http->SearchIPServerConfig(1);
    ASSERT_TRUE(official);
    http->SetUrlOfServer(*official);
    // rfind with position 0 can match only at the start, so a result of 0 means the URL begins
    // with https.
    EXPECT_EQ(http->Url_Server.rfind("https://", 0), 0u);
    EXPECT_EQ(http->Url_BundleServer.rfind("https://", 0), 0u);

    NetConfig regions = NetConfig::FromContent();
    ASSERT_EQ(regions.listNetConfigData.size(), 2u);
    for (const auto& r : regions.listNetConfigData) {
        EXPECT_GE(r.Index, 1) << r.nameCountry;
        EXPECT_EQ(r.urlLogin.rfind("https://", 0), 0u) << r.nameCountry;
        // The login URL must not be empty, since back() needs a character to read.
        EXPECT_NE(r.urlLogin.back(), '/') << r.nameCountry;
    }
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, ""));
}

TEST_F(ServerConfigTest, FirstEntryWinsAndAMissingOneIsAConfigurationError) {
    // Both entries share number 1, so the search has to stop at the first in list order. Number 0
    // is absent, which gives an empty optional and an error that names the number.
    http->serverConfig.listServerConfigData = {Entry(1, "first", "", "b", ""),
                                               Entry(1, "second", "", "b", "")};
    EXPECT_EQ(http->SearchIPServerConfig(1)->IPServer, "first");
    EXPECT_FALSE(http->SearchIPServerConfig(0));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "configuration error"));
    EXPECT_TRUE(log().Contains("NumberServer 0"));
}

TEST_F(ServerConfigTest, UnreadableListsAreEmptyAndLogged) {
    EXPECT_TRUE(ServerConfig::Parse("not json", "a.json").listServerConfigData.empty());
    // Valid JSON of the wrong shape is treated like unreadable text: here the list key holds an
    // object where an array is expected.
    EXPECT_TRUE(ServerConfig::Parse(R"({"listServerConfigData":{"NumberServer":1}})", "b.json")
                    .listServerConfigData.empty());
    EXPECT_TRUE(NetConfig::Parse("[1,2]", "c.json").listNetConfigData.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "a.json is not a game-server list"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "c.json is not a login-server list"));

    // A client made without the content file has an empty list and chooses nothing.
    engine::Application::Current().contentPath = dataDir();
    auto* bare = world().CreateObject("Bare")->AddComponent<HttpConnection>();
    EXPECT_TRUE(bare->serverConfig.listServerConfigData.empty());
    EXPECT_FALSE(bare->SearchIPServerConfig(1));
    EXPECT_TRUE(bare->Url_Server.empty());
}

}  // namespace
