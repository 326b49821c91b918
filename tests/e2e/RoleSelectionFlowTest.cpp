// Role selection against the local game server's own answers (its world in memory), on the
// virtual clock: a guest signs in, then lists, creates, deletes and enters with a role, or backs out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"
#include "entry/SelectPlayerManager.h"
#include "gameserver/LobbyHandlers.h"
#include "lobby/WatchUIManager.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/widgets/QZVPageControl.h"
#include "support/RoleSelectionTest.h"

namespace {

using Json = nlohmann::json;
using Http = Quorvale::HttpConnection::HttpConnection;
using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

// Each test starts signed in as a guest, with the login token both in loginToken and in
// TCPconnection::Token. The tests press the page's controls, then ask the server through Call or
// Roles whether its own state agrees with what the page shows. Because popups keeps earlier
// entries, a test clears it before an action whose popup it waits for.
class RoleSelectionFlowTest : public qvtest::RoleSelectionTest {
protected:
    // Boot comes first because Call uses the client's HTTP instance and steps the loop. The token
    // check is an EXPECT, as gtest's ASSERT macros cannot be used in a constructor.
    RoleSelectionFlowTest() {
        Boot();
        // The empty token makes Call leave out the Authorization header, since there is nothing to
        // authorize with before this login.
        loginToken = Call(HttpMethod::POST, "/login/guest", R"({"Device":"e2e-device"})", "")
                         .value("Token", std::string());
        EXPECT_FALSE(loginToken.empty());
        TCPconnection::Token = loginToken;
    }

    // A call of the client's own HTTP client; the reply's JSON, or {"status": "failed", "Err"}.
    Json Call(HttpMethod method, const std::string& api, const std::string& body, const std::string& token) {
        Http* http = Http::instance();
        Json out;
        bool done = false;
        Http::Header header;
        if (!token.empty()) header.push_back({"Authorization", token});
        auto success = [&](const std::string& reply) {
            // Parsing with exceptions off turns a malformed reply into a discarded value, so
            // nothing is thrown inside the client's callback.
            out = Json::parse(reply, nullptr, false);
            done = true;
        };
        auto failure = [&](const Message_JsonBundle& error) {
            out = Json{{"status", "failed"}, {"Err", error.Err}};
            done = true;
        };
        // An empty body selects the overload without one, as Roles does for its GET.
        if (body.empty()) {
            http->SendData(http->Url_Server, api, method, success, failure, header);
        } else {
            http->SendData(http->Url_Server, api, method, success, failure,
                           Http::Body(body.begin(), body.end()), header);
        }
        // Both callbacks write to this call's locals by reference, so the loop is stepped here
        // until one of them has set done.
        EXPECT_TRUE(stepUntil([&] { return done; }));
        return out;
    }
    // Asks the server itself, so a test can tell a change really made there from one merely drawn
    // on the page.
    Json Roles(const std::string& token) { return Call(HttpMethod::GET, "/login/roles", "", token); }
    // Creates a role through the create page of an account without one.
    void CreateThroughThePage(const std::string& name) {
        ClosePopup();  // the tip of an account without a role
        popups.clear();
        Press(std::string(kSelect) + "btn_create");
        // The suggested name appearing in the text field shows that the create page is ready for
        // typing.
        ASSERT_TRUE(stepUntil([&] { return Text(std::string(kCreate) + "txt_rolename") == "Ember(Brook)"; }));
        TypeName(name);
        Press(std::string(kCreate) + "btn_CreatePlayer");
        // A refusal and a success both raise a popup, so this wait serves either; the caller reads
        // popups[0] to see which one came.
        ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }));
    }

    std::string loginToken;
};

TEST_F(RoleSelectionFlowTest, CreateARefusedNameThenAGoodOneThenDeleteIt) {
    ASSERT_TRUE(Enter());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].texts[1], "Create Role");
    EXPECT_EQ(manager()->_qzvpageCon_Select->RectChild->object()->childCount(), 0);

    CreateThroughThePage("A name far too long for it");
    EXPECT_EQ(popups[0].texts[2], "E-003-02");
    // After the refusal the button must work again, and the server must hold no role.
    EXPECT_TRUE(Interactable(std::string(kCreate) + "btn_CreatePlayer"));
    EXPECT_TRUE(Roles(loginToken)["Roles"].empty());
    ClosePopup();

    popups.clear();
    // The create page is still open after the refusal, so the name is typed straight in. The
    // surrounding spaces must be gone both on the selection page and in the server's list.
    TypeName("  Mira ");
    Press(std::string(kCreate) + "btn_CreatePlayer");
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }));
    EXPECT_EQ(popups[0].texts[1], "Succeeded");
    EXPECT_EQ(Text(std::string(kSelect) + "txt_charName"), "Mira");
    // The expected coin is read from the starting role's file, so a different amount there needs
    // no change in this test.
    auto start = qvtools::LobbyHandlers::LoadStartingRole(qvtools::LobbyHandlers::StartingRoleFile());
    ASSERT_TRUE(start);
    EXPECT_EQ(Text(std::string(kSelect) + "txt_playerCoin"),
              WatchUIManager::FormatN0((*start)["Coin"].get<int>()))
        << "a new role has the starting role's coin";
    Json listed = Roles(loginToken)["Roles"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["Name"], "Mira");
    ClosePopup();

    popups.clear();
    Press(std::string(kSelect) + "btn_delete");
    // Deleting takes two presses: the first opens the confirmation, the second sends the deletion.
    Press(std::string(kDelete) + "btn_DeletePlayer");
    ASSERT_TRUE(stepUntil([&] { return !popups.empty(); }));
    EXPECT_EQ(popups[0].texts[1], "Deleted");
    // The page must be back to its state without a role: no child under RectChild, no name,
    // creating possible and selecting not.
    EXPECT_EQ(manager()->_qzvpageCon_Select->RectChild->object()->childCount(), 0);
    EXPECT_EQ(Text(std::string(kSelect) + "txt_charName"), "");
    EXPECT_TRUE(Roles(loginToken)["Roles"].empty());
    EXPECT_TRUE(Interactable(std::string(kSelect) + "btn_create"));
    EXPECT_FALSE(Interactable(std::string(kSelect) + "btn_Select"));
}

TEST_F(RoleSelectionFlowTest, AnExistingRoleIsListedAndEnteringCarriesTheNewToken) {
    // The role is made by a direct call before the page opens, so the page meets an account that
    // already has one and shows no tip.
    Json made = Call(HttpMethod::POST, "/login/create/role", R"({"RID":1,"Name":"Kai"})", loginToken);
    ASSERT_EQ(made["Roles"].size(), 1u);
    int id = made["Roles"][0]["RoleID"];
    ASSERT_TRUE(Enter());
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(Text(std::string(kSelect) + "txt_charName"), "Kai");
    EXPECT_FALSE(Interactable(std::string(kSelect) + "btn_create"));

    Press(std::string(kSelect) + "btn_Select");
    ASSERT_TRUE(StepUntilScene("03.SceneMainLobby"));
    // Exactly one request for this role's id: a second one would mean that entering was sent
    // twice.
    EXPECT_EQ(CountRequests("GET", "/change/home/" + std::to_string(id)), 1u);
    std::string roleToken = TCPconnection::Token;
    EXPECT_NE(roleToken, loginToken);

    // The next request carries the role's token, and only that token is good now.
    shell()->LogOut();
    // The headers can be read only once the server has recorded the request.
    ASSERT_TRUE(stepUntil([&] { return CountRequests("GET", "/logout") == 1u; }));
    for (const auto& r : server().requests()) {
        if (r.target == "/logout") {
            EXPECT_EQ(r.header("Authorization"), roleToken);
        }
    }
    EXPECT_EQ(Roles(loginToken)["Err"], "E-000-02");
    EXPECT_EQ(Roles(roleToken)["Err"], "E-000-02");  // logged out
}

TEST_F(RoleSelectionFlowTest, BackLogsOutWithTheLoginTokenThenLoadsLogin) {
    ASSERT_TRUE(Enter());
    ClosePopup();
    Press(std::string(kSelect) + "btn_backSelect");
    // No role was entered here, so the logout must still carry the login token; the scene change
    // is awaited after the request was seen.
    ASSERT_TRUE(stepUntil([&] { return CountRequests("GET", "/logout") == 1u; }));
    for (const auto& r : server().requests()) {
        if (r.target == "/logout") {
            EXPECT_EQ(r.header("Authorization"), loginToken);
        }
    }
    EXPECT_TRUE(StepUntilScene("01.SceneLogin"));
    // The token is tried once more to show that the logout took effect on the server and not just
    // in the client.
    EXPECT_EQ(Roles(loginToken)["Err"], "E-000-02");
}

}  // namespace
