#pragma once
#include "engine/TextGraphic.h"

namespace engine {

// A text label.
class Label : public TextGraphic {};

}  // namespace engine
