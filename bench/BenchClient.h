#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "gameserver/LocalGameServer.h"

// The client's shell in a virtual-clock world, talking to an in-process local game server, with the
// application's folders in a temporary folder that goes with it: what the frame benchmarks measure.
class BenchClient {
public:
    // name tells the temporary folders of several benchmarks apart.
    explicit BenchClient(const std::string& name);
    ~BenchClient();
    BenchClient(const BenchClient&) = delete;
    BenchClient& operator=(const BenchClient&) = delete;

    qvtools::LocalGameServer& server() { return server_; }
    // A GET answer of the server.
    void Reply(const char* path, std::string body);

    // The boot scene, the game loop and HTTP connection pointed at the local server, the language
    // chosen and the tables loaded.
    void Boot();
    // Signed in, moves to scene and steps until settled() holds (at most maxFrames frames).
    bool Enter(const char* scene, const std::function<bool()>& settled, int maxFrames = 3000);

    engine::World& world() { return *world_; }

private:
    std::filesystem::path dir_;
    qvtools::LocalGameServer server_;
    std::unique_ptr<engine::World> world_;
};
