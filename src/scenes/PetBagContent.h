#pragma once
#include <string>

namespace engine {
class Object;
class ObjectTemplate;
}  // namespace engine
class Cell_TeamMember;
class WatchUIManager;

// The lobby's pet panel as the scene has it, inside the hub's hidden "CanvasPet_CG": team toggles
// and four slot cells, the hint of change mode, the sort toggles, the pet list (rows of four cells),
// the no-pets note, the info page, the skill frame and the level-up page, all handed to the hub's
// PetBag; the button that opens it; and the combat pages' ready page with its team toggles, slot
// cells and skill frame (hidden), handed to the hub's CombatReady.
class PetBagContent {
public:
    static constexpr int kRareTypes = 5;

    // canvas: the root canvas; the hub's CanvasPet_CG must exist.
    static void Build(engine::Object* canvas, WatchUIManager& hub);
    // Before the pet panel, so the panel lies over it.
    static void BuildCombatReady(engine::Object* canvas, WatchUIManager& hub);

    // A slot cell named `name` under parent, its icon's pointer events wired to the cell.
    static Cell_TeamMember* TeamMemberCell(engine::Object* parent, const std::string& name, float x, float y);
    // One list row: its PetGroupManager and four Cell_TeamBag.
    static engine::ObjectTemplate PetRowTemplate();
};
