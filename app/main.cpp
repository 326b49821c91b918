/*
 * Runs the client from the command line to the exit status. The options, CA file, harness settings
 * and script are all checked before the data folder is made or a world exists, so refused input
 * ends with status 2 and leaves nothing behind. The scenes are then registered, the first one is
 * loaded and the real-time loop takes over. Script lines and typed lines share one command queue,
 * which is pumped after each frame.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ClientCommands.h"
#include "app/ClientOptions.h"
#include "app/ClientReporter.h"
#include "app/ConsoleInput.h"
#include "app/RealTimeLoop.h"
#include "app/ServerOverride.h"
#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/UiDriver.h"
#include "scenes/GameScenes.h"
#ifdef QV_DEV_HARNESS
#include "data/content/ContentRecord.h"
#include "park/harness/IndependenceToolSettings.h"
#include "scenes/harness/SlotMachineHarnessScene.h"
#endif

namespace {

// Writes by length, so percent signs and zero bytes in the text go out as they are. The flush lets
// a reader on a pipe see each line at once. The reporter and the commands both get this function
// as their output.
void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The script's lines, or an error.
bool ReadScript(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::error_code ec;
    // The overload with ec reports a missing file through ec; the other one would throw.
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read the script " + path + ": " + ec.message();
        return false;
    }
    // A script of exactly kMaxScriptBytes still passes.
    if (size > ClientOptions::kMaxScriptBytes) {
        error = "the script " + path + " is larger than " + std::to_string(ClientOptions::kMaxScriptBytes) +
                " bytes";
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the script " + path;
        return false;
    }
    // The script goes through the same reader as standard input, with the same line limit, so a
    // line is split alike whether it is typed or scripted.
    ConsoleInput file(fd, ClientCommands::kMaxLineBytes);
    while (!file.atEnd()) {
        for (auto& line : file.Poll()) lines.push_back(std::move(line));
    }
    ::close(fd);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // argv + 1 leaves out the program's name. Help is tested before the error, so a command line
    // that asks for help and also has a mistake prints the usage and returns 0.
    ClientOptions options = ClientOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.showHelp) {
        std::fputs(ClientOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n%s", options.error.c_str(), ClientOptions::Usage().c_str());
        return 2;
    }
    if (!options.caFile.empty()) {
        std::string problem = ClientOptions::CheckCaFile(options.caFile);
        if (!problem.empty()) {
            std::fprintf(stderr, "quorvale-client: %s\n", problem.c_str());
            return 2;
        }
    }
#ifdef QV_DEV_HARNESS
    // Declared outside the test because the scene registration further down needs the settings
    // again.
    IndependenceToolSettings harness;
    if (!options.slotHarnessFile.empty()) {
        // Read before anything starts; the reader never logs the file's values.
        if (!Quorvale::ContentRecord::Read(options.slotHarnessFile, harness, IndependenceToolSettings::kName,
                                           IndependenceToolSettings::kWhat)) {
            std::fprintf(stderr, "quorvale-client: cannot read the harness settings %s\n",
                         options.slotHarnessFile.c_str());
            return 2;
        }
    }
#else
    if (!options.slotHarnessFile.empty()) {
        std::fprintf(stderr, "quorvale-client: --slot-harness needs a developer build (QV_DEV_HARNESS=ON)\n");
        return 2;
    }
#endif
    std::vector<std::string> script;
    if (!options.scriptFile.empty()) {
        std::string error;
        if (!ReadScript(options.scriptFile, script, error)) {
            std::fprintf(stderr, "quorvale-client: %s\n", error.c_str());
            return 2;
        }
    }
    auto& settings = engine::Application::Current();
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    settings.persistentDataPath = options.dataDir;
    settings.dataPath = options.dataDir;
    // Without a content folder option, contentPath keeps the value it already had.
    if (!options.contentDir.empty()) settings.contentPath = options.contentDir;
    if (!options.caFile.empty()) engine::HttpClient::SetExtraCaFile(options.caFile);

    // Installed before the world is built, so the handlers are already in place while the scenes
    // register and the first one loads.
    RealTimeLoop::InstallSignalHandlers();
    engine::World world(engine::Clock::Mode::RealTime);
    GameScenes::RegisterAll(world);
#ifdef QV_DEV_HARNESS
    // Both branches come after RegisterAll and before LoadScene(0): the override registers the
    // boot scene a second time, which must happen before that scene is loaded. With a harness
    // file, the server URL goes to the harness scene and no ServerOverride is installed.
    if (!options.slotHarnessFile.empty()) {
        SlotMachineHarnessScene::Register(world, harness, options.serverUrl);
        SlotMachineHarnessScene::InstallStart(world);
    } else if (!options.serverUrl.empty()) {
        ServerOverride::Install(world, options.serverUrl);
    }
#else
    if (!options.serverUrl.empty()) ServerOverride::Install(world, options.serverUrl);
#endif

    // Driver, reporter and commands refer to the world, so they are declared after it and
    // destroyed before it.
    engine::UiDriver driver(world);
    ClientReporter reporter(world, driver, Print);
    ClientCommands commands(world, driver, Print);
    // Queued before the loop starts, so script lines stand ahead of whatever is typed.
    for (auto& line : script) commands.Enqueue(std::move(line));
    ConsoleInput console(STDIN_FILENO, ClientCommands::kMaxLineBytes);

    Print("quorvale-client " + engine::Application::version() + ": type help for the commands");
    world.scenes().LoadScene(0);
    // The reporter runs first, so it reports on the frame just finished before new commands act. A
    // line typed during the wait is picked up after the next frame.
    long frames = RealTimeLoop::Run(world, options.seconds, [&] {
        reporter.AfterFrame();
        for (auto& line : console.Poll()) commands.Enqueue(std::move(line));
        commands.Pump();
    });
    engine::Log::Info("quorvale-client: stopped after " + std::to_string(frames) + " frames");
    return 0;
}
