/*
 * Turns the argument list into server options in one pass from left to right. The first bad
 * argument ends parsing with a message, and for a repeated option the last value wins.
 */
#include "gameserver/GameServerCommandLine.h"

#include <charconv>

namespace qvtools {
namespace {

std::optional<int> ParsePort(const std::string& text) {
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is not a digit, so comparing end refuses "80x".
    // Port 0 is accepted.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<GameServerCommandLine> GameServerCommandLine::Parse(const std::vector<std::string>& args,
                                                                  std::string* error) {
    GameServerCommandLine line;
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            // Parsing goes on after the help flag, so a bad argument later in the list still
            // fails.
            continue;
        }
        if (arg == "--plain") {
            line.options.tls = false;
            continue;
        }
        if (arg != "--port" && arg != "--state" && arg != "--bundles" && arg != "--ca-out" &&
            arg != "--http-port" && arg != "--tcp-port" && arg != "--db")
            return fail("unknown argument " + arg);
        if (i + 1 >= args.size()) return fail(arg + " needs a value");
        // The next argument is taken as the value even if it looks like an option: "--port
        // --plain" fails as a bad port.
        const std::string& value = args[++i];
        if (arg == "--port" || arg == "--http-port" || arg == "--tcp-port") {
            auto port = ParsePort(value);
            if (!port) return fail(arg + " wants a port from 0 to 65535, not " + value);
            if (arg == "--port") {
                line.options.port = *port;
            } else if (arg == "--tcp-port") {
                line.tcpPort = *port;
            } else {
                line.options.plainPort = *port;
            }
        } else if (value.empty()) {
            return fail(arg + " needs a value");
        } else if (arg == "--state") {
            line.stateFile = value;
        } else if (arg == "--db") {
            line.options.dbFile = value;
        } else if (arg == "--bundles") {
            line.options.bundleDir = value;
        } else {
            // Only --ca-out can get here, thanks to the name check above. A new option with a
            // value needs an entry in that check and its own branch before this one.
            line.options.caFile = value;
        }
    }
    return line;
}

}  // namespace qvtools
