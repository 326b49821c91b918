#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "net/config/ServerConfigData.h"

// The game-server list, set up with the game as the content file servers/ServerConfig.json.
struct ServerConfig {
    static constexpr const char* kContentFile = "servers/ServerConfig.json";

    std::vector<ServerConfigData> listServerConfigData;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("listServerConfigData", &ServerConfig::listServerConfigData));
    }

    // The list of a file's text; empty (logged) when it does not read.
    static ServerConfig Parse(std::string_view text, std::string_view source);
    static ServerConfig Load(const std::string& path);
    static ServerConfig FromContent();
};
