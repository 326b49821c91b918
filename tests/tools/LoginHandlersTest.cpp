#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "WorldTestServer.h"
#include "gameserver/WorldAccounts.h"
#include "gameserver/WorldDatabase.h"

using qvtest::FormBody;
using qvtest::WorldTestServer;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using qvtools::WorldAccounts;

namespace {

std::vector<std::string> Keys(const OrderedJson& body) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    return keys;
}

// A development login record as the client writes it.
Json LoginRecord(const std::string& mail, const std::string& password) {
    return {{"Device", "dev-1"}, {"DMod", "pc"},           {"DVer", "linux"},
            {"Mail", mail},      {"PW", password},         {"Member", "1"},
            {"ORG", "1"},        {"Currency", "USD"},      {"Lang", "English"},
            {"GVer", "1.0.0"},   {"UserLanguage", "en-US"}};
}

std::string LoginForm(const std::string& mail, const std::string& password) {
    return FormBody({{"email", mail},
                     {"password", password},
                     {"Device", "dev-1"},
                     {"DMod", "pc"},
                     {"DVer", "linux"},
                     {"Lang", "English"},
                     {"GVer", "1.0.0"},
                     {"UserLanguage", "en-US"}});
}

class LoginHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.started()) << world.startError();
        world.server().patchState(
            {{"world", {{"accounts", {{{"Mail", "Ann@Example.com"}, {"Password", "abc12345"}}}}}}});
    }

    qvtest::CurlProbe::Result jsonLogin(const std::string& mail, const std::string& password) {
        return world.postJson("/login/login", LoginRecord(mail, password));
    }
    qvtest::CurlProbe::Result formLogin(const std::string& mail, const std::string& password) {
        return world.post("/api/login", LoginForm(mail, password), {"x-ver: 1.0.0"});
    }

    WorldTestServer world;
};

TEST_F(LoginHandlersTest, BothAccountLoginsAnswerTheClientsLoginRecordWithAFreshToken) {
    std::set<std::string> tokens;
    for (bool form : {false, true}) {
        SCOPED_TRACE(form ? "/api/login" : "/login/login");
        auto r = form ? formLogin("Ann@Example.com", "abc12345") : jsonLogin("Ann@Example.com", "abc12345");
        ASSERT_EQ(r.status, 200) << r.body;
        auto body = OrderedJson::parse(r.body);
        EXPECT_EQ(Keys(body), (std::vector<std::string>{"Token", "UserID", "Wallet", "Referral", "Res",
                                                        "TName", "RegTime"}));
        for (const auto& [key, value] : body.items()) EXPECT_TRUE(value.is_string()) << key;
        std::string token = body["Token"];
        EXPECT_EQ(token.size(), 2 * WorldAccounts::kTokenBytes);
        tokens.insert(token);
        EXPECT_EQ(body["UserID"], "1");
        EXPECT_EQ(body["TName"], "Ann");
    }
    EXPECT_EQ(tokens.size(), 2u);
    EXPECT_EQ(world.count("SELECT count(*) FROM sessions"), 2);
    EXPECT_EQ(world.count("SELECT count(*) FROM accounts"), 1);  // seeded once
}

TEST_F(LoginHandlersTest, BadCredentialsAreRefusedAlikeAndOpenNoSession) {
    struct Case {
        const char* name;
        const char* mail;
        const char* password;
    };
    const Case cases[] = {
        {"wrong password", "Ann@Example.com", "abc12346"},
        {"password in another case", "Ann@Example.com", "ABC12345"},
        {"unknown e-mail", "bob@example.com", "abc12345"},
        {"empty password", "Ann@Example.com", ""},
        {"empty e-mail", "", "abc12345"},
        {"password with more after it", "Ann@Example.com", "abc12345 "},
        {"SQL in the e-mail", "' OR '1'='1", "' OR '1'='1"},
    };
    for (bool form : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(form ? "form: " : "json: ") + c.name);
            auto r = form ? formLogin(c.mail, c.password) : jsonLogin(c.mail, c.password);
            EXPECT_EQ(r.status, 401) << r.body;
            auto body = OrderedJson::parse(r.body);
            EXPECT_EQ(Keys(body), (std::vector<std::string>{"Code", "Err", "Title", "Memo", "Level"}));
            EXPECT_EQ(body["Code"], "401");
            EXPECT_EQ(body["Err"], "E-001-01");
            EXPECT_EQ(body["Level"], "0");  // one part: a plain error popup
        }
    }
    EXPECT_EQ(world.count("SELECT count(*) FROM sessions"), 0);
    // The e-mail's ASCII case does not matter; the password's does.
    EXPECT_EQ(jsonLogin("ann@EXAMPLE.COM", "abc12345").status, 200);
}

TEST_F(LoginHandlersTest, MalformedLoginBodiesAreBadRequests) {
    EXPECT_EQ(world.post("/login/login", "not json").status, 400);
    EXPECT_EQ(world.post("/login/login", "[1,2]").status, 400);
    EXPECT_EQ(world.post("/login/guest", "").status, 400);
    EXPECT_EQ(world.post("/api/login", "email=a%zz&password=b").status, 400);
    EXPECT_EQ(world.post("/api/login", "email=a@b.c").status, 400);  // no password field
    EXPECT_EQ(world.count("SELECT count(*) FROM sessions"), 0);
}

TEST_F(LoginHandlersTest, AnEmailWithQuotesAndSqlIsPlainData) {
    const std::string hostile = "x'); DROP TABLE accounts; --\"@example.com";
    world.server().patchState({{"world", {{"accounts", {{{"Mail", hostile}, {"Password", "pw'--"}}}}}}});
    auto r = jsonLogin(hostile, "pw'--");
    ASSERT_EQ(r.status, 200) << r.body;
    auto again = formLogin(hostile, "pw'--");
    EXPECT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(world.count("SELECT count(*) FROM accounts"), 1);  // the seeded "Ann" list was replaced
    int64_t stored = -1;
    world.server().withWorld([&](qvtools::WorldDatabase& db) {
        auto s = db.prepare("SELECT count(*) FROM accounts WHERE email = ?1");
        s.bind(1, hostile);
        if (s.step() == qvtools::WorldDatabase::Statement::Step::Row) stored = s.integer(0);
    });
    EXPECT_EQ(stored, 1);
}

TEST_F(LoginHandlersTest, GuestLoginKeepsOneAccountPerDeviceAndAnswersTheGuestRecord) {
    auto guest = [&](const std::string& device) {
        return world.postJson("/login/guest", {{"Device", device},
                                               {"DMod", "pc"},
                                               {"DVer", "linux"},
                                               {"Lang", "English"},
                                               {"GVer", "1.0.0"},
                                               {"UserLanguage", "en-US"}});
    };
    auto first = guest("dev-A");
    ASSERT_EQ(first.status, 200) << first.body;
    auto body = OrderedJson::parse(first.body);
    EXPECT_EQ(Keys(body),
              (std::vector<std::string>{"Token", "UserID", "Wallet", "Referral", "TName", "RegTime"}));
    EXPECT_TRUE(body["UserID"].is_number_integer());
    EXPECT_TRUE(body["Wallet"].is_number());
    EXPECT_TRUE(body["Token"].is_string());
    EXPECT_EQ(body["RegTime"].get<std::string>().size(), std::string("2025-01-01T00:00:00").size());

    auto second = OrderedJson::parse(guest("dev-A").body);
    EXPECT_EQ(second["UserID"], body["UserID"]);
    EXPECT_NE(second["Token"], body["Token"]);
    auto other = OrderedJson::parse(guest("dev-B").body);
    EXPECT_NE(other["UserID"], body["UserID"]);
    // A guest has no password to log in with.
    EXPECT_EQ(jsonLogin("", "").status, 401);
}

TEST_F(LoginHandlersTest, LogoutEndsTheSessionOfItsToken) {
    std::string a = Json::parse(jsonLogin("Ann@Example.com", "abc12345").body)["Token"];
    std::string b = Json::parse(formLogin("Ann@Example.com", "abc12345").body)["Token"];
    EXPECT_EQ(world.get("/logout", {"Authorization: " + a}).status, 200);
    auto again = world.get("/logout", {"Authorization: " + a});
    EXPECT_EQ(again.status, 401);
    EXPECT_EQ(Json::parse(again.body)["Err"], "E-000-02");
    EXPECT_EQ(world.get("/logout").status, 401);
    EXPECT_EQ(world.get("/logout", {"Authorization: " + b}).status, 200);
    EXPECT_EQ(world.count("SELECT count(*) FROM sessions"), 0);
}

TEST_F(LoginHandlersTest, RegistrationChecksTheFieldsAndKeepsEmailsUnique) {
    struct Case {
        const char* mail;
        const char* password;
        long status;
        const char* err;
    };
    const Case cases[] = {
        {"new@example.com", "abc12345", 200, nullptr},    {"NEW@example.com", "abc12345", 409, "E-002-01"},
        {"ann@example.com", "abc12345", 409, "E-002-01"},  // seeded by the login before
        {"not-an-email", "abc12345", 400, "E-002-05"},    {"x@under_score.com", "abc12345", 400, "E-002-05"},
        {"pw@example.com", "abcdefgh", 400, "E-002-02"},  {"pw@example.com", "abc123", 400, "E-002-02"},
    };
    ASSERT_EQ(jsonLogin("Ann@Example.com", "abc12345").status, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mail) + " / " + c.password);
        auto r = world.post("/register", FormBody({{"email", c.mail}, {"password", c.password}}));
        EXPECT_EQ(r.status, c.status) << r.body;
        if (c.err) {
            EXPECT_EQ(Json::parse(r.body)["Err"], c.err);
        }
    }
    EXPECT_EQ(world.count("SELECT count(*) FROM accounts"), 2);
    EXPECT_EQ(formLogin("new@example.com", "abc12345").status, 200);
}

TEST_F(LoginHandlersTest, AnnouncementAnswersTheListOfTheAskedLanguage) {
    world.server().patchState(
        {{"annc",
          {{"en-US",
            {{{"content", "Hello"}, {"date", "20251229"}}, {{"content", "Older"}, {"date", "20251201"}}}},
           {"zh-TW", {{{"content", "你好"}, {"date", "20251229"}}}}}}});
    struct Case {
        const char* query;
        long status;
        const char* first;
    };
    const Case cases[] = {
        {"?lang=en-US", 200, "Hello"}, {"?lang=zh%2DTW", 200, "你好"},  // decoded before the look-up
        {"?lang=fr-FR", 200, "Hello"},  // an unknown language gets the default one
        {"?lang=", 200, "Hello"},      {"", 200, "Hello"},
        {"?lang=%zz", 400, nullptr},   {"?lang=abcdefghijabcdefghijabcdefghijabcdefghij", 400, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        auto r = world.get(std::string("/login/annc") + c.query, {"x-ver: 1.0.0"});
        EXPECT_EQ(r.status, c.status) << r.body;
        if (!c.first) continue;
        auto body = OrderedJson::parse(r.body);
        EXPECT_EQ(Keys(body), std::vector<std::string>{"list"});
        ASSERT_FALSE(body["list"].empty());
        EXPECT_EQ(Keys(body["list"][0]), (std::vector<std::string>{"content", "date"}));
        EXPECT_EQ(body["list"][0]["content"], c.first);
    }
    world.server().patchState({{"annc", nullptr}});
    EXPECT_EQ(world.get("/login/annc?lang=en-US").body, R"({"list":[]})");
}

TEST(LoginHandlersDefaults, AFreshServerHasAnAnnouncement) {
    WorldTestServer world;
    ASSERT_TRUE(world.started());
    auto body = Json::parse(world.get("/login/annc?lang=en-US").body);
    ASSERT_EQ(body["list"].size(), 1u);
    EXPECT_FALSE(body["list"][0]["content"].get<std::string>().empty());
}

}  // namespace
