// The game-server and login-server lists from their content files: any bytes give a list (empty
// when they do not read), and a list written back reads as the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/json/JsonWriter.h"
#include "engine/platform/Log.h"
#include "net/config/NetConfig.h"
#include "net/config/ServerConfig.h"

namespace {

bool Same(const ServerConfigData& a, const ServerConfigData& b) {
    return a.NameServer == b.NameServer && a.NumberServer == b.NumberServer && a.IPServer == b.IPServer &&
           a.PortServer == b.PortServer && a.BundleServer == b.BundleServer && a.BundlePort == b.BundlePort;
}

bool Same(const NetConfigData& a, const NetConfigData& b) {
    return a.nameCountry == b.nameCountry && a.Index == b.Index && a.urlLogin == b.urlLogin;
}

template <class List, class Entry>
void RoundTrip(std::string_view text, std::vector<Entry> List::*entries) {
    List list = List::Parse(text, "fuzz");
    List again = List::Parse(engine::JsonWriter::Write(list), "fuzz again");
    const auto& a = list.*entries;
    const auto& b = again.*entries;
    if (a.size() != b.size()) std::abort();
    for (size_t i = 0; i < a.size(); ++i) {
        if (!Same(a[i], b[i])) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip(text, &ServerConfig::listServerConfigData);
    RoundTrip(text, &NetConfig::listNetConfigData);
    return 0;
}
