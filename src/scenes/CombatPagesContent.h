#pragma once

namespace engine {
class Object;
}
class WatchUIManager;

// The lobby's combat pages as the scene has them, hidden until opened: the chapter page with one
// cell button per chapter row, the level page with one row button per level, the ready page's
// name, start, tabs, rewards, stars and achievements, and the full-screen cover of the start; the
// lobby's button that opens the chapter page. All handed to the hub's CombatPages.
class CombatPagesContent {
public:
    static constexpr int kMaxLevelRows = 12;

    // Before the ready page (PetBagContent::BuildCombatReady), so that lies over these.
    static void BuildPages(engine::Object* canvas, WatchUIManager& hub);
    // After the ready page: its own parts, then the cover over everything.
    static void BuildReady(engine::Object* canvas, WatchUIManager& hub);
};
