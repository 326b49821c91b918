// The slot reel on the virtual clock with the engine's seeded random numbers: its strip, its step
// times, its own stop, where it comes to rest and how often it reports, and what it ignores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/platform/Time.h"
#include "engine/standins/Trigger2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "park/ItemMono.h"
#include "park/Tobrin_ScrollAnim.h"
#include "support/EngineTest.h"

namespace {

using engine::UiBuilder;
constexpr float kCell = 200.f;
constexpr int kPictures = 4;

std::vector<std::string> Symbols(int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back("slot/" + std::to_string(i));
    return out;
}

class Tobrin_ScrollAnimTest : public qvtest::EngineTest {
protected:
    Tobrin_ScrollAnimTest() {
        LoadEmptyScene();
        canvas = UiBuilder::CreateCanvas(world(), "Canvas")->object();
    }

    // A reel one cell high with a column of four pictures below its top, and the stop line across
    // the second row.
    Tobrin_ScrollAnim* Reel(int symbols, Tobrin_ScrollType type = Tobrin_ScrollType::Vertical,
                            bool withStopArea = true) {
        engine::Object* reel = UiBuilder::CreateRect(canvas, "Reel", {0.f, 0.f}, {kCell, kCell})->object();
        for (int i = 0; i < kPictures; ++i) {
            engine::Object* p =
                UiBuilder::CreateImage(reel, "P" + std::to_string(i), {0.f, 0.f}, {kCell, kCell})->object();
            // Short of the cell, so neighbours never touch: any contact counts as reaching the stop.
            p->AddComponent<engine::Trigger2D>()->size = {kCell, kCell - 20.f};
            pictures.push_back(p);
        }
        engine::Object* stop = UiBuilder::CreateRect(canvas, "Stop", {0.f, -kCell}, {kCell, 10.f})->object();
        stop->AddComponent<engine::Trigger2D>()->size = {kCell, 10.f};
        auto* anim = reel->AddComponent<Tobrin_ScrollAnim>();
        anim->_Type = type;
        anim->_Up = true;
        anim->_StopTimer = 0.f;
        anim->_Chils = pictures;
        anim->stopArea = withStopArea ? stop : nullptr;
        anim->SetSlot(Symbols(symbols), [this] {
            ++ends;
            endedAt = engine::Time::time();
        });
        return anim;
    }
    std::vector<float> Heights() const {
        std::vector<float> out;
        for (engine::Object* p : pictures) out.push_back(p->localPosition.y);
        return out;
    }
    static std::string Sprite(engine::Object* p) { return p->GetComponent<engine::Image>()->sprite; }

    engine::Object* canvas;
    std::vector<engine::Object*> pictures;
    int ends = 0;
    float endedAt = -1.f;
};

TEST_F(Tobrin_ScrollAnimTest, TheStripHoldsEverySymbolOnceAPassInAtLeastTwentyFourEntries) {
    struct Case {
        int symbols;
        size_t length;
    } cases[] = {{1, 24}, {9, 27}, {24, 24}, {30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbols);
        engine::Random::InitState(1000 + static_cast<uint64_t>(c.symbols));
        Tobrin_ScrollAnim* reel = Reel(c.symbols);
        log().Clear();
        reel->RandomListAllData();
        ASSERT_EQ(reel->spriteListAll.size(), c.length);
        std::vector<std::string> all = Symbols(c.symbols);
        for (size_t pass = 0; pass < c.length / static_cast<size_t>(c.symbols); ++pass) {
            auto from = reel->spriteListAll.begin() + static_cast<std::ptrdiff_t>(pass * c.symbols);
            std::vector<std::string> chunk(from, from + c.symbols);
            std::sort(chunk.begin(), chunk.end());
            std::vector<std::string> sorted = all;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(chunk, sorted) << "pass " << pass;
        }
        if (c.symbols == 1) {
            // Every neighbour pair but the last is reported, by its position.
            EXPECT_EQ(log().Count("Reel重复索引："), 22) << log().Dump();
            EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Reel重复索引：21"));
            EXPECT_FALSE(log().Contains("Reel重复索引：22"));
        }
        world().DestroyImmediate(reel->object());
        pictures.clear();
    }
}

// The step time of each cycle, in order of change, and when the first slow-down came.
struct Profile {
    std::vector<float> steps;
    float firstSlowDown = -1.f;
};

Profile Watch(Tobrin_ScrollAnim* reel, const std::function<void(int)>& step, int frames) {
    Profile p;
    float last = reel->_Timer;
    p.steps.push_back(last);
    for (int i = 0; i < frames; ++i) {
        step(1);
        if (reel->_Timer != last) {
            if (reel->_Timer > last && p.firstSlowDown < 0.f) p.firstSlowDown = engine::Time::time();
            last = reel->_Timer;
            p.steps.push_back(last);
        }
    }
    return p;
}

TEST_F(Tobrin_ScrollAnimTest, StepTimesFallFiveTimesThenRiseThreeTimesOnceAStopIsAsked) {
    const std::vector<float> expected = {0.49f,     0.343f,    0.2401f,  0.16807f,
                                         0.117649f, 0.176474f, 0.26471f, 0.397065f};
    struct Case {
        float pressAt;  // < 0: no press
        float slowDownFrom, slowDownBy;
    } cases[] = {{-1.f, 5.f, 5.6f}, {0.1f, 1.2f, 1.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressAt);
        // No stop area: nothing ends the spin, so the whole profile shows.
        Tobrin_ScrollAnim* reel = Reel(9, Tobrin_ScrollType::Vertical, false);
        const float start = engine::Time::time();
        reel->StartLaoHuJi();
        // The first cycle's step runs inside the start.
        EXPECT_FLOAT_EQ(reel->_Timer, 0.49f);
        Profile p = Watch(
            reel,
            [&](int n) {
                stepFrames(n);
                if (c.pressAt >= 0.f && engine::Time::time() - start >= c.pressAt) reel->StopLaoHuJi();
            },
            300);
        ASSERT_EQ(p.steps.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(p.steps[i], expected[i], 1e-4f) << i;
        EXPECT_GE(p.firstSlowDown - start, c.slowDownFrom);
        EXPECT_LE(p.firstSlowDown - start, c.slowDownBy);
        EXPECT_EQ(ends, 0);
        world().DestroyImmediate(reel->object());
        pictures.clear();
    }
}

TEST_F(Tobrin_ScrollAnimTest, AReelAsksItsOwnStopAfterFiveSecondsAndThenForcesTheTarget) {
    Tobrin_ScrollAnim* reel = Reel(9, Tobrin_ScrollType::Vertical, false);
    reel->_SpriteIndex = 6;
    reel->StartLaoHuJi();
    stepUntil([&] { return reel->_LaoHuJiStartTime >= 4.9f; });
    EXPECT_FALSE(reel->_isClickOver);
    EXPECT_EQ(reel->stopDuration, 0.f);
    stepUntil([&] { return reel->_isClickOver; });
    EXPECT_GE(reel->_LaoHuJiStartTime, 5.f);
    EXPECT_EQ(reel->stopDuration, 0.f);  // counted from the mark on
    stepSeconds(1.0);
    EXPECT_NEAR(reel->stopDuration, 1.f, 0.05f);
    // Once slowed down, every second wrapping picture is forced onto the target ...
    EXPECT_TRUE(log().Contains("强行指定结束图片"));
    // ... and after 5 s of stopping every one.
    stepSeconds(7.0);
    for (engine::Object* p : pictures) EXPECT_EQ(Sprite(p), "slot/7");
}

TEST_F(Tobrin_ScrollAnimTest, AReelRestsOnItsTargetAtTheStopLineAndReportsOnce) {
    struct Case {
        uint64_t seed;
        int target;
        float pressAt;  // < 0: its own stop
        float restBefore;
    } cases[] = {{7, 0, -1.f, 9.f}, {8, 4, 0.3f, 5.f}, {9, 8, 2.f, 5.5f}, {10, 2, -1.f, 9.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        engine::Random::InitState(c.seed);
        ends = 0;
        Tobrin_ScrollAnim* reel = Reel(9);
        reel->_SpriteIndex = c.target;
        const float start = engine::Time::time();
        reel->StartLaoHuJi();
        ASSERT_TRUE(stepUntil(
            [&] {
                if (c.pressAt >= 0.f && engine::Time::time() - start >= c.pressAt) reel->StopLaoHuJi();
                return ends > 0;
            },
            900));
        EXPECT_LT(endedAt - start, c.restBefore);
        EXPECT_TRUE(reel->_IsOver);
        const std::vector<float> atRest = Heights();
        stepSeconds(3.0);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(Heights(), atRest);
        // The picture on the stop line shows the target and is the one that settled the stop.
        int onLine = 0;
        for (engine::Object* p : pictures) {
            if (std::abs(p->localPosition.y + kCell) > 1e-3f) continue;
            ++onLine;
            EXPECT_EQ(Sprite(p), "slot/" + std::to_string(c.target + 1));
            EXPECT_TRUE(p->GetComponent<ItemMono>()->isOpenEnd);
        }
        EXPECT_EQ(onLine, 1);
        // The column is whole: one picture a row.
        std::vector<float> rows = atRest;
        std::sort(rows.begin(), rows.end());
        for (int i = 0; i < kPictures; ++i)
            EXPECT_NEAR(rows[static_cast<size_t>(i)], -kCell * (kPictures - 1 - i), 1e-3f);
        world().DestroyImmediate(reel->object());
        world().DestroyImmediate(world().Find("Canvas/Stop"));
        pictures.clear();
    }
}

TEST_F(Tobrin_ScrollAnimTest, ASecondStartWhileMovingAndAHorizontalReelChangeNothing) {
    Tobrin_ScrollAnim* reel = Reel(9);
    reel->_SpriteIndex = 3;
    reel->StartLaoHuJi();
    stepSeconds(1.0);
    const std::vector<std::string> strip = reel->spriteListAll;
    const float timer = reel->_Timer;
    const int acc = reel->accTimes;
    const float since = reel->_LaoHuJiStartTime;
    const std::vector<float> heights = Heights();
    reel->StartLaoHuJi();
    EXPECT_EQ(reel->spriteListAll, strip);
    EXPECT_EQ(reel->_Timer, timer);
    EXPECT_EQ(reel->accTimes, acc);
    EXPECT_EQ(reel->_LaoHuJiStartTime, since);
    EXPECT_EQ(Heights(), heights);
    ASSERT_TRUE(stepUntil([&] { return ends > 0; }, 900));
    stepSeconds(2.0);
    EXPECT_EQ(ends, 1);
    world().DestroyImmediate(reel->object());
    world().DestroyImmediate(world().Find("Canvas/Stop"));
    pictures.clear();

    // A horizontal reel lays its pictures out to the left and never moves or reports.
    Tobrin_ScrollAnim* flat = Reel(9, Tobrin_ScrollType::Horizontal);
    std::vector<float> xs;
    for (engine::Object* p : pictures) xs.push_back(p->localPosition.x);
    EXPECT_EQ(xs, (std::vector<float>{0.f, -kCell, -2 * kCell, -3 * kCell}));
    flat->StartLaoHuJi();
    stepSeconds(12.0);
    std::vector<float> after;
    for (engine::Object* p : pictures) after.push_back(p->localPosition.x);
    EXPECT_EQ(after, xs);
    EXPECT_EQ(Heights(), (std::vector<float>(kPictures, 0.f)));
    EXPECT_EQ(ends, 1);  // only the vertical reel's
}

}  // namespace
