/*
 * Holds the login reply's values as strings and ties each to its JSON key through JsonFields.
 */
#pragma once
#include <string>

#include "engine/json/JsonRecord.h"

// The reply of both account logins; only Token is read.
struct LoginResponse_JsonBundle {
    std::string Token;
    std::string UserID;
    std::string Wallet;
    std::string Referral;
    std::string Res;
    std::string TName;
    std::string RegTime;

    // A member left out of this list would stay empty even when the reply carries a value for it.
    static constexpr auto JsonFields() {
        using R = LoginResponse_JsonBundle;
        return engine::JsonFields(engine::Field("Token", &R::Token), engine::Field("UserID", &R::UserID),
                                  engine::Field("Wallet", &R::Wallet),
                                  engine::Field("Referral", &R::Referral), engine::Field("Res", &R::Res),
                                  engine::Field("TName", &R::TName), engine::Field("RegTime", &R::RegTime));
    }
};
