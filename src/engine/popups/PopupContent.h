#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// What a popup shows: texts for its text slots in order, and callbacks for its buttons in order
// (the first callback on the first button, ...). A text or callback without a slot or button,
// and a slot or button without one, are left alone.
struct PopupContent {
    std::vector<std::string> texts;
    std::vector<std::function<void()>> actions;
};

}  // namespace engine
