/*
 * Runs the manager's wait task against the static fields of TCPconnection and checks how it ends:
 * with true after a reply, with false once the timeout plus two seconds has gone by. The reply is
 * handed straight to Dispatch by the test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "net/tcp/TCPconnection.h"
#include "shell/states/ISceneManager.h"
#include "support/EngineTest.h"

using Tanglow::Common::Code;

namespace {

class WaitForResponeTest : public qvtest::EngineTest {
protected:
    WaitForResponeTest() {
        LoadEmptyScene();
        engine::Object* host = world().CreateObject("Manager");
        world().KeepAcrossSceneLoads(host);  // without a shell the manager loads build 0
        manager = host->AddComponent<ISceneManager>();
    }
    void Start(int16_t amount, Code target) {
        manager->StartTask(
            manager->WaitForRespone(amount, target, [this](bool replied) { result = replied; }));
    }

    ISceneManager* manager = nullptr;
    // Empty while the wait is running, so a wait that has not ended differs from one that ended in
    // false.
    std::optional<bool> result;
};

TEST_F(WaitForResponeTest, SetsTheClientsWaitFields) {
    Start(2, Code::ResponeStage);
    EXPECT_TRUE(TCPconnection::GetWaitRespone());
    EXPECT_EQ(TCPconnection::bundleAmount.load(), 2);
    EXPECT_EQ(TCPconnection::targetBundle.load(), Code::ResponeStage);
}

TEST_F(WaitForResponeTest, WithNoReplyItEndsAfterTimeoutPlusTwoSecondsAsAFailure) {
    TCPconnection::Timeout = 10;
    Start(1, Code::None);
    // The limit is 10 + 2 = 12 s: 11.9 s falls short of it and 12.1 s is past it.
    stepSeconds(11.9);
    EXPECT_FALSE(result);
    stepSeconds(0.2);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no reply within 12 s"));
    // The client's flag is left as it was: only a reply recomputes it.
    EXPECT_TRUE(TCPconnection::GetWaitRespone());
}

TEST_F(WaitForResponeTest, AReplyEndsItAsASuccessWithinASecond) {
    TCPconnection::Timeout = 10;
    Start(1, Code::None);
    stepSeconds(3);
    // One reply is the whole amount asked for, so dispatching it clears the wait flag at once; the
    // task itself ends within the time stepped below.
    TCPconnection::Dispatch(BundleCommand{Code::ResponeSignInForm, std::nullopt});
    EXPECT_FALSE(TCPconnection::GetWaitRespone());
    stepSeconds(1.05);
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
}

}  // namespace
