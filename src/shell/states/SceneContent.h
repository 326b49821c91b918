#pragma once
#include <set>
#include <string>

namespace engine {
class World;
}

// Which of a world's registered scenes are stand-ins: a camera and the base manager, nothing a
// player can use and no way back. A button that would lead to a scene asks here before it shows,
// so a scene built later shows its buttons without any change to them.
class SceneContent {
public:
    explicit SceneContent(engine::World& world) : world_(world) {}

    // The one of this world, made on first use.
    static SceneContent& Of(engine::World& world);

    // Marked where a stand-in is registered; cleared when a scene of that name gets its content.
    void SetStandIn(const std::string& sceneName, bool standIn = true);
    // Registered and not a stand-in; the empty name has none.
    bool HasContent(const std::string& sceneName) const;

private:
    engine::World& world_;
    std::set<std::string> standIns_;
};
