#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "gameserver/WorldDatabase.h"

namespace qvtools {

// Accounts and login sessions of the world. Every call runs inside the caller's transaction; a
// failed statement marks it failed, so the request that made it changes nothing.
class WorldAccounts {
public:
    static constexpr size_t kMaxEmailBytes = 254;
    static constexpr size_t kMaxPasswordBytes = 128;
    static constexpr size_t kMaxDeviceBytes = 256;
    static constexpr size_t kMaxSeedAccounts = 1000;
    static constexpr size_t kTokenBytes = 32;  // random bytes; the token is their hex text

    struct Account {
        int64_t id = 0;
        std::string email;  // as first written; empty for a guest
        bool guest = false;
        std::string created;  // "2025-01-01T00:00:00", UTC
    };

    // Nothing when the e-mail is taken (whatever its ASCII case) or a statement failed.
    static std::optional<Account> Create(WorldDatabase& db, std::string_view email, std::string_view password,
                                         int iterations);
    // The account whose e-mail and password these are; nothing otherwise.
    static std::optional<Account> SignIn(WorldDatabase& db, std::string_view email,
                                         std::string_view password);
    // The guest account of this device, made on its first login; an empty device gets a new guest each time.
    static std::optional<Account> Guest(WorldDatabase& db, std::string_view device);
    static std::optional<Account> Find(WorldDatabase& db, int64_t id);

    // A new session: its token, which is stored only as a digest.
    static std::optional<std::string> OpenSession(WorldDatabase& db, int64_t accountId);
    static std::optional<Account> ForToken(WorldDatabase& db, std::string_view token);
    static bool EndSession(WorldDatabase& db, std::string_view token);  // true when there was one
    static bool AnySession(WorldDatabase& db);

    // Adds the accounts of a "world" state entry's "accounts" list ({"Mail", "Password"}) that do not
    // exist yet; existing ones keep their password.
    static bool Seed(WorldDatabase& db, const nlohmann::json& world, int iterations);

    static std::string Now();  // the creation time's form
};

}  // namespace qvtools
