#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ClientOptions.h"

namespace {

TEST(ClientOptionsTest, ServerCaAndScript) {
    auto o = ClientOptions::Parse({"--server", "https://127.0.0.1:8443//", "--ca", "/tmp/ca.pem", "--script",
                                   "s.txt", "--seconds", "4.5"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.serverUrl, "https://127.0.0.1:8443");
    EXPECT_EQ(o.caFile, "/tmp/ca.pem");
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_DOUBLE_EQ(o.seconds, 4.5);
    EXPECT_EQ(ClientOptions::Parse({"--slot-harness", "dev/harness.json"}).slotHarnessFile,
              "dev/harness.json");
}

TEST(ClientOptionsTest, RefusesWhatCannotBeUsed) {
    const std::vector<std::vector<std::string>> bad = {
        {"--server"},
        {"--server", "127.0.0.1:8443"},
        {"--server", "https://"},
        {"--server", "https://host name"},
        {"--seconds", "nan"},
        {"--seconds", "-1"},
        {"--script"},
        {"--slot-harness"},
        {"--fast"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_FALSE(ClientOptions::Parse(args).error.empty());
    }
}

// The login token would travel in clear over plain http: only loopback hosts may use it.
TEST(ClientOptionsTest, PlainHttpOnlyForLoopback) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", true},
        {"http://127.12.0.3", true},
        {"http://localhost:8080/", true},
        {"http://LOCALHOST", true},
        {"http://[::1]:8080", true},
        {"https://game.example.test", true},
        {"https://10.0.0.7:8443", true},
        {"http://game.example.test", false},
        {"http://10.0.0.7:8080", false},
        {"http://128.0.0.1", false},
        {"http://127.0.0.1.example.test", false},
        {"http://localhost.example.test", false},
        {"http://127.0.0.1@game.example.test", false},  // user information, then the real host
        {"http://127.1", false},
        {"http://[::2]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto o = ClientOptions::Parse({"--server", c.url});
        EXPECT_EQ(o.error.empty(), c.accepted) << o.error;
        if (!c.accepted) {
            EXPECT_NE(o.error.find("plain http"), std::string::npos) << o.error;
        }
    }
}

TEST(ClientOptionsTest, CaFileThatCannotServeIsNamed) {
    const auto dir = std::filesystem::temp_directory_path() / ("qv-ca-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string pem = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
    EXPECT_EQ(ClientOptions::CheckCaFile(write("good.pem", pem)), "");

    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {(dir / "missing.pem").string(), "does not exist"},
        {dir.string(), "not a regular file"},
        {write("empty.pem", ""), "no PEM certificate"},
        {write("key.pem", "-----BEGIN PRIVATE KEY-----\nMIIB\n-----END PRIVATE KEY-----\n"),
         "no PEM certificate"},
        {write("huge.pem", pem + std::string(ClientOptions::kMaxCaFileBytes, '\n')), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string problem = ClientOptions::CheckCaFile(c.path);
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.path), std::string::npos) << problem;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
