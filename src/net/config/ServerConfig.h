#pragma once
#include <vector>

#include "data/content/ContentConfig.h"
#include "engine/json/JsonRecord.h"
#include "net/config/ServerConfigData.h"

// The game-server list, set up with the game as the content file servers/ServerConfig.json.
// Parse, Load and FromContent give an empty list (logged) when the file does not read.
struct ServerConfig : Quorvale::ContentConfig<ServerConfig> {
    static constexpr const char* kContentFile = "servers/ServerConfig.json";
    static constexpr const char* kName = "ServerConfig";
    static constexpr const char* kWhat = "a game-server list";

    std::vector<ServerConfigData> listServerConfigData;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("listServerConfigData", &ServerConfig::listServerConfigData));
    }
};
