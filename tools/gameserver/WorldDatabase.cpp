#include "gameserver/WorldDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace qvtools {
namespace {

// The schema, one step per change; a step is never edited once it has shipped, a change is a new
// step at the end. Nothing has shipped yet: steps 3 and 4 were reshaped in place. PRAGMA user_version holds
// the number of steps applied.
constexpr const char* kMigrations[] = {
    // 1: accounts. Guests have no e-mail; an e-mail is unique whatever its ASCII case.
    "CREATE TABLE accounts ("
    "  id INTEGER PRIMARY KEY,"
    "  email TEXT UNIQUE COLLATE NOCASE,"
    "  password_salt BLOB,"
    "  password_hash BLOB,"
    "  password_iterations INTEGER,"
    "  guest INTEGER NOT NULL DEFAULT 0,"
    "  device TEXT NOT NULL DEFAULT '',"
    "  created TEXT NOT NULL"
    ");"
    "CREATE INDEX accounts_guest_device ON accounts(device) WHERE guest = 1;",
    // 2: login sessions, by the SHA-256 digest of their token.
    "CREATE TABLE sessions ("
    "  token_digest TEXT PRIMARY KEY,"
    "  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
    "  created TEXT NOT NULL"
    ");"
    "CREATE INDEX sessions_account ON sessions(account_id);",
    // 3: roles, one per account; a name belongs to one role; a deleted role's number is not reused.
    "CREATE TABLE roles ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  account_id INTEGER NOT NULL UNIQUE REFERENCES accounts(id) ON DELETE CASCADE,"
    "  look INTEGER NOT NULL,"
    "  name TEXT NOT NULL UNIQUE,"
    "  level INTEGER NOT NULL,"
    "  fatigue INTEGER NOT NULL,"
    "  wallet REAL NOT NULL DEFAULT 0,"
    "  coin INTEGER NOT NULL,"
    "  gold_coin INTEGER NOT NULL,"
    "  exp INTEGER NOT NULL DEFAULT 0,"
    "  created TEXT NOT NULL,"
    "  last_login TEXT NOT NULL"
    ");",
    // 4: what the lobby keeps of a role beyond its row in roles: the totals, the fatigue countdown
    // (fatigue_since is the Unix second of the last whole point) and the sizes; its bag, pets, teams
    // (pet UUIDs, -1 an empty place) and farm plots. Deleting the role deletes all of it.
    "CREATE TABLE lobby_roles ("
    "  role_id INTEGER PRIMARY KEY REFERENCES roles(id) ON DELETE CASCADE,"
    "  total_exp INTEGER NOT NULL,"
    "  total_fatigue INTEGER NOT NULL,"
    "  fatigue_sec INTEGER NOT NULL,"
    "  fatigue_since INTEGER NOT NULL,"
    "  bag_size INTEGER NOT NULL,"
    "  pet_size INTEGER NOT NULL,"
    "  farm_size INTEGER NOT NULL"
    ");"
    "CREATE TABLE lobby_bag ("
    "  role_id INTEGER NOT NULL REFERENCES lobby_roles(role_id) ON DELETE CASCADE,"
    "  slot INTEGER NOT NULL,"
    "  item_type INTEGER NOT NULL,"
    "  item_id INTEGER NOT NULL,"
    "  quantity INTEGER NOT NULL,"
    "  gain_time TEXT NOT NULL,"
    "  PRIMARY KEY (role_id, slot)"
    ");"
    "CREATE TABLE lobby_pets ("
    "  role_id INTEGER NOT NULL REFERENCES lobby_roles(role_id) ON DELETE CASCADE,"
    "  uuid INTEGER NOT NULL,"
    "  pet_id INTEGER NOT NULL,"
    "  level INTEGER NOT NULL,"
    "  max_hp INTEGER NOT NULL,"
    "  atk INTEGER NOT NULL,"
    "  speed INTEGER NOT NULL,"
    "  gain_time TEXT NOT NULL,"
    "  PRIMARY KEY (role_id, uuid)"
    ");"
    "CREATE TABLE lobby_teams ("
    "  role_id INTEGER NOT NULL REFERENCES lobby_roles(role_id) ON DELETE CASCADE,"
    "  team INTEGER NOT NULL,"
    "  place INTEGER NOT NULL,"
    "  pet_uuid INTEGER NOT NULL,"
    "  PRIMARY KEY (role_id, team, place)"
    ");"
    "CREATE TABLE lobby_plots ("
    "  role_id INTEGER NOT NULL REFERENCES lobby_roles(role_id) ON DELETE CASCADE,"
    "  plot INTEGER NOT NULL,"
    "  item_id INTEGER NOT NULL,"
    "  status INTEGER NOT NULL,"
    "  ready_at INTEGER NOT NULL,"
    "  PRIMARY KEY (role_id, plot)"
    ");",
    // 5: the days a role signed in, by month (yyyyMM) and day of the month; gone with the role.
    "CREATE TABLE sign_days ("
    "  role_id INTEGER NOT NULL REFERENCES lobby_roles(role_id) ON DELETE CASCADE,"
    "  month INTEGER NOT NULL,"
    "  day INTEGER NOT NULL,"
    "  PRIMARY KEY (role_id, month, day)"
    ");",
    // 6: the fragments a role holds for each of its pets, what their next level costs.
    "ALTER TABLE lobby_pets ADD COLUMN fragment INTEGER NOT NULL DEFAULT 0;",
    // 7: the level a role registered for battle and how far it went, and each level's stars and
    // whether it is unlocked; gone with the role.
    "CREATE TABLE battle_runs ("
    "  role_id INTEGER PRIMARY KEY REFERENCES lobby_roles(role_id) ON DELETE CASCADE,"
    "  chapter INTEGER NOT NULL,"
    "  level INTEGER NOT NULL,"
    "  team INTEGER NOT NULL,"
    "  stage INTEGER NOT NULL,"
    "  episode TEXT NOT NULL,"
    "  fetched_at INTEGER NOT NULL,"
    "  won INTEGER NOT NULL,"
    "  no_fall INTEGER NOT NULL,"
    "  fast INTEGER NOT NULL"
    ");"
    "CREATE TABLE level_progress ("
    "  role_id INTEGER NOT NULL REFERENCES lobby_roles(role_id) ON DELETE CASCADE,"
    "  chapter INTEGER NOT NULL,"
    "  level INTEGER NOT NULL,"
    "  unlocked INTEGER NOT NULL,"
    "  star0 INTEGER NOT NULL,"
    "  star1 INTEGER NOT NULL,"
    "  star2 INTEGER NOT NULL,"
    "  PRIMARY KEY (role_id, chapter, level)"
    ");",
    // 8: the batches a role bought of each limited market offer.
    "CREATE TABLE market_bought ("
    "  role_id INTEGER NOT NULL REFERENCES lobby_roles(role_id) ON DELETE CASCADE,"
    "  offer_id INTEGER NOT NULL,"
    "  batches INTEGER NOT NULL,"
    "  PRIMARY KEY (role_id, offer_id)"
    ");",
};

constexpr int kLatestVersion = static_cast<int>(std::size(kMigrations));

}  // namespace

WorldDatabase::Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

WorldDatabase::Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    other.stmt_ = nullptr;
}

WorldDatabase::Statement& WorldDatabase::Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

void WorldDatabase::Statement::fail() {
    if (!db_) return;
    db_->noteError();
    db_->failed_ = true;
}

WorldDatabase::Statement& WorldDatabase::Statement::bind(int index, int64_t value) {
    if (!stmt_ || sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail();
    return *this;
}

WorldDatabase::Statement& WorldDatabase::Statement::bind(int index, std::string_view text) {
    if (!stmt_ || sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                      SQLITE_UTF8) != SQLITE_OK)
        fail();
    return *this;
}

WorldDatabase::Statement& WorldDatabase::Statement::bindBlob(int index, std::string_view bytes) {
    if (!stmt_ ||
        sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
    return *this;
}

WorldDatabase::Statement& WorldDatabase::Statement::bindNull(int index) {
    if (!stmt_ || sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail();
    return *this;
}

WorldDatabase::Statement::Step WorldDatabase::Statement::step() {
    if (!stmt_) {
        fail();
        return Step::Error;
    }
    switch (sqlite3_step(stmt_)) {
        case SQLITE_ROW:
            return Step::Row;
        case SQLITE_DONE:
            return Step::Done;
        default:
            fail();
            return Step::Error;
    }
}

bool WorldDatabase::Statement::run() {
    Step s;
    while ((s = step()) == Step::Row) {
    }
    return s == Step::Done;
}

int64_t WorldDatabase::Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double WorldDatabase::Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string WorldDatabase::Statement::text(int column) const {
    const unsigned char* p = sqlite3_column_text(stmt_, column);
    if (!p) return {};
    return std::string(reinterpret_cast<const char*>(p),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::string WorldDatabase::Statement::blob(int column) const {
    const void* p = sqlite3_column_blob(stmt_, column);
    if (!p) return {};
    return std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool WorldDatabase::Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::unique_ptr<WorldDatabase> WorldDatabase::Open(const std::filesystem::path& file, std::string* error) {
    sqlite3* handle = nullptr;
    std::string name = file.empty() ? std::string(":memory:") : file.string();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    if (!file.empty()) {
        // The world holds password hashes and session tokens: a new file is the owner's alone, whatever
        // the folder's mode or the umask. SQLite gives its journal and WAL files the same mode.
        int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
        } else if (errno != EEXIST) {
            if (error) *error = "cannot create the world database " + name + ": " + std::strerror(errno);
            return nullptr;
        }
    }
    if (sqlite3_open_v2(name.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        if (error) *error = "cannot open the world database " + name + ": " + sqlite3_errmsg(handle);
        sqlite3_close(handle);
        return nullptr;
    }
    std::unique_ptr<WorldDatabase> db(new WorldDatabase(handle));
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, static_cast<int>(kBusyTimeout.count()));
    if (!db->execute("PRAGMA foreign_keys = ON") || !db->migrate(error)) {
        if (error && error->empty()) *error = "world database " + name + ": " + db->lastError();
        return nullptr;
    }
    return db;
}

WorldDatabase::~WorldDatabase() {
    if (inTransaction_) rollback();
    sqlite3_close(db_);
}

int WorldDatabase::LatestSchemaVersion() { return kLatestVersion; }

int WorldDatabase::schemaVersion() const {
    sqlite3_stmt* stmt = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
}

bool WorldDatabase::migrate(std::string* error) {
    int version = schemaVersion();
    if (version < 0) return false;
    if (version > kLatestVersion) {
        if (error)
            *error = "the world database has schema " + std::to_string(version) +
                     ", newer than this server's " + std::to_string(kLatestVersion);
        return false;
    }
    for (int step = version; step < kLatestVersion; ++step) {
        // The version number is the program's own count, never input.
        std::string setVersion = "PRAGMA user_version = " + std::to_string(step + 1);
        if (!begin()) return false;
        if (!execute(kMigrations[step]) || !execute(setVersion.c_str()) || !commit()) {
            if (inTransaction_) rollback();
            if (error)
                *error = "world database migration " + std::to_string(step + 1) + " failed: " + lastError_;
            return false;
        }
    }
    return true;
}

WorldDatabase::Statement WorldDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), 0, &stmt, nullptr) != SQLITE_OK ||
        !stmt) {
        sqlite3_finalize(stmt);
        noteError();
        failed_ = true;
        return Statement(this, nullptr);
    }
    return Statement(this, stmt);
}

bool WorldDatabase::execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        lastError_ = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        failed_ = true;
        return false;
    }
    return true;
}

bool WorldDatabase::begin() {
    if (inTransaction_) {
        lastError_ = "a transaction is already open";
        return false;
    }
    failed_ = false;
    if (!execute("BEGIN IMMEDIATE")) return false;
    inTransaction_ = true;
    return true;
}

bool WorldDatabase::commit() {
    if (!inTransaction_) return false;
    if (failed_ || !execute("COMMIT")) {
        rollback();
        return false;
    }
    inTransaction_ = false;
    return true;
}

void WorldDatabase::rollback() {
    if (!inTransaction_) return;
    // A statement error may already have ended the transaction inside SQLite.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTransaction_ = false;
}

int64_t WorldDatabase::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int WorldDatabase::changes() const { return sqlite3_changes(db_); }

void WorldDatabase::noteError() { lastError_ = sqlite3_errmsg(db_); }

}  // namespace qvtools
