#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncLoad.h"

namespace engine {

class World;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    int handle = 0;  // changes with every load, also of the same scene
    bool IsValid() const { return handle != 0; }
};

// The registry of scenes by name and build index (index 0 is the boot scene), and their loads.
// A builder is code that creates a scene's objects and wires their references, as an editor
// would; its objects get their creation steps once the whole builder has run.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    static constexpr int kDefaultFramesUntilReady = 1;

    explicit SceneManager(World& world) : world_(world) {}

    void Register(std::string name, int buildIndex, Builder builder,
                  int framesUntilReady = kDefaultFramesUntilReady);
    // How many scene-load phases a load of this scene takes before it is ready (at least 1).
    void SetFramesUntilReady(std::string_view name, int frames);
    bool Has(std::string_view name) const;
    bool Has(int buildIndex) const;
    int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }

    // Replaces the loaded scenes in the next frame's immediate-load phase.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    // Queued loads run one after another; a held activation holds the queue. Unknown: nullptr.
    std::shared_ptr<AsyncLoad> LoadSceneInBackground(std::string_view name);
    std::shared_ptr<AsyncLoad> LoadSceneInBackground(int buildIndex);

    const SceneInfo& activeScene() const { return active_; }
    bool asyncLoadPending() const { return !queue_.empty(); }

    // Frame phases, called by World.
    void RunImmediateLoads();
    void RunLoadPhase();

private:
    struct Entry {
        std::string name;
        int buildIndex;
        Builder builder;
        int framesUntilReady;
    };
    const Entry* FindByName(std::string_view name) const;
    const Entry* FindByIndex(int buildIndex) const;
    void Activate(const Entry& entry);

    World& world_;
    std::vector<Entry> scenes_;
    // By name, resolved when they run: a registration in between neither drops nor dangles them.
    std::vector<std::string> immediate_;
    std::deque<std::shared_ptr<AsyncLoad>> queue_;
    SceneInfo active_;
    int nextHandle_ = 1;
};

}  // namespace engine
