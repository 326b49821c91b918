#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The client's command line.
struct ClientOptions {
    static constexpr size_t kMaxScriptBytes = 1u << 20;
    static constexpr size_t kMaxCaFileBytes = 4u << 20;  // a whole system bundle fits

    std::string dataDir;          // persistent data folder
    std::string contentDir;       // editor-made data; default: the source tree's content/
    double seconds = 0;           // 0: run until quit or a signal
    std::string serverUrl;        // game server in place of the chosen entry's; empty: the entry's
    std::string caFile;           // one more CA to trust (a local game server's)
    std::string scriptFile;       // commands to run first
    std::string slotHarnessFile;  // developer build: the log-in harness's settings; start the slot machine
    bool showHelp = false;
    std::string error;

    static ClientOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
    static std::string DefaultDataDir();
    // Why the CA file cannot serve (missing, not a file, too large, no PEM certificate); empty
    // when it can. Checked at start: a bad file would otherwise only show as failed requests.
    static std::string CheckCaFile(const std::string& path);
    // Plain http carries the login token in clear, so it is allowed for loopback hosts only.
    static bool IsLoopbackUrl(const std::string& url);
};
