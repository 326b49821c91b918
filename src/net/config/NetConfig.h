#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "net/config/NetConfigData.h"

// The login-server list by region, set up with the game as the content file servers/NetConfig.json.
struct NetConfig {
    static constexpr const char* kContentFile = "servers/NetConfig.json";

    std::vector<NetConfigData> listNetConfigData;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("listNetConfigData", &NetConfig::listNetConfigData));
    }

    // The list of a file's text; empty (logged) when it does not read.
    static NetConfig Parse(std::string_view text, std::string_view source);
    static NetConfig Load(const std::string& path);
    static NetConfig FromContent();
};
