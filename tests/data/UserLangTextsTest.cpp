/*
 * Checks how UserLangTexts reads the saved language choice from a JSON file and replaces a set of
 * strings with texts from the language table. Localize does both steps and returns whether the
 * choice was read; Replace does the second step alone and returns false without a table. The tests
 * write or remove the choice file themselves, so file and table can be present or absent
 * independently.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/prefs/QZVJsonFile.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "support/EngineTest.h"

namespace {

const char* kFolder = "Scripts/00.Core/JsonData";

class UserLangTextsTest : public qvtest::EngineTest {
protected:
    UserLangTextsTest() { LoadEmptyScene(); }

    std::string ChoicePath() const { return QZV_Script::QZVJsonFile::FolderPath(kFolder) + "userLang.json"; }
    void WriteChoiceFile(const std::string& line) {
        std::filesystem::remove(ChoicePath());
        std::ofstream(ChoicePath()) << line << "\n";
    }
    // A language table with one text, one empty text and no third key.
    void MakeTable() {
        WriteChoiceFile(R"({"userLang":"1"})");
        auto* lang = world().CreateObject("LanguageManager")->AddComponent<LanguageManager>();
        lang->loadLanguage([](const std::string&) -> std::optional<std::string> {
            return std::string("Shown:local shown\nBlank:\n");
        });
    }

    // Localize fills these two: the file object is there even after a failed read, while the data
    // stays empty then.
    std::optional<QZV_Script::QZVJsonManager<UserLangData>> file;
    std::optional<UserLangData> data;
    std::string userLang = "before";
    std::string shown = "Shown", blank = "Blank", absent = "Absent";
};

TEST_F(UserLangTextsTest, LocalizeFollowsTheChoiceFile) {
    struct Case {
        const char* name;
        std::optional<std::string> line;  // none: no file
        bool read;
        const char* userLang;
        const char* shown;
    };
    // A failed read leaves userLang at "before". An empty choice counts as read and sets userLang
    // to "", yet replaces no text; a choice of "1" does both.
    const Case cases[] = {
        {"missing file", std::nullopt, false, "before", "Shown"},
        {"not a record", "not json", false, "before", "Shown"},
        {"empty choice", R"({"userLang":""})", true, "", "Shown"},
        {"a choice", R"({"userLang":"1"})", true, "1", "local shown"},
    };
    MakeTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.line) {
            WriteChoiceFile(*c.line);
        } else {
            std::filesystem::remove(ChoicePath());
        }
        // Everything Localize can write is put back, so no case passes on the result of the one
        // before.
        file.reset();
        data.reset();
        userLang = "before";
        shown = "Shown";
        blank = "Blank";
        absent = "Absent";

        bool read = UserLangTexts::Localize({file, data, userLang}, kFolder,
                                            {{shown, "Shown"}, {blank, "Blank"}, {absent, "Absent"}});
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(data.has_value(), c.read);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->FileName, "userLang.json");
        EXPECT_EQ(userLang, c.userLang);
        EXPECT_EQ(shown, c.shown);
        // An empty or missing table text keeps the default.
        EXPECT_EQ(blank, "Blank");
        EXPECT_EQ(absent, "Absent");
        // Reading never writes the file.
        EXPECT_EQ(std::filesystem::exists(ChoicePath()), c.line.has_value());
    }
}

TEST_F(UserLangTextsTest, WithoutATableNothingIsReplaced) {
    WriteChoiceFile(R"({"userLang":"2"})");
    EXPECT_FALSE(UserLangTexts::Replace({{shown, "Shown"}}));
    // The result is true although nothing is replaced: it reports the reading of the choice, and
    // "2" does arrive in userLang.
    EXPECT_TRUE(UserLangTexts::Localize({file, data, userLang}, kFolder, {{shown, "Shown"}}));
    EXPECT_EQ(userLang, "2");
    EXPECT_EQ(shown, "Shown");

    MakeTable();
    // Replace is true once a table exists, even though the blank text leaves its string unchanged.
    EXPECT_TRUE(UserLangTexts::Replace({{shown, "Shown"}, {blank, "Blank"}}));
    EXPECT_EQ(shown, "local shown");
    EXPECT_EQ(blank, "Blank");
}

}  // namespace
