/*
 * Tests the world database both directly and through a running server. The server tests send
 * requests and then look at the tables, the state or the raw files to see what remained. The
 * direct ones open files or drive transactions by hand. Two rules run through them: a transaction
 * with any failure in it leaves nothing behind, and a file or setting that cannot be used stops
 * the start with an error text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "TempFolder.h"
#include "WorldTestServer.h"
#include "gameserver/PasswordHash.h"
#include "gameserver/WorldAccounts.h"
#include "gameserver/WorldDatabase.h"

using qvtest::FormBody;
using qvtest::WorldTestServer;
using qvtools::RecordedRequest;
using qvtools::ScriptedReply;
using qvtools::WorldAccounts;
using qvtools::WorldDatabase;

namespace {

// Reads the file as raw bytes; one that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file SQLite may have written beside the database (journal, WAL).
std::string AllBytes(const std::filesystem::path& folder) {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) all += Bytes(entry.path());
    return all;
}

// Runs one handler with five endings. Each time it first creates an account and changes the state,
// so both the database and the state have something to undo when the ending is not a commit.
TEST(WorldDatabase, ARequestThatFailsHalfWayLeavesTheWorldAndTheStateAsTheyWere) {
    enum class Ending { Commit, Refuse, Throw, BadStatement, ConstraintBroken };
    struct Case {
        const char* name;
        Ending ending;
        long status;
        bool kept;
    };
    const Case cases[] = {
        {"commit", Ending::Commit, 200, true},
        {"refused with 409", Ending::Refuse, 409, false},
        {"throws", Ending::Throw, 500, false},
        {"invalid statement", Ending::BadStatement, 500, false},
        {"constraint broken", Ending::ConstraintBroken, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, so that the account counts below start from zero.
        WorldTestServer world;
        ASSERT_TRUE(world.started()) << world.startError();
        Ending ending = c.ending;
        // The handler gets the state and the database together, and its changes to both are kept
        // or dropped as one, depending on how it ends.
        world.server().setWorldHandler(
            "POST", "/test/half", [ending](const RecordedRequest&, nlohmann::json& state, WorldDatabase& db) {
                // The first half: an account and a state change.
                state["touched"] = true;
                // The account is created through the handler's own database reference, which puts
                // it inside the transaction of this request.
                if (!WorldAccounts::Create(db, "half@example.com", "pw", WorldTestServer::kTestIterations))
                    return ScriptedReply::ErrorRecord(500, "500", "x", "x", "create failed", "0");
                switch (ending) {
                    case Ending::Commit:
                        break;
                    case Ending::Refuse:
                        return ScriptedReply::ErrorRecord(409, "409", "E-002-01", "Tip", "taken", "0");
                    case Ending::Throw:
                        throw std::runtime_error("half-way");
                    case Ending::BadStatement:
                        // The table does not exist, so the statement fails without an exception
                        // and the handler carries on to its normal reply.
                        db.prepare("SELECT nothing FROM no_such_table").step();
                        break;
                    case Ending::ConstraintBroken:
                        // The handler ignores the failure; the transaction still knows.
                        db.prepare(
                              "INSERT INTO sessions (token_digest, account_id, created) VALUES ('d', 999, "
                              "'x')")
                            .run();
                        break;
                }
                // Three endings reach this reply. Only the commit case is answered with 200; after
                // a failed statement the client gets 500, although the handler returned success.
                return ScriptedReply::Json(200, nlohmann::ordered_json::object());
            });
        auto r = world.post("/test/half", "{}");
        EXPECT_EQ(r.status, c.status) << r.body;
        // On any ending but the commit, both the account and the "touched" key must be gone.
        EXPECT_EQ(world.count("SELECT count(*) FROM accounts"), c.kept ? 1 : 0);
        EXPECT_EQ(world.server().state().contains("touched"), c.kept);
        // The next request runs in a transaction of its own.
        auto guest = world.postJson("/login/guest", {{"Device", "d-1"}});
        EXPECT_EQ(guest.status, 200) << guest.body;
        EXPECT_EQ(world.count("SELECT count(*) FROM accounts"), c.kept ? 2 : 1);
    }
}

TEST(WorldDatabase, ARestartedServerKeepsAccountsAndSessions) {
    qvtest::TempFolder folder;
    auto file = folder.path() / "world.db";
    // Declared outside the block because it must outlive the first server. The block ends that
    // server before the second one opens the same file.
    std::string token;
    {
        WorldTestServer first(file);
        ASSERT_TRUE(first.started()) << first.startError();
        auto reg =
            first.post("/register", FormBody({{"email", "ann@example.com"}, {"password", "abc12345"}}));
        ASSERT_EQ(reg.status, 200) << reg.body;
        auto login = first.postJson("/login/login", {{"Mail", "ann@example.com"}, {"PW", "abc12345"}});
        ASSERT_EQ(login.status, 200) << login.body;
        token = nlohmann::json::parse(login.body)["Token"];
    }
    // Another iteration count for new passwords does not lock out the stored one.
    WorldTestServer second(file, WorldTestServer::kTestIterations * 2);
    ASSERT_TRUE(second.started()) << second.startError();
    auto login =
        second.post("/api/login", FormBody({{"email", "ann@example.com"}, {"password", "abc12345"}}));
    EXPECT_EQ(login.status, 200) << login.body;
    // The token was issued by the first server, so the second can accept it only if the session
    // was stored in the file.
    EXPECT_EQ(second.get("/logout", {"Authorization: " + token}).status, 200);
    EXPECT_EQ(second.count("SELECT count(*) FROM accounts"), 1);
}

TEST(WorldDatabase, ANewFileIsTheOwnersAloneWhateverTheUmaskAndAnOldOneKeepsItsMode) {
    qvtest::TempFolder folder;
    // With a umask of 022 a file made with the usual mode 0666 would become 0644, so the 0600
    // expected below cannot come from the umask.
    const mode_t before = ::umask(022);
    {
        // Checks in this block are EXPECT, not ASSERT: a failure must not leave the test before
        // the umask, which belongs to the whole process, is restored.
        std::string error;
        EXPECT_NE(WorldDatabase::Open(folder.path() / "world.db", &error), nullptr) << error;
        // SQLite takes an empty file for a new database, so this one opens normally while already
        // having a mode of its own.
        std::ofstream(folder.path() / "old.db").close();
        ::chmod((folder.path() / "old.db").c_str(), 0640);
        EXPECT_NE(WorldDatabase::Open(folder.path() / "old.db", &error), nullptr) << error;
    }
    ::umask(before);
    struct stat st {};
    ASSERT_EQ(::stat((folder.path() / "world.db").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((folder.path() / "old.db").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(WorldDatabase, NeitherAPasswordNorATokenIsReadableFromTheFiles) {
    qvtest::TempFolder folder;
    // Long and unusual enough that it would not turn up in the file's bytes by chance.
    const std::string password = "Zq7wPlainTextPw";
    std::string token;
    {
        WorldTestServer world(folder.path() / "world.db");
        ASSERT_TRUE(world.started()) << world.startError();
        ASSERT_EQ(
            world.post("/register", FormBody({{"email", "bo@example.com"}, {"password", password}})).status,
            200);
        auto login =
            world.post("/api/login", FormBody({{"email", "bo@example.com"}, {"password", password}}));
        ASSERT_EQ(login.status, 200) << login.body;
        token = nlohmann::json::parse(login.body)["Token"];
        // While the server runs as well as after it stops.
        std::string bytes = AllBytes(folder.path());
        EXPECT_NE(bytes.find("bo@example.com"), std::string::npos);  // the search itself works
        EXPECT_EQ(bytes.find(password), std::string::npos);
        EXPECT_EQ(bytes.find(token), std::string::npos);
    }
    // Read again after the server has ended, since closing the database can still move data
    // between its files.
    std::string bytes = AllBytes(folder.path());
    EXPECT_EQ(bytes.find(password), std::string::npos);
    EXPECT_EQ(bytes.find(token), std::string::npos);
}

TEST(WorldDatabase, TwoAccountsWithOnePasswordGetDifferentSaltsAndHashes) {
    WorldTestServer world;
    ASSERT_TRUE(world.started());
    for (const char* mail : {"a1@example.com", "a2@example.com"})
        ASSERT_EQ(world.post("/register", FormBody({{"email", mail}, {"password", "same1234"}})).status, 200);
    // The passwords are equal, so two distinct hashes can only come from the two salts.
    EXPECT_EQ(world.count("SELECT count(DISTINCT password_salt) FROM accounts"), 2);
    EXPECT_EQ(world.count("SELECT count(DISTINCT password_hash) FROM accounts"), 2);
}

TEST(WorldDatabase, OpensAtTheLatestSchemaAndRefusesANewerOne) {
    qvtest::TempFolder folder;
    auto file = folder.path() / "world.db";
    {
        auto db = WorldDatabase::Open(file);
        ASSERT_TRUE(db);
        EXPECT_EQ(db->schemaVersion(), WorldDatabase::LatestSchemaVersion());
        // A later server's file.
        std::string newer =
            "PRAGMA user_version = " + std::to_string(WorldDatabase::LatestSchemaVersion() + 1);
        db->prepare(newer).run();
    }
    std::string error;
    EXPECT_FALSE(WorldDatabase::Open(file, &error));
    EXPECT_NE(error.find("newer"), std::string::npos) << error;

    // Nor does a server start on it.
    qvtools::LocalGameServer::Options options;
    options.dbFile = file;
    qvtools::LocalGameServer server(options);
    // The server reports the failed open through its return value and does not stay half started.
    EXPECT_FALSE(server.start(&error));
    EXPECT_FALSE(server.running());
}

TEST(WorldDatabase, AFileThatIsNotADatabaseOrCannotBeMadeStopsTheStart) {
    qvtest::TempFolder folder;
    // The first file is 4096 bytes without the SQLite header. The second lies in a folder that
    // does not exist, and opening the database does not create it.
    for (auto file :
         {folder.write("junk.db", std::string(4096, 'x')), folder.path() / "missing" / "world.db"}) {
        SCOPED_TRACE(file.string());
        std::string error;
        EXPECT_FALSE(WorldDatabase::Open(file, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(WorldDatabase, ATransactionCommitsOnlyWhatDidNotFail) {
    auto db = WorldDatabase::Open({});
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->begin());
    EXPECT_FALSE(db->begin());  // one at a time
    // This insert succeeds, so there is a row that the failed commit has to take back.
    ASSERT_TRUE(WorldAccounts::Guest(*db, "dev"));
    // The failure is not checked at the call; the database remembers it until the transaction
    // ends.
    db->prepare("INSERT INTO nowhere VALUES (1)").run();
    EXPECT_TRUE(db->failed());
    // A commit after a failure returns false and still closes the transaction, so no separate
    // rollback is needed before the next begin.
    EXPECT_FALSE(db->commit());
    EXPECT_FALSE(db->inTransaction());

    ASSERT_TRUE(db->begin());
    EXPECT_FALSE(db->failed());  // a new transaction starts clean
    auto s = db->prepare("SELECT count(*) FROM accounts");
    ASSERT_EQ(s.step(), WorldDatabase::Statement::Step::Row);
    // Zero shows that the guest account was undone together with the failed statement.
    EXPECT_EQ(s.integer(0), 0);
    db->rollback();
}

}  // namespace

namespace {

// A count that cannot hash would make every registration and seed fail as if the e-mail were taken.
TEST(WorldDatabase, AnIterationCountOutOfRangeStopsTheStart) {
    // Zero and one above the maximum are the nearest values outside the range at either end.
    for (int iterations : {0, -5, qvtools::PasswordHash::kMaxIterations + 1}) {
        SCOPED_TRACE(iterations);
        WorldTestServer world({}, iterations);
        EXPECT_FALSE(world.started());
        EXPECT_NE(world.startError().find("iterations"), std::string::npos) << world.startError();
    }
}

}  // namespace
