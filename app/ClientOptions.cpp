/*
 * Reads the program arguments into a ClientOptions value. Parse starts from the default data
 * folder, walks the arguments once and stops at the first one that leaves a text in error, so the
 * caller has to look at error before it uses the other fields. Parse itself applies IsLoopbackUrl
 * to a plain http server, but it does not call CheckCaFile; that is left to the caller.
 */
#include "app/ClientOptions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ServerOverride.h"

ClientOptions ClientOptions::Parse(const std::vector<std::string>& args) {
    ClientOptions o;
    o.dataDir = DefaultDataDir();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value by moving the loop's i on, whatever it looks like:
        // --data --help makes --help the folder. With nothing left, out stays as it was and error
        // is set.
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
            // An empty s needs its own test: strtod stops at its terminator and gives 0, which
            // would mean no limit. inf, nan and 1e999 are caught by isfinite.
            if (s.empty() || end == nullptr || *end != '\0' || !std::isfinite(o.seconds) || o.seconds < 0)
                o.error = "bad --seconds value: " + s;
        } else if (a == "--server") {
            std::string url;
            value(url);
            if (o.error.empty()) {
                // An empty result means the URL was refused. The loopback rule is then tested on
                // the normalised form, not on the typed text: plain http to localhost passes, to
                // another host it is an error.
                o.serverUrl = ServerOverride::Normalise(url);
                if (o.serverUrl.empty()) {
                    o.error = "bad --server value (http:// or https:// and a host): " + url;
                } else if (o.serverUrl.rfind("http://", 0) == 0 && !IsLoopbackUrl(o.serverUrl)) {
                    o.error =
                        "refused --server " + url + ": plain http only for a loopback host (use https://)";
                }
            }
        } else if (a == "--ca") {
            value(o.caFile);
        } else if (a == "--script") {
            value(o.scriptFile);
        } else if (a == "--slot-harness") {
            value(o.slotHarnessFile);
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
    return "usage: quorvale-client [--server URL] [--ca FILE] [--script FILE] [--data DIR] [--content DIR] "
           "[--seconds N]\n"
           "  --server URL   game server to use in place of the build's (https://127.0.0.1:8443;\n"
           "                 http:// only for a loopback host)\n"
           "  --ca FILE      trust this CA too (the local game server's); checked at start\n"
           "  --script FILE  run these commands first, then read standard input\n"
           "  --data DIR     persistent data folder (default: " +
           DefaultDataDir() +
           ")\n"
           "  --content DIR  editor-made data folder\n"
           "  --seconds N    stop after N seconds of real time (0: no limit)\n"
           "  --slot-harness FILE  developer build only: start the slot machine at once, its log-in\n"
           "                 harness configured from FILE\n"
           "Commands (type help) come from standard input; the end of the input does not quit.\n";
}

bool ClientOptions::IsLoopbackUrl(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    // When no /, ? or # follows, find_first_of gives npos and the count becomes huge, which substr
    // cuts to the end of the string.
    std::string authority = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - (scheme + 3));
    // What comes before an '@' is user information; the host is after it.
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host;
    // A bracketed IPv6 host has colons of its own, so it is cut at ] and not at the first colon:
    // [::1]:8443 gives [::1].
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(0, close + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 written as four plain decimal parts; other spellings are not taken as loopback.
    int parts = 0;
    int first = -1;
    // i may equal host.size(), so an empty host or one ending in a dot yields an empty part and is
    // refused. After a good last part i is size + 1 and the loop ends.
    for (size_t i = 0; i <= host.size();) {
        size_t end = host.find('.', i);
        if (end == std::string::npos) end = host.size();
        std::string part = host.substr(i, end - i);
        if (part.empty() || part.size() > 3) return false;
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
        // One to three digits at this point, so stoi can neither throw nor overflow.
        int value = std::stoi(part);
        if (value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        i = end + 1;
    }
    return parts == 4 && first == 127;
}

std::string ClientOptions::CheckCaFile(const std::string& path) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return "cannot read the CA file " + path + ": it does not exist";
    // Tested before opening, since opening a named pipe could block.
    if (!std::filesystem::is_regular_file(status))
        return "cannot read the CA file " + path + ": not a regular file";
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return "cannot read the CA file " + path + ": " + ec.message();
    // The limit comes before the buffer is allocated, so it also bounds the memory used; exactly
    // 4194304 bytes still pass.
    if (size > kMaxCaFileBytes)
        return "the CA file " + path + " is larger than " + std::to_string(kMaxCaFileBytes) + " bytes";
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size())))
        return "cannot read the CA file " + path;
    if (text.find("-----BEGIN CERTIFICATE-----") == std::string::npos)
        return "the CA file " + path + " holds no PEM certificate";
    return {};
}

// An empty variable counts as unset. The order is XDG_DATA_HOME, then HOME, then a folder relative
// to the working directory; nothing is created here.
std::string ClientOptions::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/quorvale";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/quorvale";
    }
    return "quorvale-data";
}
