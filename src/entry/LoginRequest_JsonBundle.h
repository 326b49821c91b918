/*
 * Carries the account login's fields as plain strings and lists them in JsonFields, so that the
 * generic JSON code can walk the record.
 */
#pragma once
#include <string>

#include "engine/json/JsonRecord.h"

// The body of the development build's account login ("login/login").
struct LoginRequest_JsonBundle {
    std::string Device;
    std::string DMod;
    std::string DVer;
    std::string Mail;
    std::string PW;
    std::string Member;
    std::string ORG;
    std::string Currency;
    std::string Lang;
    std::string GVer;
    std::string UserLanguage;

    // A new member takes part in the JSON only once it is listed here. The quoted key is the name
    // in the body, so it stays fixed when a member is renamed.
    static constexpr auto JsonFields() {
        using R = LoginRequest_JsonBundle;
        return engine::JsonFields(engine::Field("Device", &R::Device), engine::Field("DMod", &R::DMod),
                                  engine::Field("DVer", &R::DVer), engine::Field("Mail", &R::Mail),
                                  engine::Field("PW", &R::PW), engine::Field("Member", &R::Member),
                                  engine::Field("ORG", &R::ORG), engine::Field("Currency", &R::Currency),
                                  engine::Field("Lang", &R::Lang), engine::Field("GVer", &R::GVer),
                                  engine::Field("UserLanguage", &R::UserLanguage));
    }
};
