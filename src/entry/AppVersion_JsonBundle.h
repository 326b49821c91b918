#pragma once
#include <string>

#include "engine/json/JsonRecord.h"

// The reply of the version check. Missing keys read as false or empty.
struct AppVersion_JsonBundle {
    std::string Ver;
    std::string Time;
    bool IsNewVer = false;
    bool IsForceUpdate = false;

    static constexpr auto JsonFields() {
        using R = AppVersion_JsonBundle;
        return engine::JsonFields(engine::Field("Ver", &R::Ver), engine::Field("Time", &R::Time),
                                  engine::Field("IsNewVer", &R::IsNewVer),
                                  engine::Field("IsForceUpdate", &R::IsForceUpdate));
    }
};
