#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// One game-server entry: the game API's host and port and the asset-bundle server's.
struct ServerConfigData {
    std::string NameServer;
    int32_t NumberServer = 0;  // 0 the test server, 1 the official one
    std::string IPServer;      // host without scheme
    std::string PortServer;    // empty: the scheme's port
    std::string BundleServer;
    std::string BundlePort;

    static constexpr auto JsonFields() {
        using R = ServerConfigData;
        return engine::JsonFields(
            engine::Field("NameServer", &R::NameServer), engine::Field("NumberServer", &R::NumberServer),
            engine::Field("IPServer", &R::IPServer), engine::Field("PortServer", &R::PortServer),
            engine::Field("BundleServer", &R::BundleServer), engine::Field("BundlePort", &R::BundlePort));
    }
};
