/*
 * Checks that chapter text becomes parameters, files and commands, that broken or oversized text
 * is refused with a reason, and that the parameter table keeps its types. Parser tests feed whole
 * chapters as strings and look at either the chapter or the error. The parameter test uses its
 * table directly, without going through the parser.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scenario/ChapterParser.h"
#include "engine/scenario/ScenarioParameters.h"

using engine::ChapterParser;
using engine::ScenarioCommand;

TEST(ChapterParser, ReadsEveryStatement) {
    // Mixes both line endings, stray spaces, a repeated file and an escaped "@" so that one
    // chapter covers the lenient side of the format.
    auto r = ChapterParser::Parse(
        "# a chapter\r\n"
        "@param flag1 bool TRUE\n"
        "@param playerName text  Guest of honour \n"
        "@param n int -12\n"
        "@file asset img/a.png\n"
        "@file movie clip.mp4\n"
        "@file asset img/a.png\n"
        "\n"
        "*1_1\n"
        "  Hello {playerName}.\r\n"
        "\\@not a command\n"
        "@call StoryControlManager SetStoryBackgroundTapReceiverEnable  true extra\n"
        "@pause\n"
        "*1_2\n"
        "@end\n");
    ASSERT_TRUE(r.chapter) << r.error;
    const auto& c = *r.chapter;
    ASSERT_EQ(c.params.size(), 3u);
    // "TRUE" is accepted as true, so letter case does not matter for this value.
    EXPECT_EQ(std::get<bool>(c.params[0].initial), true);
    // Spaces around the value are dropped, those between its words stay.
    EXPECT_EQ(std::get<std::string>(c.params[1].initial), "Guest of honour");
    EXPECT_EQ(std::get<int32_t>(c.params[2].initial), -12);
    ASSERT_EQ(c.files.size(), 2u);  // the repeated file once
    EXPECT_EQ(c.files[0].kind, engine::ScenarioFile::Kind::Asset);
    EXPECT_EQ(c.files[1].kind, engine::ScenarioFile::Kind::Other);
    EXPECT_EQ(c.files[1].kindText, "movie");
    ASSERT_EQ(c.commands.size(), 5u);
    EXPECT_EQ(c.commands[0].text, "Hello {playerName}.");
    // The leading backslash makes the line plain text and is itself removed.
    EXPECT_EQ(c.commands[1].text, "@not a command");
    EXPECT_EQ(c.commands[2].kind, ScenarioCommand::Kind::Call);
    // Cell 0 is the object and cell 1 the method, so arguments begin at cell 2. The double space
    // before "true" does not make an empty cell, and asking past the last cell gives empty text.
    EXPECT_EQ(c.commands[2].cell(0), "StoryControlManager");
    EXPECT_EQ(c.commands[2].cell(2), "true");
    EXPECT_EQ(c.commands[2].cell(3), "extra");
    EXPECT_EQ(c.commands[2].cell(4), "");
    // Counted from 1 in the source text, with comment and blank lines included, so errors can
    // point at the right line.
    EXPECT_EQ(c.commands[2].line, 12);
    EXPECT_EQ(c.commands[3].kind, ScenarioCommand::Kind::Pause);
    // A label takes no place in the command list; it holds the index of the command after it.
    // Three more commands follow "Hello", so "1_2" points at index 4, the @end.
    EXPECT_EQ(c.FindLabel("1_1"), 0u);
    EXPECT_EQ(c.FindLabel("1_2"), 4u);
    EXPECT_FALSE(c.HasLabel("1_3"));
}

TEST(ChapterParser, RefusesWhatBreaksTheFormatOrItsLimits) {
    const std::string longLine(ChapterParser::kMaxLineBytes + 1, 'x');
    std::string manyCells = "@call A B";
    // "A" and "B" already count as cells, so adding kMaxCells more goes over the limit.
    for (size_t i = 0; i < ChapterParser::kMaxCells; ++i) manyCells += " v";
    std::string manyLabels;
    // The <= makes one label more than allowed, and the number in each name keeps them distinct,
    // so the refusal cannot come from a label used twice.
    for (size_t i = 0; i <= ChapterParser::kMaxLabels; ++i) manyLabels += "*L" + std::to_string(i) + "\n";
    std::string manyParams;
    for (size_t i = 0; i <= ChapterParser::kMaxParams; ++i)
        manyParams += "@param p" + std::to_string(i) + " int 1\n";
    const struct {
        // The second field is a piece of the error text that must appear, which ties each refusal
        // to its own cause. The value 99999999999 is a proper number but does not fit in 32 bits.
        std::string text;
        const char* why;
    } cases[] = {
        {std::string(ChapterParser::kMaxChapterBytes + 1, '#'), "over"},
        {"ok\n" + longLine, "line 2: line over"},
        {std::string("a\0b", 3), "NUL"},
        {"*A\n*A\n", "line 2: label A twice"},
        {"*\n", "bad label"},
        {"@param x float 1\n", "unknown parameter type"},
        {"@param x int 99999999999\n", "out of range"},
        {"@param x int 12abc\n", "not a number"},
        {"@param x bool yes\n", "true or false"},
        {"@param x int 1\n@param x int 2\n", "twice"},
        {"@file asset\n", "@file KIND NAME"},
        {"@file asset " + std::string(ChapterParser::kMaxFileNameBytes + 1, 'a') + "\n", "too long"},
        {"@jump 1_1\n", "unknown statement"},
        {"@pause now\n", "takes nothing"},
        {"@call OnlyObject\n", "@call OBJECT METHOD"},
        {manyCells, "cells"},
        {manyLabels, "labels"},
        {manyParams, "parameters"},
    };
    for (const auto& c : cases) {
        auto r = ChapterParser::Parse(c.text);
        EXPECT_FALSE(r.chapter) << c.why;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    }
}

TEST(ChapterParser, FileNamesThatMayBecomePaths) {
    // Only a segment that is exactly "." or ".." is refused, so "..a/b.." passes. A colon is
    // refused anywhere, which covers both drive letters and web addresses.
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"a.png", true}, {"img/ch1/a.png", true}, {"..a/b..", true}, {"", false},
        {"../x", false}, {"/etc/x", false},       {"a/../b", false}, {"a/./b", false},
        {"a//b", false}, {"a/", false},           {"a\\b", false},   {"http://h/x", false},
        {"C:x", false},  {"a\tb", false},         {".", false},      {"..", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ChapterParser::IsSafeFileName(c.name), c.safe) << c.name;
    EXPECT_FALSE(ChapterParser::IsSafeFileName(std::string(ChapterParser::kMaxFileNameBytes + 1, 'a')));
}

TEST(ScenarioParameters, SetNeverCreatesAndKeepsTypes) {
    engine::ScenarioParameters p;
    EXPECT_FALSE(p.isInitialized());
    // Before Define there is nothing to set, and setting does not add a name.
    EXPECT_FALSE(p.TrySet("flag1", true));
    p.Define({{"flag1", false}, {"name", std::string("A")}, {"n", 0}});
    ASSERT_TRUE(p.isInitialized());
    EXPECT_TRUE(p.TrySet("flag1", true));
    EXPECT_FALSE(p.TrySet("missing", std::string("x")));
    EXPECT_FALSE(p.Get("missing"));
    EXPECT_EQ(p.GetText("missing"), "");
    // A value of another type is refused even if its text looks like a number, and the old 0
    // stays.
    EXPECT_FALSE(p.TrySet("n", std::string("3")));
    EXPECT_EQ(p.GetText("n"), "0");
    // A second chapter's table adds what is new and keeps what is held.
    p.Define({{"flag1", false}, {"more", 7}});
    // The second table says false, but the value set earlier wins.
    EXPECT_EQ(p.GetText("flag1"), "true");
    EXPECT_EQ(p.GetText("more"), "7");
    p.TrySet("name", std::string("Mira"));
    // A name not in the table stays in the text with its braces, and so does a brace that is never
    // closed.
    EXPECT_EQ(p.Expand("{name} has {n} and {unknown} {"), "Mira has 0 and {unknown} {");
}
