#pragma once
#include "engine/ui/TextGraphic.h"

namespace engine {

// A text label.
class Label : public TextGraphic {};

}  // namespace engine
