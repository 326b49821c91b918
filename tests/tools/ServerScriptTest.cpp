/*
 * Checks how a JSON script becomes a state patch and a list of scripted routes, and how a server
 * takes one from a file. Parsing is tested first on text alone: one script that uses the optional
 * fields, then many that must be refused. The last test loads files into a server and asks it over
 * HTTPS, to see that a script applies as a whole or not at all.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CurlProbe.h"
#include "TempFolder.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/ServerScript.h"

using qvtools::LocalGameServer;
using qvtools::RouteFault;
using qvtools::ServerScript;

namespace {

TEST(ServerScript, ReadsStateAndRoutes) {
    auto script = ServerScript::Parse(R"({
        "state": {"version": {"latest": "2.0.0"}},
        "routes": [
            {"method": "get", "path": "/home/bag", "status": 500, "body": {"Code": "9"},
             "headers": {"X-A": "b"}},
            {"path": "/ping", "delayMs": 25, "fault": "hang"},
            {"method": "PUT", "path": "/home/team", "body": "<html>"}
        ]})");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->statePatch["version"]["latest"], "2.0.0");
    ASSERT_EQ(script->routes.size(), 3u);

    const auto& bag = script->routes[0];
    // The method is stored in upper case although the script says "get"; a route without a method
    // gets "*", as /ping shows below.
    EXPECT_EQ(bag.method, "GET");
    ASSERT_TRUE(bag.script.reply);
    EXPECT_EQ(bag.script.reply->status, 500);
    // A body given as a JSON object is sent as its compact text, while a body given as a string,
    // like "<html>" below, goes out unchanged.
    EXPECT_EQ(bag.script.reply->body, R"({"Code":"9"})");
    EXPECT_EQ(bag.script.reply->headers, (std::vector<std::pair<std::string, std::string>>{{"X-A", "b"}}));

    const auto& ping = script->routes[1];
    EXPECT_EQ(ping.method, "*");
    // A route with neither status nor body carries no reply of its own, only its delay and fault.
    EXPECT_FALSE(ping.script.reply);
    EXPECT_EQ(ping.script.delay, std::chrono::milliseconds(25));
    EXPECT_EQ(ping.script.fault, RouteFault::Hang);

    // With a body but no status, the status defaults to 200.
    EXPECT_EQ(script->routes[2].script.reply->status, 200);
    EXPECT_EQ(script->routes[2].script.reply->body, "<html>");
}

TEST(ServerScript, RefusesWhatItCannotRead) {
    // Each text is refused for a reason of its own: a wrong top-level type, an unknown key, a
    // wrong value type, a number just out of range (99 and 600, -1 and 60001), or a header or
    // method with characters not allowed there.
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"stat": {}})",
        R"({"state": 3})",
        R"({"routes": {}})",
        R"({"routes": [3]})",
        R"({"routes": [{"method": "GET"}]})",
        R"({"routes": [{"path": "ping"}]})",
        R"({"routes": [{"path": "/p", "status": 99}]})",
        R"({"routes": [{"path": "/p", "status": 600}]})",
        R"({"routes": [{"path": "/p", "status": "500"}]})",
        R"({"routes": [{"path": "/p", "delayMs": -1}]})",
        R"({"routes": [{"path": "/p", "delayMs": 60001}]})",
        R"({"routes": [{"path": "/p", "fault": "explode"}]})",
        R"({"routes": [{"path": "/p", "headers": {"X": 1}}]})",
        R"({"routes": [{"path": "/p", "headers": {"X": "a\r\nInjected: 1"}}]})",
        R"({"routes": [{"path": "/p", "headers": {"Bad Name": "v"}}]})",
        R"({"routes": [{"path": "/p", "method": "G T"}]})",
        R"({"routes": [{"path": "/p", "colour": "red"}]})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(ServerScript::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The brackets alone use up the depth limit, and the two objects around them take the nesting
    // two levels past it.
    std::string deep = R"({"state": {"a": )" + std::string(ServerScript::kMaxDepth, '[') +
                       std::string(ServerScript::kMaxDepth, ']') + "}}";
    EXPECT_FALSE(ServerScript::Parse(deep));
    std::string many = R"({"routes": [)";
    // The loop runs up to and including kMaxRoutes, which gives one route too many.
    for (size_t i = 0; i <= ServerScript::kMaxRoutes; ++i)
        many += std::string(i ? "," : "") + R"({"path": "/p"})";
    EXPECT_FALSE(ServerScript::Parse(many + "]}"));
    EXPECT_FALSE(ServerScript::Parse(std::string(ServerScript::kMaxTextBytes + 1, ' ')));
}

TEST(ServerScript, LoadedFileDrivesTheServerAndABadOneChangesNothing) {
    qvtest::TempFolder tmp;
    auto good = tmp.write("good.json", R"({
        "state": {"version": {"latest": "9.0.0", "minimum": "9.0.0"}},
        "routes": [{"method": "GET", "path": "/home/bag", "status": 500, "body": ""}]})");
    auto bad =
        tmp.write("bad.json", R"({"state": {"token": "x"}, "routes": [{"path": "/ping", "fault": "?"}]})");

    LocalGameServer server;
    std::string error;
    EXPECT_FALSE(server.loadScriptFile(tmp.path() / "missing.json", &error));
    // The state part of this file is well formed and only the fault name is unknown. The token and
    // route checks below would fail if the state were patched before the routes had been read.
    EXPECT_FALSE(server.loadScriptFile(bad, &error));
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_EQ(server.state()["token"], "");
    EXPECT_FALSE(server.route("GET", "/ping"));

    ASSERT_TRUE(server.loadScriptFile(good, &error)) << error;
    ASSERT_TRUE(server.start());
    qvtest::CurlProbe probe(server.caFile().string());
    EXPECT_EQ(probe.get(server.baseUrl() + "/home/bag").status, 500);
    // The client reports version 1.0.0, below the minimum of 9.0.0 from the script, so the reply
    // demands an update.
    auto ver = nlohmann::json::parse(probe.get(server.baseUrl() + "/login/ver", {"x-ver: 1.0.0"}).body);
    EXPECT_EQ(ver["IsForceUpdate"], true);
    EXPECT_EQ(server.state()["version"]["time"], "2025-01-01 00:00:00");  // merged, not replaced
}

}  // namespace
