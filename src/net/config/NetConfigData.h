#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// One login-server entry: a region and the base URL of its login server.
struct NetConfigData {
    std::string nameCountry;
    int32_t Index = 0;  // the region number; 0 means no region
    std::string urlLogin;

    static constexpr auto JsonFields() {
        using R = NetConfigData;
        return engine::JsonFields(engine::Field("nameCountry", &R::nameCountry),
                                  engine::Field("Index", &R::Index), engine::Field("urlLogin", &R::urlLogin));
    }
};
