#pragma once
#include <cstdint>
#include <string>

#include "data/content/ContentConfig.h"
#include "engine/json/JsonRecord.h"

// The boot manager's build settings and update links, set up with the game as the content file
// entry/BootConfig.json. Parse, Load and FromContent give the defaults (logged) when the file
// does not read.
struct BootConfig : Quorvale::ContentConfig<BootConfig> {
    static constexpr const char* kContentFile = "entry/BootConfig.json";
    static constexpr const char* kName = "BootConfig";
    static constexpr const char* kWhat = "a boot configuration; using the defaults";

    int32_t _platform = 0;    // update channel: 0 the store page, 1 the direct download
    int32_t _sever = 0;       // 0 the official server, 1 the test server
    std::string storeUrl;     // the app's page in the store
    std::string downloadUrl;  // the full installation package

    static constexpr auto JsonFields() {
        using R = BootConfig;
        return engine::JsonFields(
            engine::Field("_platform", &R::_platform), engine::Field("_sever", &R::_sever),
            engine::Field("storeUrl", &R::storeUrl), engine::Field("downloadUrl", &R::downloadUrl));
    }
};
