/*
 * Steps a scene at 30 frames a second and compares tweened values with figures worked out by hand.
 * The fixture supplies one object with a CanvasGroup; a test starts tweens through Tweens, steps
 * frames, then reads the target's value and the state of the tween handle. Callbacks write to a
 * shared event list where their order counts. Apart from the shake, values checked midway belong
 * to Linear tweens, so the expected figure follows from elapsed time over duration. The easing
 * curves are checked last, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tweens/Easing.h"
#include "engine/tweens/TweenRunner.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "support/EngineTest.h"

using engine::Ease;
using engine::Tweens;

namespace {

class TweenTest : public qvtest::EngineTest {
protected:
    TweenTest() {
        LoadEmptyScene();
        object = world().CreateObject("Panel");
        group = object->AddComponent<engine::CanvasGroup>();
    }
    // Belongs to the world, as does the group on it: once a test destroys the object, neither
    // pointer may be used.
    engine::Object* object;
    engine::CanvasGroup* group;
    std::vector<std::string> events;
};

// 0.25 s is 7.5 frames at 30 a second. Frame 7 therefore leaves alpha at about 0.93, and frame 8
// passes the end, where the value must be held at 1 and not run beyond it.
TEST_F(TweenTest, LinearFadeReachesItsEndAtFrameEightAndStartsInItsFirstStep) {
    group->setAlpha(0.f);
    int64_t startFrame = -1;
    engine::Tween fade = Tweens::Fade(group, 1.f, 0.25f).SetEase(Ease::Linear).OnStart([&] {
        startFrame = world().clock().frameCount();
    });
    int64_t made = world().clock().frameCount();
    stepFrames(1);
    // Making the tween does not start it. OnStart comes with the first step, and that same step
    // already moves the fade by 1/30 s, to about 0.133.
    EXPECT_EQ(startFrame, made + 1);
    EXPECT_NEAR(group->alpha(), (1.f / 30.f) / 0.25f, 1e-4f);
    stepFrames(6);  // frame 7
    EXPECT_LT(group->alpha(), 1.f);
    EXPECT_TRUE(fade.IsActive());
    stepFrames(1);  // frame 8
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    EXPECT_TRUE(fade.IsComplete());
    EXPECT_FALSE(fade.IsActive());
}

// A tween made during a frame starts in that frame's tween phase at no cost of time.
class FadeOnFrame : public engine::Component {
public:
    engine::Tween fade;
    bool started = false;

protected:
    // Makes the tween from inside a running frame, which a test body cannot do because it runs
    // between frames.
    void OnFirstFrame() override {
        fade =
            Tweens::Fade(GetComponent<engine::CanvasGroup>(), 0.f, 0.f).OnStart([this] { started = true; });
    }
};

TEST_F(TweenTest, ZeroSecondTweenMadeInAFrameCompletesInThatFramesTweenPhase) {
    auto* maker = object->AddComponent<FadeOnFrame>();
    stepFrames(1);
    EXPECT_TRUE(maker->started);
    EXPECT_TRUE(maker->fade.IsComplete());
    // Alpha is 1 until something sets it, so 0 shows that a tween without duration still writes
    // its end value.
    EXPECT_EQ(group->alpha(), 0.f);
}

// Join gives the scale the start time of the fade before it, and Append puts the move at the end
// of both. The fade and scale fill 0 to 0.5 s and the move 0.5 to 1 s, hence a duration of 1 and
// not 1.5.
TEST_F(TweenTest, JoinRunsTwoTweensTogetherAndAppendRunsAfter) {
    group->setAlpha(0.f);
    auto* other = world().CreateObject("Other");
    engine::TweenSequence seq = Tweens::Sequence();
    seq.Append(
           Tweens::Fade(group, 1.f, 0.5f).SetEase(Ease::Linear).OnStart([&] { events.push_back("fade"); }))
        .Join(Tweens::Scale(object, 2.f, 0.5f).SetEase(Ease::Linear).OnStart([&] {
            events.push_back("scale");
        }))
        .Append(Tweens::LocalMoveX(other, 30.f, 0.5f).SetEase(Ease::Linear).OnStart([&] {
            events.push_back("move");
        }))
        .OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"fade", "scale"}));
    stepFrames(14);  // 0.5 s
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    EXPECT_FLOAT_EQ(object->localScale.x, 2.f);
    EXPECT_FLOAT_EQ(other->localPosition.x, 0.f);
    stepFrames(9);  // 0.8 s
    // After 24 frames the move has run 0.3 s of its 0.5 s: 30 * 0.6 = 18.
    EXPECT_NEAR(other->localPosition.x, 18.f, 1e-3f);
    stepFrames(6);
    EXPECT_FLOAT_EQ(other->localPosition.x, 30.f);
    EXPECT_EQ(events, (std::vector<std::string>{"fade", "scale", "move", "done"}));
}

TEST_F(TweenTest, InsertAtAnOffsetAndStartValuesAreReadWhenEachTweenStarts) {
    engine::TweenSequence seq = Tweens::Sequence();
    seq.Append(Tweens::LocalMoveX(object, 10.f, 0.5f).SetEase(Ease::Linear))
        .Append(
            Tweens::LocalMoveX(object, 20.f, 0.5f).SetEase(Ease::Linear))  // from 10, where the first ends
        .Insert(0.25f, Tweens::Fade(group, 0.f, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("callback"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    stepFrames(7);  // 0.233 s: the fade waits for 0.25 s
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    stepFrames(8);  // 0.5 s
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_FLOAT_EQ(object->localPosition.x, 10.f);
    stepFrames(9);  // 0.8 s
    // 0.3 s into the second move: 10 + 10 * 0.6 = 16. Had it started from 0, this would be 12.
    EXPECT_NEAR(object->localPosition.x, 16.f, 1e-3f);
    stepFrames(6);  // 1 s
    EXPECT_FLOAT_EQ(object->localPosition.x, 20.f);
    stepFrames(14);
    EXPECT_TRUE(events.empty());
    stepFrames(1);  // 1.5 s
    EXPECT_EQ(events, (std::vector<std::string>{"callback"}));
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenTest, UnscaledTweenIgnoresTimeScaleTwo) {
    auto* other = world().CreateObject("Other");
    engine::Tween scaled = Tweens::LocalMoveX(object, 1.f, 1.f).SetEase(Ease::Linear);
    engine::Tween unscaled = Tweens::LocalMoveX(other, 1.f, 1.f).SetEase(Ease::Linear).SetUnscaled();
    // Set after both tweens were made, so the scale has to be applied at each step. 15 frames are
    // 0.5 s of real time but 1 s of scaled time, which ends the first tween and leaves the second
    // halfway.
    world().clock().setTimeScale(2.f);
    stepFrames(15);
    EXPECT_FLOAT_EQ(object->localPosition.x, 1.f);
    EXPECT_NEAR(other->localPosition.x, 0.5f, 1e-4f);
    stepFrames(15);
    EXPECT_FLOAT_EQ(other->localPosition.x, 1.f);
    EXPECT_TRUE(scaled.IsComplete() && unscaled.IsComplete());
}

TEST_F(TweenTest, KillPauseAndComplete) {
    int completes = 0;
    engine::Tween a =
        Tweens::LocalMoveX(object, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    stepFrames(3);
    a.Pause();
    float held = object->localPosition.x;
    stepFrames(5);
    EXPECT_EQ(object->localPosition.x, held);
    a.Play();
    stepFrames(3);
    // Paused frames do not count: 3 + 3 frames of 30 give 10 * 0.2 = 2. Kill then leaves the
    // object there, without a jump to the end or a complete callback.
    EXPECT_NEAR(object->localPosition.x, 2.f, 1e-3f);
    a.Kill();
    stepFrames(40);
    EXPECT_NEAR(object->localPosition.x, 2.f, 1e-3f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(a.IsActive());

    engine::Tween b = Tweens::LocalMoveX(object, -5.f, 1.f).OnComplete([&] { ++completes; });
    b.Complete();  // jumps to the end at once, complete callback included
    EXPECT_FLOAT_EQ(object->localPosition.x, -5.f);
    EXPECT_EQ(completes, 1);
    // Read with no frame stepped since Complete, so a finished or killed tween must have left the
    // runner's count by now.
    EXPECT_EQ(world().Service<engine::TweenRunner>().activeCount(), 0);
}

// Destroying the object takes its CanvasGroup along, so the fade and the first move both lose
// their target after 2 frames. The 30 frames that follow would have been enough for either to
// finish.
TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutItsCompleteCallback) {
    int completes = 0;
    engine::Tween t = Tweens::Fade(group, 0.f, 0.5f).OnComplete([&] { ++completes; });
    engine::TweenSequence seq = Tweens::Sequence();
    auto* other = world().CreateObject("Other");
    seq.Append(Tweens::LocalMoveX(object, 5.f, 0.2f)).Append(Tweens::LocalMoveX(other, 5.f, 0.2f));
    stepFrames(2);
    world().Destroy(object);
    stepFrames(30);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
    // The sequence goes on with the tweens whose target lives.
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_FLOAT_EQ(other->localPosition.x, 5.f);
}

// A sequence takes a tween that has neither run nor been given to another sequence. A refused one
// adds no time, so first lasts only the 0.1 s of fresh and second stays at 0. Each refusal leaves
// one log line.
TEST_F(TweenTest, SequenceRefusesATweenThatStartedOrBelongsElsewhere) {
    engine::Tween started = Tweens::LocalMoveX(object, 1.f, 1.f);
    stepFrames(1);
    engine::TweenSequence first = Tweens::Sequence();
    engine::Tween fresh = Tweens::Scale(object, 2.f, 0.1f);
    first.Append(fresh).Append(started);
    engine::TweenSequence second = Tweens::Sequence();
    second.Append(fresh);
    EXPECT_FLOAT_EQ(first.Duration(), 0.1f);
    EXPECT_FLOAT_EQ(second.Duration(), 0.f);
    EXPECT_EQ(log().Count("cannot be added"), 2);
}

TEST_F(TweenTest, TypedTweensReachTheirTargets) {
    auto* image = object->AddComponent<engine::Image>();
    auto* rect = object->AddComponent<engine::UiRect>();
    auto* child = world().CreateObject("Child", object);
    object->localPosition = {1.f, 2.f, 3.f};
    // From 350 to 10 the short way is +20 degrees, so the angle rises to 370 and is not wrapped
    // back to 10. The long way would show values below 350 on the second frame.
    object->localAngles = {0.f, 350.f, 0.f};
    Tweens::Tint(image, {1.f, 0.f, 0.f, 0.5f}, 0.1f);
    Tweens::Fill(image, 0.25f, 0.1f);
    Tweens::AnchorMoveY(rect, 40.f, 0.1f);
    Tweens::Move(child, {10.f, 10.f, 10.f}, 0.1f);
    Tweens::LocalRotate(object, {0.f, 10.f, 0.f}, 0.1f).SetEase(Ease::Linear);
    stepFrames(2);
    EXPECT_GT(object->localAngles.y, 350.f);  // the short way round, through 360
    stepFrames(2);
    EXPECT_EQ(image->color, (engine::Color{1.f, 0.f, 0.f, 0.5f}));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 40.f);
    EXPECT_EQ(child->position(), (engine::Vector3{10.f, 10.f, 10.f}));
    EXPECT_NEAR(object->localAngles.y, 370.f, 1e-3f);
}

// The shake lasts 15 frames. The loop watches 14 of them, while it is still running, and the two
// steps after it pass the end, where the start position must return exactly, with no rest of the
// wobble.
TEST_F(TweenTest, ShakesWobbleAndEndWhereTheyStarted) {
    object->localPosition = {5.f, 5.f, 0.f};
    Tweens::ShakePosition(object, 0.5f, {3.f, 3.f, 0.f}, 10);
    float furthest = 0.f;
    for (int i = 0; i < 14; ++i) {
        stepFrames(1);
        furthest = std::max(furthest, (object->localPosition - engine::Vector3{5.f, 5.f, 0.f}).magnitude());
        EXPECT_LE(std::abs(object->localPosition.x - 5.f), 3.f);
    }
    EXPECT_GT(furthest, 0.1f);
    stepFrames(2);
    EXPECT_EQ(object->localPosition, (engine::Vector3{5.f, 5.f, 0.f}));
}

TEST(EasingTest, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},     {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.f)},
        {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutBack, 0.7f, 1.0802f},  // overshoots before it settles
        {Ease::InBack, 0.2f, -0.0465f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::Easing::Evaluate(c.ease, c.at), c.expected, 1e-3f) << static_cast<int>(c.ease);
        // The ends are compared exactly, since a tween that stops at 0.9999 of its way would miss
        // its target value.
        EXPECT_EQ(engine::Easing::Evaluate(c.ease, 0.f), 0.f);
        EXPECT_EQ(engine::Easing::Evaluate(c.ease, 1.f), 1.f);
    }
}

}  // namespace
