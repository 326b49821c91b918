/*
 * Checks which of its four flags a Story sets for each type number, and that a default-built one
 * sets none.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/states/Story.h"

namespace {

TEST(StoryFlags, EachOrderOfStoryAndBattle) {
    struct Case {
        int type;
        bool onlyStory, before, after, onlyFight;
    };
    // Only 1, 2, 3 and 5 have flags of their own. The others, including the out-of-range -1, end
    // up like 0: story both before and after.
    const Case cases[] = {
        {0, false, true, true, false},  {1, true, true, true, false},   {2, false, true, false, false},
        {3, false, false, true, false}, {4, false, true, true, false},  {5, false, false, false, true},
        {6, false, true, true, false},  {-1, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type));
        Story story(static_cast<StoryType>(c.type));
        EXPECT_EQ(story.isOnlyStory, c.onlyStory);
        EXPECT_EQ(story.isBefore, c.before);
        EXPECT_EQ(story.isAfter, c.after);
        EXPECT_EQ(story.isOnlyFight, c.onlyFight);
    }
    Story none;
    EXPECT_FALSE(none.isBefore || none.isAfter || none.isOnlyStory || none.isOnlyFight);
}

}  // namespace
