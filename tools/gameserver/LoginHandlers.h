#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace qvtools {

class LocalGameServer;

// The login answers, on the world database:
//   POST "/login/login"  the development login (JSON "Mail", "PW")
//   POST "/login/guest"  the guest login (JSON "Device", ...): one guest account per device
//   POST "/api/login"    the region's login server (form "email", "password")
//   POST "/register"     the region's registration page (form "email", "password")
//   GET  "/logout"       ends the session of the "Authorization" token
//   GET  "/login/annc"   the announcement of the "lang" query from the state's "annc" entry
// Accounts listed in the state's "world" entry ({"accounts": [{"Mail", "Password"}]}) are added on the
// first login answer that finds them missing.
class LoginHandlers {
public:
    static constexpr size_t kMaxLangBytes = 35;  // a language tag
    static constexpr std::string_view kDefaultLang = "en-US";

    // "annc": {"en-US": [{"content": ..., "date": ...}], ...}
    static nlohmann::json DefaultAnnouncements();
    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
