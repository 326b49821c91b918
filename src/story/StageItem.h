#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine
struct CombatLevelData;

// One row of the level list: the level's label, name, fatigue cost, stars and, while it is
// locked, its status text; its button (interactable while the level is unlocked) runs the
// row's callback. A row whose level is not active is hidden and keeps its place.
class StageItem : public engine::Component {
public:
    engine::Ref<engine::Button> levelBtn;
    engine::Ref<engine::Label> indexText;
    engine::Ref<engine::Label> stageName;
    engine::Ref<engine::Label> energy;
    engine::Ref<engine::Label> status;
    std::vector<engine::Ref<engine::Image>> starClose;  // one per achievement: unlit
    std::vector<engine::Ref<engine::Image>> starOpen;   // lit
    std::function<void()> callback;

    void SetItem(const CombatLevelData& data, std::function<void()> cb);

protected:
    void OnFirstFrame() override;  // wires levelBtn to the callback, once
};
