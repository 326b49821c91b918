#pragma once
#include <string>

#include "engine/core/Component.h"

// Sets its object's label from the language table before the first frame; an empty or missing
// text leaves the label's own text.
class UILangText : public engine::Component {
public:
    std::string key;

protected:
    void OnFirstFrame() override;
};
