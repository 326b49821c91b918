#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// The reply of the guest login; only Token is read. RegTime stays text: nothing reads it.
struct GuestLogin_JsonBundle {
    std::string Token;
    int32_t UserID = 0;
    float Wallet = 0.f;
    std::string Referral;
    std::string TName;
    std::string RegTime;

    static constexpr auto JsonFields() {
        using R = GuestLogin_JsonBundle;
        return engine::JsonFields(engine::Field("Token", &R::Token), engine::Field("UserID", &R::UserID),
                                  engine::Field("Wallet", &R::Wallet),
                                  engine::Field("Referral", &R::Referral), engine::Field("TName", &R::TName),
                                  engine::Field("RegTime", &R::RegTime));
    }
};
