#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The client's command line.
struct ClientOptions {
    static constexpr size_t kMaxScriptBytes = 1u << 20;

    std::string dataDir;         // persistent data folder
    std::string contentDir;      // editor-made data; default: the source tree's content/
    double seconds = 0;          // 0: run until quit or a signal
    std::string serverUrl;       // game server in place of the chosen entry's; empty: the entry's
    std::string caFile;          // one more CA to trust (a local game server's)
    std::string scriptFile;      // commands to run first
    bool showHelp = false;
    std::string error;

    static ClientOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
    static std::string DefaultDataDir();
};
