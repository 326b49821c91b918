#include "ClientOptions.h"

#include <cstdlib>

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
            if (s.empty() || end == nullptr || *end != '\0' || o.seconds < 0) o.error = "bad --seconds value: " + s;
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
    return "usage: quorvale-client [--data DIR] [--content DIR] [--seconds N]\n"
           "  --data DIR     persistent data folder (default: " + DefaultDataDir() + ")\n"
           "  --content DIR  editor-made data folder\n"
           "  --seconds N    stop after N seconds of real time\n";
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
