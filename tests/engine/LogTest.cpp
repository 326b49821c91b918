/*
 * Follows one sink from its registration to its removal and checks the lines it collected in
 * between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"

TEST(Log, SinksReceiveLinesUntilRemoved) {
    std::vector<std::string> lines;
    int id = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        lines.push_back(std::string(engine::Log::LevelName(level)) + ":" + std::string(line));
    });
    // The markup must reach the sink unstripped, with the level passed beside the text.
    engine::Log::Info("<color=red>a</color>");
    engine::Log::Error("b");
    engine::Log::RemoveSink(id);
    engine::Log::Warning("not seen");
    EXPECT_EQ(lines, (std::vector<std::string>{"info:<color=red>a</color>", "error:b"}));
}
