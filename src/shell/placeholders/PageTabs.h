#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

// The tab switcher of the placeholder managers: parallel pages and tab buttons, and two tab
// sprites (0 idle, 1 chosen).
class PageTabs {
public:
    static void SelectPage(int index, const std::vector<engine::Ref<engine::Object>>& pages,
                           const std::vector<engine::Ref<engine::Button>>& tabs,
                           const std::vector<std::string>& sprites, const char* owner);
};
