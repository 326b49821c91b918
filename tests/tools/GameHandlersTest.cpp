/*
 * Exercises the local game server's built-in answers to the version check, ping and logout through
 * real requests. The fixture starts a new server for each test, and its get() sends a path and
 * headers through a curl probe that is given that server's own CA file. Tests steer the answers by
 * patching the server's state between requests, so one running server can play many situations.
 * The last test builds its own server, because the setting it checks is passed in at construction.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CurlProbe.h"
#include "gameserver/GameHandlers.h"
#include "gameserver/LocalGameServer.h"

using qvtest::CurlProbe;
using qvtools::GameHandlers;
using qvtools::LocalGameServer;

namespace {

class GameHandlersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    CurlProbe::Result get(const std::string& path, const std::vector<std::string>& headers = {}) {
        return CurlProbe(server.caFile().string()).get(server.baseUrl() + path, headers);
    }

    LocalGameServer server;
};

// Each row patches the version state and asks again. Versions compare part by part as numbers, so
// 1.0.10 is newer than 1.0.9 although it sorts lower as text.
TEST_F(GameHandlersTest, VersionCheckAnswersCurrentOptionalOrForcedFromTheState) {
    struct Case {
        const char* latest;
        const char* minimum;
        const char* client;
        bool isNew;
        bool isForced;
    };
    const Case cases[] = {
        {"1.0.0", "1.0.0", "1.0.0", false, false},  // current
        {"1.1.0", "1.0.0", "1.0.0", true, false},   // optional
        {"2.0.0", "2.0.0", "1.0.0", true, true},    // forced
        {"1.0.10", "1.0.0", "1.0.9", true, false},  // numbers, not text
        {"1.0", "1.0", "1.0.0", false, false},      // missing parts are 0
        {"1.0.0", "1.0.0", "1.2.0", false, false},  // a newer client is current
        {"", "", "0.1", false, false},              // no latest: every client is current
        {"1.1.0", "", "1.0.0", true, false},        // no minimum: never forced
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.latest) + " / " + c.minimum + " / " + c.client);
        server.patchState({{"version", GameHandlers::VersionState(c.latest, c.minimum)}});
        auto r = get("/login/ver", {std::string("x-ver: ") + c.client});
        ASSERT_EQ(r.status, 200) << r.body;
        // The ordered type keeps the fields as they were sent; the default one would sort them and
        // hide a change in their order.
        auto body = nlohmann::ordered_json::parse(r.body);
        std::vector<std::string> keys;
        for (const auto& [key, value] : body.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"Ver", "Time", "IsNewVer", "IsForceUpdate"}));
        EXPECT_EQ(body["IsNewVer"], c.isNew);
        EXPECT_EQ(body["IsForceUpdate"], c.isForced);
        // With no latest version the client gets its own back: the row with client 0.1 expects Ver
        // to be 0.1.
        EXPECT_EQ(body["Ver"], *c.latest ? c.latest : c.client);
        EXPECT_EQ(body["Time"], "2025-01-01 00:00:00");
    }
}

TEST_F(GameHandlersTest, VersionCheckRefusesAMissingOrMalformedVersion) {
    // Among these are no header, an empty part, a letter, the header sent twice, a ten-digit part
    // and nine parts. The first element names its type because nested braces alone give the loop
    // nothing to deduce from.
    for (std::vector<std::string> headers : {std::vector<std::string>{},
                                             {"x-ver: "},
                                             {"x-ver: 1..0"},
                                             {"x-ver: v1.0"},
                                             {"x-ver: 1.0", "x-ver: 1.0"},
                                             {"x-ver: 1234567890.0"},
                                             {"x-ver: 1.2.3.4.5.6.7.8.9"}}) {
        SCOPED_TRACE(headers.empty() ? "none" : headers[0]);
        auto r = get("/login/ver", headers);
        EXPECT_EQ(r.status, 400);
        auto body = nlohmann::json::parse(r.body);
        EXPECT_EQ(body["Code"], "400");
        EXPECT_EQ(body["Err"], "E-000-04");
    }
    // A state that is not a version is the server's fault, said as such.
    server.patchState({{"version", {{"latest", "one"}}}});
    // The header is well formed here, so the 500 can come only from the state.
    EXPECT_EQ(get("/login/ver", {"x-ver: 1.0.0"}).status, 500);
}

TEST_F(GameHandlersTest, PingAnswersAnEmptyObject) {
    auto r = get("/ping", {"Authorization: anything"});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "{}");
}

// While the state holds no token, logout accepts a request without one. Afterwards the header must
// equal the token exactly, so a Bearer prefix is refused.
TEST_F(GameHandlersTest, LogoutWantsTheTokenOnceOneIsHandedOut) {
    EXPECT_EQ(get("/logout").status, 200);  // no token yet
    server.patchState({{"token", "tok-7"}});
    EXPECT_EQ(get("/logout", {"Authorization: tok-7"}).status, 200);
    for (std::vector<std::string> headers : {std::vector<std::string>{}, {"Authorization: Bearer tok-7"}}) {
        auto r = get("/logout", headers);
        EXPECT_EQ(r.status, 401);
        auto body = nlohmann::json::parse(r.body);
        EXPECT_EQ(body["Err"], "E-000-02");
        EXPECT_EQ(body["Level"], "1");
    }
    EXPECT_EQ(server.state()["token"], "tok-7");  // logout leaves the token
}

TEST(GameHandlersOff, WithoutBuiltinAnswersEveryPathIsUnknown) {
    LocalGameServer::Options options;
    options.builtinAnswers = false;
    LocalGameServer server(options);
    ASSERT_TRUE(server.start());
    // The fixture's server answers this same path with 200, so the 404 shows the effect of the
    // option.
    EXPECT_EQ(CurlProbe(server.caFile().string()).get(server.baseUrl() + "/ping").status, 404);
}

}  // namespace
