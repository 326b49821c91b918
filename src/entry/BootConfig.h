#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"

// The boot manager's build settings and update links, set up with the game as the content file
// entry/BootConfig.json.
struct BootConfig {
    static constexpr const char* kContentFile = "entry/BootConfig.json";

    int32_t _platform = 0;    // update channel: 0 the store page, 1 the direct download
    int32_t _sever = 0;       // 0 the official server, 1 the test server
    std::string storeUrl;     // the app's page in the store
    std::string downloadUrl;  // the full installation package

    static constexpr auto JsonFields() {
        using R = BootConfig;
        return engine::JsonFields(engine::Field("_platform", &R::_platform), engine::Field("_sever", &R::_sever),
                                  engine::Field("storeUrl", &R::storeUrl),
                                  engine::Field("downloadUrl", &R::downloadUrl));
    }

    // The settings of a file's text; the defaults (logged) when it does not read.
    static BootConfig Parse(std::string_view text, std::string_view source);
    static BootConfig Load(const std::string& path);
    static BootConfig FromContent();
};
