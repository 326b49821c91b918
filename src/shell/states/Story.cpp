/*
 * Turns a story type into flags. Flags not set in a case keep their false default, so OnlyFight
 * leaves both story sides off.
 */
#include "shell/states/Story.h"

Story::Story(StoryType type) {
    switch (type) {
        case StoryType::OnlyStory:
            isOnlyStory = isBefore = isAfter = true;
            break;
        case StoryType::Before:
            isBefore = true;
            break;
        case StoryType::After:
            isAfter = true;
            break;
        case StoryType::OnlyFight:
            isOnlyFight = true;
            break;
        case StoryType::Standby:
        case StoryType::Both:
        default:
            isBefore = isAfter = true;
            break;
    }
}
