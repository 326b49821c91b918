#pragma once
#include <cstdint>

// The consoles of the game-centre scene, also the index of each one's template.
enum class GameConsoleMode : int32_t { Default = 0, Turntable = 1, GuessPassword = 2 };
