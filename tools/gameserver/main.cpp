// qv-game-server: the local game server as a process, for the run command.
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gameserver/GameServerCommandLine.h"
#include "gameserver/LocalGameServer.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto line = qvtools::GameServerCommandLine::Parse(args, &error);
    if (!line) {
        std::fprintf(stderr, "qv-game-server: %s\n%s\n", error.c_str(),
                     qvtools::GameServerCommandLine::kUsage);
        return 2;
    }
    if (line->help) {
        std::printf("%s\n", qvtools::GameServerCommandLine::kUsage);
        return 0;
    }

    // Blocked before any thread starts, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    line->options.tcpPort = line->tcpPort;
    qvtools::LocalGameServer server(line->options);
    if (!line->stateFile.empty() && !server.loadScriptFile(line->stateFile, &error)) {
        std::fprintf(stderr, "qv-game-server: %s\n", error.c_str());
        return 1;
    }
    if (!server.start(&error)) {
        std::fprintf(stderr, "qv-game-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("listening on %s\n", server.baseUrl().c_str());
    if (server.plainPort() >= 0) std::printf("listening on %s\n", server.plainBaseUrl().c_str());
    if (!server.caFile().empty()) std::printf("ca file %s\n", server.caFile().c_str());
    if (server.tcpPort() >= 0) std::printf("listening on tcp://127.0.0.1:%d\n", server.tcpPort());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
