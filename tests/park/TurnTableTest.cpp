// The prize wheel of the game centre: the sector of a direction and the middle of each sector, and
// a spin that turns at least 400 degrees, stops exactly on the drawn sector's middle and gives the
// start button back a second later.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "park/TurnTable.h"
#include "scenes/GameCenterScene.h"
#include "support/EngineTest.h"

namespace {

// The unit direction at this angle, counter-clockwise from +x.
engine::Vector2 Towards(double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
}

class TurnTableTest : public qvtest::EngineTest {
protected:
    TurnTableTest() {
        LoadEmptyScene();
        root = GameCenterScene::TurnTableTemplate().Instantiate(world());
        table = root->GetComponent<TurnTable>();
        stepFrames(1);
    }
    float PointerAngle() const { return table->point->localAngles.z; }
    // The pointer's clockwise turn from one angle to the next, in 0..359.
    static float Clockwise(float from, float to) {
        float d = std::fmod(from - to, 360.f);
        return d < 0.f ? d + 360.f : d;
    }

    engine::Object* root = nullptr;
    TurnTable* table = nullptr;
};

TEST_F(TurnTableTest, EachDirectionFallsInItsSectorAndTheFinalAngleIsTheSectorsMiddle) {
    const struct {
        int sectors;
        engine::Vector2 direction;
        int index;
        int finalAngle;
    } cases[] = {
        {1, Towards(10.0), 0, 180},  {1, Towards(359.5), 0, 180},
        {7, Towards(10.0), 0, 335},  // width 51: -25 + 360
        {7, Towards(60.0), 1, 284},  {7, Towards(305.0), 5, 80},
        {7, Towards(306.5), 6, 29},  {7, Towards(358.5), 6, 29},  // the last 3 degrees would make a sector 7
        {7, {1.f, -0.f}, 6, 29},                                  // exactly 360
        {8, Towards(10.0), 0, 338},                               // width 45: -22 + 360
        {8, Towards(100.0), 2, 248}, {8, Towards(350.0), 7, 23},
        {8, {1.f, -0.f}, 7, 23},  // 360 / 45 is 8, the last sector
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sectors) + " sectors, index " + std::to_string(c.index));
        table->Segmentatioin = c.sectors;
        const int index = table->CalcAngleIndex(c.direction);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(table->FinalAngle(index), c.finalAngle);
    }
}

TEST_F(TurnTableTest, ASpinStopsOnTheFinalAngleAfterAtLeast400DegreesAndStartReturnsASecondLater) {
    for (uint64_t seed : {1u, 2u, 3u, 20240601u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        log().Clear();
        table->point->localAngles.z = 123.f;  // a spin starts from 0 whatever the last one left
        table->btn_start->Press();
        EXPECT_FALSE(table->btn_start->interactable);

        std::smatch m;
        const std::regex logged(R"(angle: (\d+) result: (\d+))");
        std::string line;
        for (const auto& l : log().lines())
            if (l.level == engine::LogLevel::Info && l.text.starts_with("angle: ")) line = l.text;
        ASSERT_TRUE(std::regex_match(line, m, logged)) << log().Dump();
        const int finalAngle = std::stoi(m[1].str());
        const int index = std::stoi(m[2].str());
        ASSERT_LT(index, GameCenterScene::kWheelSectors);
        EXPECT_EQ(finalAngle, table->FinalAngle(index));

        float turned = Clockwise(0.f, PointerAngle());
        EXPECT_EQ(turned, 20.f) << "the first step turns at once";
        float last = PointerAngle();
        int frames = 0, sinceMove = 0;
        while (!table->btn_start->interactable && frames < 2000) {
            table->btn_start->Press();  // refused while the wheel turns and rests
            stepFrames(1);
            ++frames;
            const float now = PointerAngle();
            EXPECT_EQ(now, std::floor(now)) << "whole degrees";
            if (now != last) {
                EXPECT_EQ(sinceMove, 0) << "the pointer moved again after it stopped";
                turned += Clockwise(last, now);
                last = now;
            } else {
                ++sinceMove;
            }
        }
        ASSERT_TRUE(table->btn_start->interactable);
        EXPECT_EQ(static_cast<int>(last), finalAngle);
        EXPECT_GE(turned, 400.f);
        // 300 frames of slowing down, then 1 degree a frame finds any angle within one more turn.
        EXPECT_LE(frames - sinceMove, 300 + 360 + 1);
        EXPECT_EQ(sinceMove, 30) << "a second at 30 frames a second";
        stepFrames(10);
        EXPECT_EQ(PointerAngle(), last);
    }
}

TEST_F(TurnTableTest, TheFinalAngleMetBefore400DegreesDoesNotStopThePointer) {
    // With 6 sectors, sector 3's middle (150) is met after about 217 degrees of the first turn.
    table->Segmentatioin = 6;
    uint64_t seed = 1;
    for (;; ++seed) {
        ASSERT_LT(seed, 1000u) << "no draw gives sector 3";
        engine::Random::InitState(seed);
        const float x = engine::Random::Range(-1.f, 1.f);
        const float y = engine::Random::Range(-1.f, 1.f);
        if (table->CalcAngleIndex({x, y}) == 3) break;
    }
    engine::Random::InitState(seed);
    log().Clear();
    table->btn_start->Press();
    ASSERT_TRUE(log().Contains(engine::LogLevel::Info, "angle: 150 result: 3")) << log().Dump();
    float turned = Clockwise(0.f, PointerAngle()), last = PointerAngle();
    float firstMet = -1.f;
    for (int frame = 0; frame < 2000 && !table->btn_start->interactable; ++frame) {
        stepFrames(1);
        const float now = PointerAngle();
        turned += Clockwise(last, now);
        last = now;
        if (now == 150.f && firstMet < 0.f) firstMet = turned;
    }
    ASSERT_TRUE(table->btn_start->interactable);
    EXPECT_GT(firstMet, 0.f);
    EXPECT_LT(firstMet, 400.f) << "the spin meets its final angle early";
    EXPECT_EQ(last, 150.f);
    EXPECT_GE(turned, 400.f) << "and turns on past it";
}

TEST_F(TurnTableTest, QuittingMidSpinRemovesTheConsoleAndItsSpin) {
    table->btn_start->Press();
    stepFrames(5);
    table->QuitConsole();
    stepFrames(400);
    EXPECT_EQ(world().FindFirstComponent<TurnTable>(), nullptr);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, ""));
}

}  // namespace
