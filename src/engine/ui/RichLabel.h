#pragma once
#include "engine/ui/TextGraphic.h"

namespace engine {

// A rich-text label (the text-mesh kind). A separate kind from Label, so look-ups of one kind
// do not return the other.
class RichLabel : public TextGraphic {};

}  // namespace engine
