/*
 * Holds the device, version and language details posted for a guest login. JsonFields ties each
 * member to its JSON key, so a new member must be listed there as well to reach the server.
 */
#pragma once
#include <string>

#include "engine/json/JsonRecord.h"

// The body of the guest login ("login/guest").
struct GuestRequestLogin_JsonBundle {
    std::string Device;
    std::string DMod;
    std::string DVer;
    std::string Lang;
    std::string GVer;
    std::string UserLanguage;

    static constexpr auto JsonFields() {
        using R = GuestRequestLogin_JsonBundle;
        return engine::JsonFields(engine::Field("Device", &R::Device), engine::Field("DMod", &R::DMod),
                                  engine::Field("DVer", &R::DVer), engine::Field("Lang", &R::Lang),
                                  engine::Field("GVer", &R::GVer),
                                  engine::Field("UserLanguage", &R::UserLanguage));
    }
};
