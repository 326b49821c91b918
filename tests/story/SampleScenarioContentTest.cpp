// The sample scenarios against the level table: every level with a story has its label in the
// scene's lists and in the chapter file they name, with its hand-backs; a level with story on both
// sides of its battle pauses after its first.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/FileRead.h"
#include "engine/scenario/ChapterParser.h"

namespace {

nlohmann::json ReadJson(const std::string& relative) {
    std::string text;
    EXPECT_TRUE(engine::FileRead::Whole(engine::Application::ContentFile(relative), text)) << relative;
    return nlohmann::json::parse(text, nullptr, false);
}

TEST(SampleScenarioContent, EveryStoryLevelHasItsLabelAndHandBacks) {
    const auto levels = ReadJson("tables/levels.json");
    const auto lists = ReadJson("combat/StoryChapters.json");
    ASSERT_TRUE(levels.is_array() && lists.is_object());
    const auto urls = lists["chapterUrlList"].get<std::vector<std::string>>();
    const auto labels = lists["startLabel"].get<std::vector<std::string>>();
    ASSERT_EQ(urls.size(), labels.size());
    int storyLevels = 0;
    for (size_t row = 0; row < levels.size(); ++row) {
        const int chapter = row == 0 ? 100 : static_cast<int>(row) - 1;  // the level table's rows
        const auto& rowLevels = levels[row]["combatLevelDatas"];
        for (size_t i = 0; i < rowLevels.size(); ++i) {
            const int type = rowLevels[i].value("storyType", 0);
            if (type < 1 || type > 4) continue;  // no story
            ++storyLevels;
            const std::string label = std::to_string(chapter) + "_" + std::to_string(i + 1);
            SCOPED_TRACE(label);
            auto at = std::find(labels.begin(), labels.end(), label);
            ASSERT_NE(at, labels.end());
            std::string text;
            ASSERT_TRUE(engine::FileRead::Whole(
                engine::Application::ContentFile("scenario/Android/" + urls[at - labels.begin()]), text));
            auto parsed = engine::ChapterParser::Parse(text);
            ASSERT_TRUE(parsed.chapter) << parsed.error;
            const auto& c = *parsed.chapter;
            ASSERT_TRUE(c.HasLabel(label));
            for (const auto& file : c.files) {
                EXPECT_TRUE(engine::ChapterParser::IsSafeFileName(file.name));
                EXPECT_TRUE(
                    engine::FileRead::Whole(engine::Application::ContentFile("scenario/" + file.name), text))
                    << file.name;
            }
            // The statements of this label, up to its end.
            std::string shape;
            for (size_t pc = c.FindLabel(label); pc < c.commands.size(); ++pc) {
                const auto& command = c.commands[pc];
                if (command.kind == engine::ScenarioCommand::Kind::End) break;
                if (command.kind == engine::ScenarioCommand::Kind::Pause) shape += "P";
                if (command.kind == engine::ScenarioCommand::Kind::Call &&
                    command.cell(1) == "BattleStoryAction")
                    shape += "H";
            }
            EXPECT_EQ(shape, type == 4 ? "HPH" : "H");
        }
    }
    EXPECT_GT(storyLevels, 0);
}

}  // namespace
