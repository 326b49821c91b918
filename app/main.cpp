#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ClientOptions.h"
#include "RealTimeLoop.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/World.h"

int main(int argc, char** argv) {
    ClientOptions options = ClientOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.showHelp) {
        std::fputs(ClientOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n%s", options.error.c_str(), ClientOptions::Usage().c_str());
        return 2;
    }
    auto& settings = engine::Application::Current();
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    settings.persistentDataPath = options.dataDir;
    settings.dataPath = options.dataDir;
    if (!options.contentDir.empty()) settings.contentPath = options.contentDir;

    RealTimeLoop::InstallSignalHandlers();
    engine::World world(engine::Clock::Mode::RealTime);
    // No game scene is registered yet: the client runs an empty boot scene.
    world.scenes().Register("Boot", 0, [](engine::World&) {});
    world.scenes().LoadScene(0);
    engine::Log::Info("quorvale-client: running an empty boot scene (no game scenes yet), data in " + options.dataDir);
    long frames = RealTimeLoop::Run(world, options.seconds);
    engine::Log::Info("quorvale-client: stopped after " + std::to_string(frames) + " frames");
    return 0;
}
