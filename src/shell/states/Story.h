#pragma once
#include "data/records/StoryType.h"

// Story flags of a stage, kept by the older stage battle's manager.
struct Story {
    bool isOnlyStory = false;
    bool isBefore = false;
    bool isAfter = false;
    bool isOnlyFight = false;

    Story() = default;
    // A number that names no order plays the story on both sides, as Standby does.
    explicit Story(StoryType type);
};
