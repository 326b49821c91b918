#pragma once
#include <functional>
#include <string>

namespace engine {

// How the script player fetches its chapter files and their data: handed in by the game, so the
// downloads go through the game's own HTTP client. Done may be called at once or in a later frame,
// at most once; the player gives up on a fetch after its own time limit.
class ScenarioFetcher {
public:
    struct Reply {
        bool ok = false;
        std::string body;
        std::string error;
    };
    using Done = std::function<void(Reply)>;

    virtual ~ScenarioFetcher() = default;
    virtual void Fetch(const std::string& url, Done done) = 0;
};

}  // namespace engine
