/*
 * Checks when a log-out request is sent, what it carries, and what happens to the token
 * afterwards. The fixture loads the boot scene, wakes the shell and the HTTP client, and points
 * the client at a local server. Each test then sets the static token and triggers the log-out,
 * either by calling the game loop or by quitting the application. Results are read from the
 * server's record, the client's in-flight list and the captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Application.h"
#include "net/tcp/TCPconnection.h"
#include "scenes/GameScenes.h"
#include "shell/loop/GameLoop.h"
#include "support/HttpTest.h"

namespace {

// The boot scene as the boot manager leaves it: shell and HTTP client awake, the test server chosen.
class LogOutTest : public qvtest::HttpTest {
protected:
    LogOutTest() : HttpTest(false) {
        // The scenes are registered before scene 0 is loaded by number, and one frame runs before
        // its root objects are looked up.
        GameScenes::RegisterAll(world(), false);
        world().scenes().LoadScene(0);
        stepFrames(1);
        for (auto* o : world().roots()) {
            if (o->name() == "GameLoop" || o->name() == "HttpConnection") o->SetActive(true);
        }
        if (Http::instance() != nullptr) PointAtLocalServer(*Http::instance());
    }
    Http& client() { return *Http::instance(); }
};

TEST_F(LogOutTest, SendsTheTokenAsAuthorizationAndKeepsIt) {
    ASSERT_NE(Http::instance(), nullptr);
    ASSERT_NE(GameLoop::Instance(), nullptr);
    TCPconnection::Token = "tok-9f1";
    GameLoop::Instance()->LogOut();
    ASSERT_TRUE(stepUntilReceived(1));
    auto r = server().lastRequest();
    EXPECT_EQ(r->method, "GET");
    EXPECT_EQ(r->path, "/logout");
    EXPECT_EQ(r->header("Authorization"), "tok-9f1");
    EXPECT_EQ(r->header("x-ver"), kVersion);
    // The in-flight entry must be gone before the token is checked, so the check covers what the
    // reply does as well as the sending.
    ASSERT_TRUE(stepUntil([&] { return client().apiList().empty(); }));
    EXPECT_EQ(TCPconnection::Token, "tok-9f1");
    EXPECT_FALSE(log().Contains("tok-9f1"));
}

TEST_F(LogOutTest, AFailureIsOnlyLogged) {
    TCPconnection::Token = "tok";
    server().setReply("GET", "/logout",
                      qvtools::ScriptedReply::ErrorRecord(401, "401", "E-000-02", "Tip", "gone", "1"));
    GameLoop::Instance()->LogOut();
    ASSERT_TRUE(stepUntil([&] { return log().Contains("Memo : gone\nErr : E-000-02"); }));
}

TEST_F(LogOutTest, BlankTokenSendsNothing) {
    for (const char* token : {"", " ", " \t\r\n"}) {
        TCPconnection::Token = token;
        GameLoop::Instance()->LogOut();
        // Checked before any frame runs, while a queued request would still be listed. The frames
        // stepped after the loop catch one that leaves later.
        EXPECT_TRUE(client().apiList().empty()) << '"' << token << '"';
    }
    stepFrames(5);
    EXPECT_EQ(server().requestCount(), 0u);
}

TEST_F(LogOutTest, QuittingLogsOutWhileATokenIsHeld) {
    TCPconnection::Token = "tok";
    engine::Application::Quit();
    stepFrames(1);
    ASSERT_TRUE(world().stopped());
    // On loopback the request may already have been answered within that frame: then the server
    // holds it instead of the in-flight list.
    if (client().apiList().empty()) {
        ASSERT_EQ(server().requestCount(), 1u);
        EXPECT_EQ(server().lastRequest()->path, "/logout");
    } else {
        ASSERT_EQ(client().apiList().size(), 1u);
        EXPECT_EQ(client().apiList()[0].api, "/logout");
    }
}

TEST_F(LogOutTest, QuittingWithABlankTokenSendsNothing) {
    TCPconnection::Token = "  ";
    engine::Application::Quit();
    stepFrames(1);
    ASSERT_TRUE(world().stopped());
    EXPECT_TRUE(client().apiList().empty());
}

}  // namespace
