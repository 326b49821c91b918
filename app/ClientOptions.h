#pragma once
#include <optional>
#include <string>
#include <vector>

// The client's command line.
struct ClientOptions {
    std::string dataDir;         // persistent data folder
    std::string contentDir;      // editor-made data; default: the source tree's content/
    double seconds = 0;          // 0: run until quit or a signal
    bool showHelp = false;
    std::string error;

    static ClientOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
    static std::string DefaultDataDir();
};
