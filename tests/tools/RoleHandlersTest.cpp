/*
 * Plays an account's role through the server's routes: listing, creating and deleting it, and
 * changing to the home with a new token. A test begins logged in but without a role, so those that
 * need one call Create first. Requests go through Send, which uses the fixture's token unless it
 * is handed another, and a second guest's token stands for a second account. Where a request is
 * refused, row counts in the database show that nothing was written, beyond what the reply says.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "CurlProbe.h"
#include "WorldTestServer.h"
#include "gameserver/LobbyHandlers.h"
#include "gameserver/RoleHandlers.h"

using qvtest::CurlProbe;
using qvtest::WorldTestServer;
using qvtools::RoleHandlers;
using Json = nlohmann::json;

namespace {

// Each test has its own server and world, so the row counts can be compared with absolute numbers.
class RoleHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.started()) << world.startError();
        token = GuestToken("device-a");
        ASSERT_FALSE(token.empty());
    }

    // Returns the token without storing it, so a test can hold a second account beside the
    // fixture's. A failed login gives an empty string, which SetUp checks for its own.
    std::string GuestToken(const std::string& device) {
        auto r = world.postJson("/login/guest", Json{{"Device", device}});
        if (r.status != 200) return {};
        return Json::parse(r.body).value("Token", std::string());
    }
    // An empty with means the fixture's token, so a test of a missing session has to pass a wrong
    // token and not an empty one.
    CurlProbe::Result Send(const std::string& method, const std::string& target, const std::string& body = {},
                           const std::string& with = "") {
        CurlProbe probe(world.server().caFile().string());
        return probe.send(method, world.server().baseUrl() + target, body,
                          {"Authorization: " + (with.empty() ? token : with)});
    }
    // look is sent as RID. Building the body with dump() escapes quotes and line breaks in the
    // name, but dump() throws on invalid UTF-8, so such a name has to be sent through Send as raw
    // text.
    CurlProbe::Result Create(const std::string& name, int look = 0, const std::string& with = "") {
        return Send("POST", "/login/create/role", Json{{"RID", look}, {"Name", name}}.dump(), with);
    }
    static Json Roles(const CurlProbe::Result& r) { return Json::parse(r.body)["Roles"]; }
    // A reply without Err gives an empty string, so the comparison fails with a readable message
    // instead of an exception.
    static std::string Err(const CurlProbe::Result& r) {
        return Json::parse(r.body).value("Err", std::string());
    }

    WorldTestServer world;
    std::string token;
};

TEST_F(RoleHandlersTest, CreateListsTheOneRoleWithTheFieldsTheClientReads) {
    auto none = Send("GET", "/login/roles");
    ASSERT_EQ(none.status, 200) << none.body;
    EXPECT_TRUE(Roles(none).empty());

    auto made = Create("Mira", 1);
    ASSERT_EQ(made.status, 200) << made.body;
    Json roles = Roles(made);
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0]["Name"], "Mira");
    EXPECT_EQ(roles[0]["RID"], 1);
    // The content's starting role, the same record the lobby answers read.
    auto start = qvtools::LobbyHandlers::LoadStartingRole(qvtools::LobbyHandlers::StartingRoleFile());
    // The starting values are loaded from the content file and not written out here, so the test
    // follows a change of that content.
    ASSERT_TRUE(start);
    for (const char* key : {"Level", "Exp", "TotalExp", "Coin", "GCoin", "Fatigue", "TotalFatigue"})
        EXPECT_EQ(roles[0][key], (*start)[key]) << key;
    EXPECT_TRUE(roles[0]["LastLoginTime"].is_string());
    // The whole record has to match, LastLoginTime included, so listing must return what creation
    // reported and stored.
    EXPECT_EQ(Roles(Send("GET", "/login/roles")), roles);

    // One role per account.
    auto second = Create("Other");
    EXPECT_EQ(second.status, 409);
    EXPECT_EQ(Err(second), "E-002-07");
    EXPECT_EQ(world.count("SELECT count(*) FROM roles"), 1);
}

// err is both the expected code and the switch between the two outcomes: nullptr wants a 200 and
// one row, a code wants a 400 and no row.
struct NameCase {
    std::string name;
    const char* err;  // nullptr: accepted
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '"' << c.name << "\" -> " << (c.err ? c.err : "accepted");
}

class RoleNameTest : public RoleHandlersTest, public ::testing::WithParamInterface<NameCase> {};

// The server decides what a name may be; a refused one changes nothing.
TEST_P(RoleNameTest, NameIsCheckedBeforeAnythingIsWritten) {
    auto r = Create(GetParam().name);
    if (GetParam().err == nullptr) {
        // The world starts without roles, so a count of 1 is the role just made.
        EXPECT_EQ(r.status, 200) << r.body;
        EXPECT_EQ(world.count("SELECT count(*) FROM roles"), 1);
        return;
    }
    EXPECT_EQ(r.status, 400) << r.body;
    EXPECT_EQ(Err(r), GetParam().err);
    EXPECT_EQ(world.count("SELECT count(*) FROM roles"), 0);
}

// Twelve characters pass and thirteen are refused with E-003-02, as is the empty name. E-003-03
// stands for what the name contains: a space at either end, where \xE3\x80\x80 is the wide space
// U+3000, or a mark or control character inside. A plain space in the middle is fine, as "Twelve
// chars" shows.
INSTANTIATE_TEST_SUITE_P(Names, RoleNameTest,
                         ::testing::Values(NameCase{"A", nullptr}, NameCase{"小明", nullptr},
                                           NameCase{"Twelve chars", nullptr}, NameCase{"", "E-003-02"},
                                           NameCase{"Thirteen char", "E-003-02"},
                                           NameCase{"十三個字的名字太長了真的太長了", "E-003-02"},
                                           NameCase{" Mira", "E-003-03"},
                                           NameCase{"Mira\xE3\x80\x80", "E-003-03"},
                                           NameCase{"Mi~ra", "E-003-03"}, NameCase{"Mi、ra", "E-003-03"},
                                           NameCase{"Mi\nra", "E-003-03"}, NameCase{"<b>", "E-003-03"}));

TEST_F(RoleHandlersTest, ANameBelongsToOneRoleAndOnlyTheFirstTwoLooksAreMade) {
    ASSERT_EQ(Create("Mira").status, 200);
    // The second account has no role yet, so the refusal that follows can only come from the name.
    std::string other = GuestToken("device-b");
    auto taken = Create("Mira", 0, other);
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(Err(taken), "E-003-04");
    // Looks 0 and 1 can be created. 2 and 5 are refused although the introductions list them, and
    // -1 lies below the range.
    for (int look : {-1, 2, 5}) {
        auto r = Create("Kai", look, other);
        EXPECT_EQ(r.status, 400) << look;
    }
    // The same name and account succeed once the look is valid, so the refusals before it have
    // reserved neither.
    EXPECT_EQ(Create("Kai", 0, other).status, 200);
    EXPECT_EQ(world.count("SELECT count(*) FROM roles"), 2);
}

TEST_F(RoleHandlersTest, MalformedBodiesAreRefused) {
    // The last holds an overlong UTF-8 form.
    for (const std::string body : {"", "[1]", "{\"RID\":\"0\",\"Name\":\"Mira\"}", "{\"RID\":0}", "not json",
                                   "{\"RID\":0,\"Name\":\"Mi\xC0\xAFra\"}"}) {
        // Sent as raw text, since Create always builds a well-formed body. A RID given as the
        // string "0" is refused, not converted.
        auto r = Send("POST", "/login/create/role", body);
        EXPECT_EQ(r.status, 400) << body;
    }
    EXPECT_EQ(world.count("SELECT count(*) FROM roles"), 0);
}

TEST_F(RoleHandlersTest, DeleteTakesOnlyTheCallersRole) {
    auto made = Create("Mira");
    ASSERT_EQ(made.status, 200);
    int id = Roles(made)[0]["RoleID"];
    std::string other = GuestToken("device-b");

    // Another account's role is answered with 404, the same as an id that does not exist, so the
    // caller does not learn that the role is there. An id that is no number gets 400.
    EXPECT_EQ(Send("DELETE", "/login/role/" + std::to_string(id), {}, other).status, 404);
    EXPECT_EQ(Send("DELETE", "/login/role/x1").status, 400);
    EXPECT_EQ(Send("DELETE", "/login/role/" + std::to_string(id + 1)).status, 404);
    EXPECT_EQ(world.count("SELECT count(*) FROM roles"), 1);

    // The reply to a deletion is the list of roles that remain, in the same form as for creation.
    auto gone = Send("DELETE", "/login/role/" + std::to_string(id));
    ASSERT_EQ(gone.status, 200) << gone.body;
    EXPECT_TRUE(Roles(gone).empty());
    // The name is free again, and so is the account's one place.
    EXPECT_EQ(Create("Mira").status, 200);
}

TEST_F(RoleHandlersTest, DeletingARoleDeletesItsLobbyState) {
    auto made = Create("Mira");
    ASSERT_EQ(made.status, 200) << made.body;
    const char* tables[] = {"lobby_roles", "lobby_bag", "lobby_pets", "lobby_teams", "lobby_plots"};
    // Without this first pass the zeros expected after the deletion would prove nothing, since a
    // table that was never filled is empty too.
    for (const char* table : tables)
        EXPECT_GT(world.count(std::string("SELECT count(*) FROM ") + table), 0)
            << table << " made with the role";
    // The world's only role goes, so the tables must be wholly empty afterwards, not just smaller.
    ASSERT_EQ(Send("DELETE", "/login/role/" + std::to_string(Roles(made)[0]["RoleID"].get<int>())).status,
              200);
    for (const char* table : tables)
        EXPECT_EQ(world.count(std::string("SELECT count(*) FROM ") + table), 0) << table;
}

// The role's row and its lobby state are written together or not at all.
TEST_F(RoleHandlersTest, ACreateWhoseLobbyStateCannotBeMadeMakesNoRole) {
    // A team place naming a pet the starting role does not have.
    world.server().patchState(
        {{"startingRole", {{"Level", 3}, {"Bag", Json::array()}, {"Pets", Json::array()}, {"Team", {{0}}}}}});
    // The request itself is valid; the fault lies in the server's starting record, hence 500 and
    // not 400.
    auto r = Create("Mira");
    EXPECT_EQ(r.status, 500) << r.body;
    EXPECT_EQ(Err(r), "E-000-04");
    // Both counts matter: a role row without lobby state would occupy the account's one place and
    // the name, with nothing to play.
    EXPECT_EQ(world.count("SELECT count(*) FROM roles"), 0);
    EXPECT_EQ(world.count("SELECT count(*) FROM lobby_roles"), 0);
}

TEST_F(RoleHandlersTest, ChangeHandsOutATokenThatReplacesTheOldOne) {
    auto made = Create("Mira");
    ASSERT_EQ(made.status, 200);
    int id = Roles(made)[0]["RoleID"];

    // A refused change must leave the old token working, which the next request relies on.
    EXPECT_EQ(Send("GET", "/change/home/" + std::to_string(id + 1)).status, 404);
    auto change = Send("GET", "/change/home/" + std::to_string(id));
    ASSERT_EQ(change.status, 200) << change.body;
    Json reply = Json::parse(change.body);
    EXPECT_EQ(reply["Result"], true);
    std::string next = reply["Token"];
    EXPECT_NE(next, token);

    // The old token ends as soon as the new one is handed out, so a client has to take the new
    // token from the reply before it calls anything else. Logging out then ends the new one as
    // well.
    EXPECT_EQ(Send("GET", "/login/roles").status, 401);
    EXPECT_EQ(Send("GET", "/login/roles", {}, next).status, 200);
    EXPECT_EQ(Send("GET", "/logout", {}, next).status, 200);
    EXPECT_EQ(Send("GET", "/login/roles", {}, next).status, 401);
}

TEST_F(RoleHandlersTest, EveryAnswerWantsASession) {
    // The calls would meet other answers with a session, such as 404 for a role id that does not
    // exist. Getting 401 for each shows that the session is checked first.
    const std::vector<std::pair<std::string, std::string>> calls{{"GET", "/login/roles"},
                                                                 {"POST", "/login/create/role"},
                                                                 {"DELETE", "/login/role/1"},
                                                                 {"GET", "/login/chosen"},
                                                                 {"GET", "/change/home/1"}};
    for (const auto& [method, target] : calls) {
        // The body is a valid creation request, so the token is the only thing wrong with the
        // POST.
        auto r = Send(method, target, "{\"RID\":0,\"Name\":\"Mira\"}", "not-a-token");
        EXPECT_EQ(r.status, 401) << method << " " << target;
        EXPECT_EQ(Err(r), "E-000-02");
    }
}

TEST_F(RoleHandlersTest, IntroductionsCoverEveryLookInPageOrder) {
    auto r = Send("GET", "/login/chosen");
    ASSERT_EQ(r.status, 200);
    Json list = Json::parse(r.body)["List"];
    // Six looks are introduced, more than the two that can be created.
    ASSERT_EQ(list.size(), 6u);
    for (size_t i = 0; i < list.size(); ++i) {
        // RID must equal the position in the list, so the list's order is part of what the route
        // promises.
        EXPECT_EQ(list[i]["RID"], i);
        EXPECT_FALSE(list[i]["FName"].get<std::string>().empty());
        EXPECT_FALSE(list[i]["Memo"].get<std::string>().empty());
    }
}

}  // namespace
