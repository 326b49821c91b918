#include "app/ClientOptions.h"

#include <cmath>
#include <cstdlib>

#include "app/ServerOverride.h"

ClientOptions ClientOptions::Parse(const std::vector<std::string>& args) {
    ClientOptions o;
    o.dataDir = DefaultDataDir();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                o.error = "missing value for " + a;
                return;
            }
            out = args[++i];
        };
        if (a == "--data") {
            value(o.dataDir);
        } else if (a == "--content") {
            value(o.contentDir);
        } else if (a == "--seconds") {
            std::string s;
            value(s);
            char* end = nullptr;
            o.seconds = std::strtod(s.c_str(), &end);
            if (s.empty() || end == nullptr || *end != '\0' || !std::isfinite(o.seconds) || o.seconds < 0)
                o.error = "bad --seconds value: " + s;
        } else if (a == "--server") {
            std::string url;
            value(url);
            if (o.error.empty()) {
                o.serverUrl = ServerOverride::Normalise(url);
                if (o.serverUrl.empty()) o.error = "bad --server value (http:// or https:// and a host): " + url;
            }
        } else if (a == "--ca") {
            value(o.caFile);
        } else if (a == "--script") {
            value(o.scriptFile);
        } else if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else {
            o.error = "unknown argument: " + a;
        }
        if (!o.error.empty()) break;
    }
    return o;
}

std::string ClientOptions::Usage() {
    return "usage: quorvale-client [--server URL] [--ca FILE] [--script FILE] [--data DIR] [--content DIR] [--seconds N]\n"
           "  --server URL   game server to use in place of the build's (https://127.0.0.1:8443)\n"
           "  --ca FILE      trust this CA too (the local game server's)\n"
           "  --script FILE  run these commands first, then read standard input\n"
           "  --data DIR     persistent data folder (default: " + DefaultDataDir() + ")\n"
           "  --content DIR  editor-made data folder\n"
           "  --seconds N    stop after N seconds of real time (0: no limit)\n"
           "Commands (type help) come from standard input; the end of the input does not quit.\n";
}

std::string ClientOptions::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/quorvale";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/quorvale";
    }
    return "quorvale-data";
}
