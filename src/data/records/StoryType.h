#pragma once
#include <cstdint>

// Order of story and battle in a level.
enum class StoryType : int32_t { Standby = 0, OnlyStory = 1, Before = 2, After = 3, Both = 4, OnlyFight = 5 };
