#pragma once
#include <vector>

#include "data/content/ContentConfig.h"
#include "engine/json/JsonRecord.h"
#include "net/config/NetConfigData.h"

// The login-server list by region, set up with the game as the content file servers/NetConfig.json.
// Parse, Load and FromContent give an empty list (logged) when the file does not read.
struct NetConfig : Quorvale::ContentConfig<NetConfig> {
    static constexpr const char* kContentFile = "servers/NetConfig.json";
    static constexpr const char* kName = "NetConfig";
    static constexpr const char* kWhat = "a login-server list";

    std::vector<NetConfigData> listNetConfigData;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("listNetConfigData", &NetConfig::listNetConfigData));
    }
};
