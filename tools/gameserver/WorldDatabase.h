#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qvtools {

// The local game server's world (accounts, sessions, and later roles, bags, pets, ...) in SQLite: a
// file, or memory when none is named. The schema is built by numbered migration steps; a file made by
// a newer server is refused. Every value from a request goes in as a bound parameter: SQL text is
// always the program's own.
//
// Not thread-safe. The server runs its handlers one at a time and holds its state lock around each
// world handler, so one connection and one transaction at a time serve every request.
class WorldDatabase {
public:
    static constexpr std::chrono::milliseconds kBusyTimeout{5000};  // another process holding the file

    class Statement {
    public:
        enum class Step { Row, Done, Error };

        Statement() = default;
        ~Statement();
        Statement(Statement&& other) noexcept;
        Statement& operator=(Statement&& other) noexcept;
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        bool valid() const { return stmt_ != nullptr; }
        // Parameters count from 1. A failed bind or step marks the open transaction failed.
        Statement& bind(int index, int64_t value);
        Statement& bind(int index, std::string_view text);
        Statement& bindBlob(int index, std::string_view bytes);
        Statement& bindNull(int index);
        Step step();
        bool run();  // steps to the end; false on an error

        // Columns of the current row, counting from 0.
        int64_t integer(int column) const;
        double real(int column) const;
        std::string text(int column) const;
        std::string blob(int column) const;
        bool isNull(int column) const;

    private:
        friend class WorldDatabase;
        Statement(WorldDatabase* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
        void fail();

        WorldDatabase* db_ = nullptr;
        sqlite3_stmt* stmt_ = nullptr;
    };

    // An empty path opens a private database in memory.
    static std::unique_ptr<WorldDatabase> Open(const std::filesystem::path& file,
                                               std::string* error = nullptr);
    ~WorldDatabase();
    WorldDatabase(const WorldDatabase&) = delete;
    WorldDatabase& operator=(const WorldDatabase&) = delete;

    static int LatestSchemaVersion();
    int schemaVersion() const;

    // `sql` is fixed text of the program; an invalid statement marks the open transaction failed.
    Statement prepare(std::string_view sql);

    // One transaction at a time, taken with BEGIN IMMEDIATE so that it never has to upgrade its lock.
    bool begin();
    bool commit();  // false (and rolled back) when a statement failed or the commit did
    void rollback();
    bool inTransaction() const { return inTransaction_; }
    bool failed() const { return failed_; }

    int64_t lastInsertId() const;
    int changes() const;
    const std::string& lastError() const { return lastError_; }

private:
    explicit WorldDatabase(sqlite3* db) : db_(db) {}
    bool execute(const char* sql);
    bool migrate(std::string* error);
    void noteError();

    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
    bool failed_ = false;
    std::string lastError_;
};

}  // namespace qvtools
