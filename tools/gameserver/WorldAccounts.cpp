#include "gameserver/WorldAccounts.h"

#include <ctime>

#include "gameserver/PasswordHash.h"

namespace qvtools {
namespace {

using Step = WorldDatabase::Statement::Step;

constexpr const char* kAccountColumns = "SELECT id, ifnull(email, ''), guest, created FROM accounts ";

WorldAccounts::Account Read(const WorldDatabase::Statement& s) {
    return {s.integer(0), s.text(1), s.integer(2) != 0, s.text(3)};
}

std::optional<WorldAccounts::Account> One(WorldDatabase::Statement& s) {
    if (s.step() != Step::Row) return std::nullopt;
    return Read(s);
}

}  // namespace

std::string WorldAccounts::Now() {
    std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}

std::optional<WorldAccounts::Account> WorldAccounts::Create(WorldDatabase& db, std::string_view email,
                                                            std::string_view password, int iterations) {
    if (email.empty() || email.size() > kMaxEmailBytes || password.size() > kMaxPasswordBytes)
        return std::nullopt;
    auto taken = db.prepare("SELECT 1 FROM accounts WHERE email = ?1");
    taken.bind(1, email);
    if (taken.step() != Step::Done) return std::nullopt;
    auto hash = PasswordHash::Make(password, iterations);
    if (!hash) return std::nullopt;
    std::string created = Now();
    auto insert = db.prepare(
        "INSERT INTO accounts (email, password_salt, password_hash, password_iterations, guest, created) "
        "VALUES (?1, ?2, ?3, ?4, 0, ?5)");
    insert.bind(1, email)
        .bindBlob(2, hash->salt)
        .bindBlob(3, hash->hash)
        .bind(4, hash->iterations)
        .bind(5, created);
    if (!insert.run()) return std::nullopt;
    return Account{db.lastInsertId(), std::string(email), false, created};
}

std::optional<WorldAccounts::Account> WorldAccounts::SignIn(WorldDatabase& db, std::string_view email,
                                                            std::string_view password) {
    if (email.empty() || email.size() > kMaxEmailBytes || password.size() > kMaxPasswordBytes)
        return std::nullopt;
    auto s = db.prepare(
        "SELECT id, email, guest, created, password_salt, password_hash, password_iterations FROM accounts "
        "WHERE email = ?1 AND guest = 0");
    s.bind(1, email);
    if (s.step() != Step::Row) return std::nullopt;
    PasswordHash stored{s.blob(4), s.blob(5), static_cast<int>(s.integer(6))};
    if (!stored.matches(password)) return std::nullopt;
    return Read(s);
}

std::optional<WorldAccounts::Account> WorldAccounts::Guest(WorldDatabase& db, std::string_view device) {
    if (device.size() > kMaxDeviceBytes) return std::nullopt;
    if (!device.empty()) {
        auto s =
            db.prepare(std::string(kAccountColumns) + "WHERE guest = 1 AND device = ?1 ORDER BY id LIMIT 1");
        s.bind(1, device);
        if (auto found = One(s)) return found;
        if (db.failed()) return std::nullopt;
    }
    std::string created = Now();
    auto insert = db.prepare("INSERT INTO accounts (guest, device, created) VALUES (1, ?1, ?2)");
    insert.bind(1, device).bind(2, created);
    if (!insert.run()) return std::nullopt;
    return Account{db.lastInsertId(), {}, true, created};
}

std::optional<WorldAccounts::Account> WorldAccounts::Find(WorldDatabase& db, int64_t id) {
    auto s = db.prepare(std::string(kAccountColumns) + "WHERE id = ?1");
    s.bind(1, id);
    return One(s);
}

std::optional<std::string> WorldAccounts::OpenSession(WorldDatabase& db, int64_t accountId) {
    auto token = RandomHex(kTokenBytes);
    if (!token) return std::nullopt;
    auto insert = db.prepare("INSERT INTO sessions (token_digest, account_id, created) VALUES (?1, ?2, ?3)");
    insert.bind(1, Sha256Hex(*token)).bind(2, accountId).bind(3, Now());
    if (!insert.run()) return std::nullopt;
    return token;
}

std::optional<WorldAccounts::Account> WorldAccounts::ForToken(WorldDatabase& db, std::string_view token) {
    if (token.empty()) return std::nullopt;
    auto s = db.prepare(
        "SELECT a.id, ifnull(a.email, ''), a.guest, a.created FROM sessions s JOIN accounts a ON a.id = "
        "s.account_id "
        "WHERE s.token_digest = ?1");
    s.bind(1, Sha256Hex(token));
    return One(s);
}

bool WorldAccounts::EndSession(WorldDatabase& db, std::string_view token) {
    if (token.empty()) return false;
    auto s = db.prepare("DELETE FROM sessions WHERE token_digest = ?1");
    s.bind(1, Sha256Hex(token));
    return s.run() && db.changes() > 0;
}

bool WorldAccounts::AnySession(WorldDatabase& db) {
    auto s = db.prepare("SELECT 1 FROM sessions LIMIT 1");
    return s.step() == Step::Row;
}

bool WorldAccounts::Seed(WorldDatabase& db, const nlohmann::json& world, int iterations) {
    if (!world.is_object()) return true;
    auto list = world.find("accounts");
    if (list == world.end() || !list->is_array()) return true;
    size_t count = 0;
    for (const auto& entry : *list) {
        if (++count > kMaxSeedAccounts) break;
        if (!entry.is_object()) continue;
        auto mail = entry.find("Mail");
        auto password = entry.find("Password");
        if (mail == entry.end() || !mail->is_string() || password == entry.end() || !password->is_string())
            continue;
        const auto& email = mail->get_ref<const std::string&>();
        auto exists = db.prepare("SELECT 1 FROM accounts WHERE email = ?1");
        exists.bind(1, email);
        Step found = exists.step();
        if (found == Step::Error) return false;
        if (found == Step::Row) continue;
        if (!Create(db, email, password->get_ref<const std::string&>(), iterations) && db.failed())
            return false;
    }
    return true;
}

}  // namespace qvtools
