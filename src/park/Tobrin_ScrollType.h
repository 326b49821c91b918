#pragma once

// The direction of a slot reel; only a vertical reel scrolls.
enum class Tobrin_ScrollType { Horizontal = 0, Vertical = 1 };
