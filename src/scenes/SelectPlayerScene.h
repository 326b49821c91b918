#pragma once

namespace engine {
class World;
}

// The role-selection scene "02.SceneSelectPlayer": the select page with its strip of roles, the
// create page with its strip of looks and the name field, the delete confirmation, and the manager
// wired to them. Widgets are named after the manager's fields, so a driver reaches them by those
// names (SelectPlayerCanvas/Select/btn_Select).
class SelectPlayerScene {
public:
    static constexpr const char* kSceneName = "02.SceneSelectPlayer";
    static constexpr int kBuildIndex = 2;
    static constexpr const char* kCanvasName = "SelectPlayerCanvas";

    static void Build(engine::World& world);
};
