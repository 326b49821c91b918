#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientOptions.h"

namespace {

TEST(ClientOptionsTest, ServerCaAndScript) {
    auto o = ClientOptions::Parse({"--server", "https://127.0.0.1:8443//", "--ca", "/tmp/ca.pem", "--script", "s.txt",
                                   "--seconds", "4.5"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.serverUrl, "https://127.0.0.1:8443");
    EXPECT_EQ(o.caFile, "/tmp/ca.pem");
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_DOUBLE_EQ(o.seconds, 4.5);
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
        {"--fast"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_FALSE(ClientOptions::Parse(args).error.empty());
    }
}

}  // namespace
