#pragma once
#include "engine/core/Component.h"

// The game's driver of the visual-novel script player; a child of the persistent shell.
class StoryControlManager : public engine::Component {};
