#pragma once
#include "engine/core/Component.h"

namespace engine {

// The script player's letter-box camera: the view size it keeps, the largest it may grow to, and
// whether it follows the screen's shape (flexible) or keeps its own.
class LetterBoxCamera : public Component {
public:
    int height = 1920;
    int width = 1080;
    int maxHeight = 1920;
    int maxWidth = 1080;
    bool flexible = false;
};

}  // namespace engine
