// The slot machine's developer log-in harness, started as the developer app starts it (the boot
// scene with the shell, then the harness variant at once), against the local game server's own
// accounts and roles: the JSON and the form log-ins, the role list that goes to the developer log
// alone, the role entry that replaces the token, a failed entry's popup, and the refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBasePlayer.h"
#include "engine/core/Object.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextGraphic.h"
#include "gameserver/FormFields.h"
#include "gameserver/ScriptedReply.h"
#include "gameserver/WorldAccounts.h"
#include "gameserver/WorldDatabase.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "park/EntertainmentSlotController.h"
#include "park/SlotMachineManager.h"
#include "park/harness/IndependenceTool.h"
#include "park/harness/IndependenceToolSettings.h"
#include "scenes/GameScenes.h"
#include "scenes/SlotMachineScene.h"
#include "scenes/harness/SlotMachineHarnessScene.h"
#include "shell/popups/DebugLogger.h"
#include "support/HttpTest.h"

namespace {

using Json = nlohmann::json;
constexpr const char* kMail = "dev@quorvale.example";
constexpr const char* kPassword = "harness1234";

class IndependenceToolTest : public qvtest::HttpTest {
protected:
    IndependenceToolTest() : HttpTest(false) {
        server().withWorld([&](qvtools::WorldDatabase& db) {
            auto account = qvtools::WorldAccounts::Create(db, kMail, kPassword, 1000);
            ASSERT_TRUE(account);
            auto token = qvtools::WorldAccounts::OpenSession(db, account->id);
            ASSERT_TRUE(token);
            setupToken_ = *token;
        });
    }

    // A role of the account, made through the server's answer; its number.
    int MakeRole(const std::string& name) {
        auto* http = Http::instance();
        EXPECT_NE(http, nullptr);
        if (http == nullptr) return 0;
        std::string body = Json{{"RID", 0}, {"Name", name}}.dump();
        http->SendData(http->Url_Server, "/login/create/role", Quorvale::HttpConnection::HttpMethod::POST,
                       ok(), fail(), Http::Body(body.begin(), body.end()), {{"Authorization", setupToken_}});
        EXPECT_TRUE(stepUntil([&] { return !bodies.empty() || !errors.empty(); }, 300));
        if (bodies.empty()) return 0;
        Json roles = Json::parse(bodies.back(), nullptr, false);
        bodies.clear();
        return roles.at("Roles").back().at("RoleID").get<int>();
    }

    // The app's harness start: the scenes, the variant with these settings, the boot scene.
    void Start(const IndependenceToolSettings& settings, const std::string& serverUrl) {
        GameScenes::RegisterAll(world(), false);
        SlotMachineHarnessScene::Register(world(), settings, serverUrl);
        SlotMachineHarnessScene::InstallStart(world());
        server().clearRequests();
        world().scenes().LoadScene(0);
        ASSERT_TRUE(stepUntil([&] { return tool() != nullptr; }, 30));
    }
    // The start, with a role made first (the boot scene's client makes it).
    int StartWithRole(IndependenceToolSettings settings, bool official) {
        GameScenes::RegisterAll(world(), false);
        world().scenes().LoadScene(0);
        stepFrames(1);
        for (auto* o : world().roots())
            if (o->name() == "HttpConnection") o->SetActive(true);
        stepFrames(1);
        if (Http* client = Http::instance()) PointAtLocalServer(*client);
        int role = MakeRole("Mira");
        (official ? settings.officialRoleID : settings.testRoleID) = role;
        SlotMachineHarnessScene::Register(world(), settings, server().baseUrl());
        SlotMachineHarnessScene::InstallStart(world());
        server().clearRequests();
        world().scenes().LoadScene(0);
        EXPECT_TRUE(stepUntil([&] { return tool() != nullptr; }, 30));
        return role;
    }
    static IndependenceToolSettings Settings(int serverType, int loginType) {
        IndependenceToolSettings s;
        (serverType == 1 ? s.testEmail : s.officialEmail) = kMail;
        (serverType == 1 ? s.testPassword : s.officialPassword) = kPassword;
        s.serverType = serverType;
        s.loginType = loginType;
        return s;
    }
    IndependenceTool* tool() {
        auto tools = world().FindAllComponents<IndependenceTool>(true);
        return tools.empty() ? nullptr : tools.front();
    }
    std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (auto& r : server().requests()) out.push_back(r.method + " " + r.path);
        return out;
    }
    // Every line of the on-screen developer log, shown or queued.
    static std::vector<std::string> DeveloperLog() {
        std::vector<std::string> out;
        if (engine::Object* box = DebugLogger::debugContainer.get()) {
            for (engine::Object* line : box->children())
                if (auto* t = line->GetComponentInChildren<engine::TextGraphic>(true)) out.push_back(t->text);
        }
        for (auto& queued : DebugLogger::OrderMsgList) out.push_back(queued.msg);
        return out;
    }
    bool Idle() {
        Http* http = Http::instance();
        return http != nullptr && http->apiList().empty();
    }
    void ExpectNoSecretLogged() {
        std::string logged = log().Dump();
        EXPECT_EQ(logged.find(kPassword), std::string::npos) << logged;
        EXPECT_EQ(logged.find(setupToken_), std::string::npos);
        if (!TCPconnection::Token.empty()) {
            EXPECT_EQ(logged.find(TCPconnection::Token), std::string::npos);
        }
    }

    std::string setupToken_;
};

TEST_F(IndependenceToolTest, RoleListGoesToTheDeveloperLogAndNoRoleIsEntered) {
    StartWithRole(Settings(1, 0), false);
    ASSERT_TRUE(stepUntil([&] { return Paths().size() >= 2 && Idle(); }, 600))
        << testing::PrintToString(Paths());
    // The test server: the JSON log-in at the game server, then the role list with its token.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /login/login", "GET /login/roles"}));
    auto requests = server().requests();
    Json login = Json::parse(requests[0].body);
    EXPECT_EQ(login["Mail"], kMail);
    EXPECT_EQ(login["PW"], kPassword);
    EXPECT_EQ(login["Currency"], "USD");
    EXPECT_EQ(login["UserLanguage"], "zh-TW");
    EXPECT_EQ(requests[0].header("x-ver"), kVersion);
    EXPECT_EQ(requests[1].header("Authorization"), TCPconnection::Token);
    EXPECT_TRUE(tool()->httpConnection->IsDevelopment);

    std::vector<std::string> dev = DeveloperLog();
    ASSERT_EQ(dev.size(), 1u);
    EXPECT_NE(dev[0].find("\"Name\":\"Mira\""), std::string::npos) << dev[0];
    // The process log has neither the list nor a secret.
    EXPECT_FALSE(log().Contains("Mira"));
    EXPECT_FALSE(log().Contains("StargGame Complete"));
    ExpectNoSecretLogged();
}

TEST_F(IndependenceToolTest, SelectRoleLogsInByFormAndReplacesTheTokenWithTheRolesOwn) {
    int role = StartWithRole(Settings(0, 1), true);
    ASSERT_TRUE(stepUntil([&] { return log().Contains("StargGame Complete"); }, 600));
    EXPECT_EQ(Paths(),
              (std::vector<std::string>{"POST /api/login", "GET /change/home/" + std::to_string(role)}));
    auto requests = server().requests();
    // The official server: a form at the login server, its fields in order.
    auto form = qvtools::FormFields::Parse(requests[0].body);
    ASSERT_TRUE(form);
    std::vector<std::string> names;
    for (size_t at = 0; at <= requests[0].body.size();) {
        size_t end = requests[0].body.find('&', at);
        if (end == std::string::npos) end = requests[0].body.size();
        names.push_back(requests[0].body.substr(at, requests[0].body.find('=', at) - at));
        at = end + 1;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"email", "password", "Device", "DMod", "DVer", "Lang", "GVer",
                                               "UserLanguage"}));
    EXPECT_EQ(form->value("email"), kMail);
    EXPECT_EQ(form->value("UserLanguage"), "zh-TW");
    const std::string loginToken = requests[1].header("Authorization");
    EXPECT_FALSE(loginToken.empty());
    // The change reply's token is the one in use now, and the server knows it.
    EXPECT_NE(TCPconnection::Token, loginToken);
    server().withWorld([&](qvtools::WorldDatabase& db) {
        EXPECT_TRUE(qvtools::WorldAccounts::ForToken(db, TCPconnection::Token));
    });
    EXPECT_FALSE(tool()->httpConnection->IsDevelopment);
    EXPECT_EQ(world().Service<engine::PopupFacility>().topPopup(), nullptr);
    ExpectNoSecretLogged();
    EXPECT_EQ(log().Dump().find(loginToken), std::string::npos);
}

// With a role current (as a developer may have one), the screen arms, and the spin after the role
// entry carries the entered role's token, not the log-in's, and the server takes it.
TEST_F(IndependenceToolTest, TheSpinAfterTheRoleEntryCarriesTheRolesToken) {
    Quorvale::Infoinspector::SetCurrentPlayer(std::make_shared<Quorvale::DataBasePlayer>());
    // The session the role came with, which the screen's first fetches carry.
    TCPconnection::Token = setupToken_;
    StartWithRole(Settings(1, 1), false);
    // The server's own answers; its spin the role can pay for.
    server().withWorld(
        [](qvtools::WorldDatabase& db) { EXPECT_TRUE(db.prepare("UPDATE roles SET coin = 5000").run()); });
    ASSERT_TRUE(stepUntil([&] { return log().Contains("StargGame Complete") && Idle(); }, 600));
    auto screens = world().FindAllComponents<EntertainmentSlotController>(true);
    ASSERT_EQ(screens.size(), 1u);
    ASSERT_TRUE(screens[0]->IsIdle()) << testing::PrintToString(Paths()) << log().Dump();
    std::string loginToken;
    for (auto& r : server().requests())
        if (r.path.rfind("/change/home/", 0) == 0) loginToken = r.header("Authorization");
    ASSERT_FALSE(loginToken.empty());

    screens[0]->StartSlot();
    ASSERT_TRUE(stepUntil([&] { return Paths().back() == "POST /home/game/slot" && Idle(); }, 300));
    EXPECT_EQ(server().requests().back().header("Authorization"), TCPconnection::Token);
    EXPECT_NE(TCPconnection::Token, loginToken);
    int64_t coin = -1;
    server().withWorld([&](qvtools::WorldDatabase& db) {
        auto q = db.prepare("SELECT coin FROM roles");
        if (q.step() == qvtools::WorldDatabase::Statement::Step::Row) coin = q.integer(0);
    });
    EXPECT_NE(coin, 5000) << "the server charged nothing";
    EXPECT_EQ(screens[0]->_SilverText->text, std::to_string(coin));
}

TEST_F(IndependenceToolTest, FailedRoleEntryShowsTheErrorPopup) {
    struct Case {
        const char* name;
        bool scripted;  // a 200 without a token in place of the server's own refusal
    };
    for (Case c : {Case{"a role of another account", false}, Case{"a reply without a token", true}}) {
        SCOPED_TRACE(c.name);
        IndependenceToolSettings s = Settings(1, 1);
        if (c.scripted) {
            server().setReply("GET", "/change/home/*", qvtools::ScriptedReply{200, R"({"Result":true})", {}});
        }
        s.testRoleID = 987654;  // not the account's
        Start(s, server().baseUrl());
        ASSERT_TRUE(
            stepUntil([&] { return world().Service<engine::PopupFacility>().topPopup() != nullptr; }, 600));
        EXPECT_EQ(world().Service<engine::PopupFacility>().topPopup()->templateName(), "PopupError");
        EXPECT_FALSE(log().Contains("StargGame Complete"));
        if (c.scripted) break;  // one world per start
    }
}

TEST_F(IndependenceToolTest, HttpLoginAddressIsRefusedAndNothingIsSent) {
    IndependenceToolSettings s = Settings(0, 0);
    std::string plain = server().baseUrl();
    plain.replace(0, 5, "http");
    GameScenes::RegisterAll(world(), false);
    SlotMachineHarnessScene::InstallStart(world());
    // The variant with a login-server list whose entry is a plain address.
    world().scenes().Register(SlotMachineHarnessScene::kSceneName, SlotMachineHarnessScene::kBuildIndex,
                              [s, plain](engine::World& w) {
                                  SlotMachineHarnessScene::Build(w, s, "");
                                  for (auto* t : w.FindAllComponents<IndependenceTool>(true))
                                      for (auto& entry : t->netConfig.listNetConfigData)
                                          entry.urlLogin = plain;
                              });
    world().scenes().LoadScene(0);
    ASSERT_TRUE(stepUntil([&] { return tool() != nullptr; }, 30));
    stepFrames(30);
    EXPECT_EQ(tool()->IPLogin, plain);
    EXPECT_TRUE(server().requests().empty());
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "IndependenceTool.OnLogin: the log-in address is not"));
    ExpectNoSecretLogged();
}

TEST_F(IndependenceToolTest, FailedLoginOnlyLogsTheMemo) {
    IndependenceToolSettings s = Settings(1, 0);
    s.testPassword = "wrong-password1";
    Start(s, server().baseUrl());
    ASSERT_TRUE(stepUntil([&] { return !server().requests().empty() && Idle(); }, 600));
    stepFrames(10);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /login/login"}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "IndependenceTool.OnLoginTest: "));
    EXPECT_EQ(world().Service<engine::PopupFacility>().topPopup(), nullptr);
    EXPECT_TRUE(DeveloperLog().empty());
    EXPECT_EQ(log().Dump().find("wrong-password1"), std::string::npos);
}

TEST_F(IndependenceToolTest, OnlyTheVariantCarriesTheHarness) {
    GameScenes::RegisterAll(world(), false);
    // No road of the game knows the variant's name.
    EXPECT_FALSE(world().scenes().Has(SlotMachineHarnessScene::kSceneName));
    SlotMachineHarnessScene::Register(world(), Settings(1, 0), "");
    world().scenes().LoadScene(SlotMachineScene::kSceneName);
    stepFrames(1);
    EXPECT_TRUE(world().FindAllComponents<IndependenceTool>(true).empty());
    EXPECT_EQ(world().FindAllComponents<SlotMachineManager>(true).size(), 1u);
}

}  // namespace
