#pragma once

// Story flags of a stage, kept by the older stage battle's manager.
struct Story {
    bool isOnlyStory = false;
    bool isBefore = false;
    bool isAfter = false;
    bool isOnlyFight = false;
};
