/*
 * Keeps the fill amount within 0 to 1, so 1.5 is stored as 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::setFillAmount(float value) { fillAmount_ = std::clamp(value, 0.f, 1.f); }

}  // namespace engine
