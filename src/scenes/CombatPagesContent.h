#pragma once

namespace engine {
class Object;
}
class WatchUIManager;

// The lobby's combat pages as the scene has them, hidden until opened: the chapter page with its
// carousel of chapter cells, the level page with its recycling list of level rows, the ready page's
// name, start, tabs, rewards, stars, achievements and list of possible rewards, and the full-screen
// cover of the start; the lobby's button that opens the chapter page. All handed to the hub's
// CombatPages.
class CombatPagesContent {
public:
    // Before the ready page (PetBagContent::BuildCombatReady), so that lies over these.
    static void BuildPages(engine::Object* canvas, WatchUIManager& hub);
    // After the ready page: its own parts, then the cover over everything.
    static void BuildReady(engine::Object* canvas, WatchUIManager& hub);
};
