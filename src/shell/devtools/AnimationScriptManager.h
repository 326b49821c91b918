#pragma once
#include <string>

namespace engine {
class Label;
}

// Sets a label's text; kept for scripts that nothing runs.
class AnimationScriptManager {
public:
    void ChangeText(engine::Label* text, const std::string& content);
};
