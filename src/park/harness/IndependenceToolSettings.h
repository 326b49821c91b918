#pragma once
#include <cstdint>
#include <string>

#include "data/content/ContentConfig.h"
#include "engine/json/JsonRecord.h"

// The log-in harness's configuration: its accounts, the roles it enters and where it logs in. A
// developer keeps it in a file of their own, outside the source tree; no account is built in.
struct IndependenceToolSettings : Quorvale::ContentConfig<IndependenceToolSettings> {
    static constexpr const char* kContentFile = "";  // never part of the content
    static constexpr const char* kName = "IndependenceToolSettings";
    static constexpr const char* kWhat = "the slot machine's log-in harness settings";

    std::string officialEmail;
    std::string officialPassword;
    std::string testEmail;
    std::string testPassword;
    int32_t officialRoleID = 0;
    int32_t testRoleID = 0;
    int32_t serverType = 1;  // 0 the official server, 1 the test server
    int32_t serverLink = 0;  // position in the login-server list
    int32_t loginType = 0;   // 0 list the roles, 1 enter the configured role

    static constexpr auto JsonFields() {
        using R = IndependenceToolSettings;
        return engine::JsonFields(
            engine::Field("officialEmail", &R::officialEmail),
            engine::Field("officialPassword", &R::officialPassword),
            engine::Field("testEmail", &R::testEmail), engine::Field("testPassword", &R::testPassword),
            engine::Field("officialRoleID", &R::officialRoleID), engine::Field("testRoleID", &R::testRoleID),
            engine::Field("serverType", &R::serverType), engine::Field("serverLink", &R::serverLink),
            engine::Field("loginType", &R::loginType));
    }
};
