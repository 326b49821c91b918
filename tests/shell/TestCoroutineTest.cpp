/*
 * Presses number keys at a TestCoroutine component and compares each logged line, together with
 * the frame it appeared in, against a table. A log sink added by the fixture records the lines;
 * Press sets the frame they are counted from and returns what was collected. The helpers above the
 * fixture build the longer expected lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "shell/devtools/TestCoroutine.h"
#include "support/EngineTest.h"

namespace {

struct Line {
    int64_t frame;  // frames after the one that took the key
    std::string text;
    bool operator==(const Line&) const = default;
};

// Lets a failed comparison print frames and texts in a readable form.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "{" << l.frame << ", \"" << l.text << "\"}";
}

// The ten counting lines of a name: one a frame from a frame on, or all in one frame.
std::vector<Line> Counted(int64_t from, const std::string& name, int64_t perLine = 1) {
    std::vector<Line> out;
    // With perLine 1, a start at 10 covers frames 10 to 19; with 0 all ten lines share the
    // starting frame.
    for (int i = 0; i < 10; ++i) out.push_back({from + i * perLine, name + "-" + std::to_string(i) + "次"});
    return out;
}

std::vector<Line> Join(std::vector<std::vector<Line>> parts) {
    std::vector<Line> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Situation F: both tasks log their first line inside the call, then one line each a frame,
// the first started first.
std::vector<Line> Interleaved() {
    std::vector<Line> out = {{0, "-----Situation_F Start-----"},
                             {0, "Situation_F-1"},
                             {0, "F1-0次"},
                             {0, "Situation_F-2"},
                             {0, "F2-0次"},
                             {0, "Situation_F-3"}};
    // Starts at 1 because both tasks' 0 lines already stand in the opening block, between the
    // situation's own lines.
    for (int i = 1; i < 10; ++i) {
        out.push_back({i, "F1-" + std::to_string(i) + "次"});
        out.push_back({i, "F2-" + std::to_string(i) + "次"});
    }
    return out;
}

// The situations' log lines with the frame each appears in, key by key.
class TestCoroutineTest : public qvtest::EngineTest {
protected:
    TestCoroutineTest() {
        LoadEmptyScene();
        world().CreateObject("Tests")->AddComponent<TestCoroutine>();
        stepFrames(1);
        // Added after the first frame, so start-up lines are not recorded. The sink captures this,
        // which is why the destructor has to remove it.
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            bool start = text.find("Start-----") != std::string_view::npos;
            EXPECT_EQ(level, start ? engine::LogLevel::Warning : engine::LogLevel::Info) << text;
            lines.push_back({world().clock().frameCount() - keyFrame_, std::string(text)});
        });
    }
    ~TestCoroutineTest() override { engine::Log::RemoveSink(sink_); }

    std::vector<Line> Press(const std::string& key, int frames) {
        lines.clear();
        input().InjectKeyDown(key);
        // The key is taken by the next step, so that frame's number is the zero point. It must be
        // set before stepping, as the first lines are logged during that step.
        keyFrame_ = world().clock().frameCount() + 1;
        stepFrames(1);
        input().InjectKeyUp(key);
        stepFrames(frames);
        return lines;
    }

    std::vector<Line> lines;

private:
    int sink_ = 0;
    int64_t keyFrame_ = 0;
};

TEST_F(TestCoroutineTest, EachSituationLogsItsLinesInTheFramesTheTasksReachThem) {
    struct Case {
        const char* key;
        int frames;
        std::vector<Line> want;
    };
    // Waits run at 30 frames a second: 1 sec is 30 frames, 3 sec is 90. In the first two
    // situations both waits run side by side, so B ends before A; in the third B starts only when
    // A is done, and ends at 90 + 30 = 120. The frame counts outlast the last expected line, which
    // keeps one situation's output out of the next and catches extra lines.
    const Case cases[] = {
        {"1",
         100,
         {{0, "-----Situation_A Start-----"},
          {0, "Situation_A-1"},
          {0, "A-1"},
          {0, "Situation_A-2"},
          {0, "B-1"},
          {0, "Situation_A-3"},
          {30, "B-2,1sec"},
          {90, "A-2,3sec"}}},
        {"2",
         100,
         {{0, "-----Situation_B Start-----"},
          {0, "Situation_B-1"},
          {0, "A-1"},
          {0, "Situation_B-2"},
          {0, "B-1"},
          {0, "Situation_B-3"},
          {30, "B-2,1sec"},
          {90, "A-2,3sec"}}},
        {"3",
         130,
         {{0, "-----Situation_C Start-----"},
          {0, "Situation_C-1"},
          {0, "A-1"},
          {90, "A-2,3sec"},
          {90, "Situation_C-2"},
          {90, "B-1"},
          {120, "B-2,1sec"},
          {120, "Situation_C-3"}}},
        {"4",
         5,
         {{0, "-----Situation_D Start-----"}, {0, "Situation_D-1"}, {0, "C-1"}, {1, "Situation_D-2"}}},
        {"5", 5,
         Join({{{0, "-----Situation_E Start-----"}, {0, "Situation_E-1"}},
               Counted(0, "E1", 0),
               {{0, "Situation_E-2"}},
               Counted(0, "E2", 0),
               {{0, "Situation_E-3"}}})},
        {"6", 15, Interleaved()},
        {"7", 25,
         Join({{{0, "-----Situation_G Start-----"}, {0, "Situation_G-1"}},
               Counted(0, "G1"),
               {{10, "Situation_G-2"}},
               Counted(10, "G2"),
               {{20, "Situation_G-3"}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key ") + c.key);
        EXPECT_EQ(Press(c.key, c.frames), c.want);
    }
}

}  // namespace
