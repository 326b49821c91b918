// The news ticker: queued messages one at a time and in order, each pass from begin_X to minus
// half its travel, the box faded out when the queue runs dry and white again for the next.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "lobby/MarqueeMassageSystem.h"
#include "support/UiTest.h"

namespace {

// A ticker built under a canvas as a scene builds it (fields set before it is created): one
// pass a message at 1000 units a second from x 500, a box that fades in half a second.
class MarqueeTest : public qvtest::UiTest {
protected:
    MarqueeTest() {
        world().BeginCreationBatch();
        ticker = MarqueeMassageSystem::BuildScene(MakeCanvas("Canvas")->object());
        ticker->loop = 1;
        ticker->speed = 1000.f;
        ticker->timeFade = 0.5f;
        ticker->begin_X = 500.f;
        ticker->end_X = -500.f;
        label = ticker->textMassageBox;
        box = ticker->imageMassageBox;
        label->object()->localPosition = {123.f, 7.f, 2.f};
        world().EndCreationBatch();
    }
    float Travel() const { return label->preferredWidth() + ticker->begin_X - ticker->end_X; }
    float X() const { return label->object()->localPosition.x; }
    // Steps until the ticker is idle, recording each text it shows.
    std::vector<std::string> Shown(int maxFrames = 3000) {
        std::vector<std::string> seen;
        stepUntil(
            [&] {
                if (!label->text.empty() && (seen.empty() || seen.back() != label->text))
                    seen.push_back(label->text);
                return ticker->isDone;
            },
            maxFrames);
        return seen;
    }

    MarqueeMassageSystem* ticker = nullptr;
    engine::Label* label = nullptr;
    engine::Image* box = nullptr;
};

TEST_F(MarqueeTest, StartsIdleWithAnInvisibleBoxAndTheTextsPlaceRemembered) {
    EXPECT_TRUE(ticker->isDone);
    EXPECT_EQ(ticker->mono, ticker);
    EXPECT_FLOAT_EQ(box->color.a, 0.f);
    EXPECT_FLOAT_EQ(ticker->posMassageBox.y, 7.f);
    EXPECT_FLOAT_EQ(ticker->posMassageBox.z, 2.f);
}

TEST_F(MarqueeTest, QueuedMessagesShowInOrderEachPassSlidingFromBeginToMinusHalfTheTravel) {
    ticker->AddMessage("first");
    ticker->AddMessage("second news");
    ticker->AddMessage("third");
    EXPECT_EQ(label->text, "first");
    EXPECT_FALSE(ticker->isDone);
    EXPECT_EQ(box->color, engine::Color::white());
    EXPECT_FLOAT_EQ(X(), 500.f);
    EXPECT_FLOAT_EQ(label->object()->localPosition.y, 7.f);
    EXPECT_NEAR(ticker->duration, Travel() / 1000.f, 1e-5f);
    EXPECT_EQ(ticker->queueMassage.size(), 2u);

    // Half way through the pass the text is half way to minus half the travel.
    const float travel = Travel();
    stepSeconds(ticker->duration / 2.f);
    EXPECT_NEAR(X(), (500.f + -travel / 2.f) / 2.f, travel / 20.f);
    EXPECT_EQ(label->text, "first");

    EXPECT_EQ(Shown(), (std::vector<std::string>{"first", "second news", "third"}));
    EXPECT_NEAR(X(), -Travel() / 2.f, 1e-3f) << "the last pass ran to its end";
    EXPECT_FLOAT_EQ(box->color.a, 0.f) << "faded out once the queue ran dry";
}

TEST_F(MarqueeTest, EveryPassStartsAgainFromBegin) {
    ticker->loop = 3;
    ticker->AddMessage("news");
    int starts = 0;
    float last = X();
    stepUntil(
        [&] {
            if (X() > last + 1.f) ++starts;  // a jump back to the start
            last = X();
            return ticker->isDone;
        },
        3000);
    EXPECT_EQ(starts, 2) << "three passes: the first starts where it is put, two jump back";
    EXPECT_EQ(ticker->loopTotal, 0);
}

TEST_F(MarqueeTest, AMessageQueuedDuringTheFadeIsShownAfterItOnAWhiteBox) {
    ticker->AddMessage("one");
    stepUntil([&] { return X() <= -Travel() / 2.f + 1e-3f; }, 600);
    stepSeconds(0.25);  // half way through the fade
    ASSERT_GT(box->color.a, 0.f);
    ASSERT_LT(box->color.a, 1.f);
    ticker->AddMessage("two");
    EXPECT_EQ(label->text, "one") << "waits for the fade";
    stepUntil([&] { return label->text == "two"; }, 600);
    EXPECT_EQ(box->color, engine::Color::white());
    EXPECT_FLOAT_EQ(X(), 500.f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"two"});
}

TEST_F(MarqueeTest, WithNoPassesAMessageIsShownWithoutMovingAndTheBoxFadesAtOnce) {
    ticker->loop = 0;
    ticker->AddMessage("still");
    EXPECT_EQ(label->text, "still");
    EXPECT_FLOAT_EQ(X(), 123.f);
    EXPECT_TRUE(ticker->queueMassage.empty());
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(box->color.a, 0.f);
    EXPECT_TRUE(ticker->isDone);
    EXPECT_FLOAT_EQ(X(), 123.f);
}

TEST_F(MarqueeTest, SpaceLogsTheQueueOnlyWhenSomethingWaits) {
    input().InjectKeyDown("space");
    stepFrames(1);
    input().InjectKeyUp("space");
    EXPECT_FALSE(log().Contains(engine::LogLevel::Info, "Count ="));

    ticker->AddMessage("running");
    ticker->AddMessage("next");
    ticker->AddMessage("last");
    input().InjectKeyDown("space");
    stepFrames(1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info,
                               "<color=red>Count = 2</color> ,  <color=blue> Peek = next</color>"));
}

TEST_F(MarqueeTest, MessagesPastTheLimitsAreRefused) {
    ticker->AddMessage(std::string(MarqueeMassageSystem::kMaxMessageBytes + 1, 'x'));
    EXPECT_TRUE(ticker->isDone);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "MarqueeMassageSystem.AddMessage"));
    for (size_t i = 0; i <= MarqueeMassageSystem::kMaxQueuedMessages + 1; ++i) ticker->AddMessage("m");
    EXPECT_EQ(ticker->queueMassage.size(), MarqueeMassageSystem::kMaxQueuedMessages);
}

}  // namespace
