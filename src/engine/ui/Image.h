#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture: a sprite named by its asset name, tinted by its colour, shown up to its fill amount.
class Image : public Graphic {
public:
    std::string sprite;
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float value);

private:
    float fillAmount_ = 1.f;
};

}  // namespace engine
