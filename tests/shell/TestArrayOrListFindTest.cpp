/*
 * Runs the component for one frame and checks its list and result array.
 */
#include <gtest/gtest.h>

#include "shell/devtools/TestArrayOrListFind.h"
#include "support/EngineTest.h"

namespace {

class TestArrayOrListFindTest : public qvtest::EngineTest {};

TEST_F(TestArrayOrListFindTest, EachOfZeroToEightFindsItselfOrZeroAndTheRestStaysMinusOne) {
    LoadEmptyScene();
    auto* find = world().CreateObject("Find")->AddComponent<TestArrayOrListFind>();
    stepFrames(1);
    EXPECT_EQ(find->ibox, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // 0 is not in ibox, so slot 0 holds the not-found result; 9 is there but never looked up.
    EXPECT_EQ(find->intex, (std::array<int, 15>{0, 1, 2, 3, 4, 5, 6, 7, 8, -1, -1, -1, -1, -1, -1}));
}

}  // namespace
