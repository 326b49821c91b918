#pragma once
#include <optional>
#include <string>
#include <vector>

#include "gameserver/LocalGameServer.h"

namespace qvtools {

// The arguments of qv-game-server:
//   --port N        listen here (0: any free port; the default)
//   --state FILE    a script (ServerScript's JSON) loaded at start
//   --bundles DIR   the folder served below "/bundle/"
//   --ca-out FILE   where the test CA's PEM goes (default: a temp file)
//   --http-port N   also listen over plain HTTP (the test server entry reaches bundles that way)
//   --plain         plain HTTP on --port as well, for debugging
//   --tcp-port N    also speak the game's TCP channel here (0: any free port)
//   --db FILE       the world's database file (default: in memory, gone when the server stops)
class GameServerCommandLine {
public:
    static constexpr const char* kUsage =
        "usage: qv-game-server [--port N] [--state FILE] [--bundles DIR] [--ca-out FILE] [--http-port N] "
        "[--plain] [--tcp-port N] [--db FILE]";

    static std::optional<GameServerCommandLine> Parse(const std::vector<std::string>& args,
                                                      std::string* error = nullptr);

    LocalGameServer::Options options;
    std::string stateFile;
    std::optional<int> tcpPort;
    bool help = false;
};

}  // namespace qvtools
