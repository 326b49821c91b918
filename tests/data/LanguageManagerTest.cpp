/*
 * Checks how a text asset of key:text lines becomes a look-up table and how LanguageManager
 * chooses which asset to load. The parser tests call static functions, while the fixture tests
 * attach the component to a world object and steer it with two inputs, the saved userLang.json and
 * the device's system language. loadLanguage goes by the saved choice, turns to the system
 * language when there is no usable one, and takes its text from a caller's function or from the
 * built-in assets. GetText then answers from that table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "data/lang/LanguageManager.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "support/EngineTest.h"

namespace {

// Has to match the folder LanguageManager reads, or the choices planted here would go unseen.
const char* kFolder = "Scripts/00.Core/JsonData";
using Table = LanguageManager::Table;

// The key runs to the first colon and the text to the second colon or the end of the line, so
// "A:one:two:three" gives "one". Lines end at LF alone: the CR of a CRLF file stays in the text
// unless a second colon cuts it off.
TEST(LanguageTextFormat, ParseRules) {
    struct Case {
        const char* name;
        std::string asset;
        Table expected;
        // One for each line that is skipped for want of a colon or that replaces an earlier key.
        int warnings;
    };
    const Case cases[] = {
        {"plain lines", "A:Alpha\nB:Beta", {{"A", "Alpha"}, {"B", "Beta"}}, 0},
        {"empty lines skipped", "\n\nA:Alpha\n\n", {{"A", "Alpha"}}, 0},
        {"nothing trimmed", " A : Alpha ", {{" A ", " Alpha "}}, 0},
        {"second colon ends the text", "A:one:two:three", {{"A", "one"}}, 0},
        {"CR stays in the text", "A:Alpha\r\nB:Beta\r\n", {{"A", "Alpha\r"}, {"B", "Beta\r"}}, 0},
        {"CR dropped after a second colon", "A:Alpha:\r\n", {{"A", "Alpha"}}, 0},
        {"colon at the end gives an empty text", "A:\nB:Beta", {{"A", ""}, {"B", "Beta"}}, 0},
        {"empty key", ":Alpha", {{"", "Alpha"}}, 0},
        {"full-width colon is text", "A:Last login\xef\xbc\x9a", {{"A", "Last login\xef\xbc\x9a"}}, 0},
        {"line without a colon is skipped",
         "A:Alpha\nno colon here\nB:Beta",
         {{"A", "Alpha"}, {"B", "Beta"}},
         1},
        {"lone CR line has no colon", "A:Alpha\r\n\r\nB:Beta", {{"A", "Alpha\r"}, {"B", "Beta"}}, 1},
        {"repeated key: later line wins", "A:first\nB:Beta\nA:second", {{"A", "second"}, {"B", "Beta"}}, 1},
        {"empty asset", "", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::LogCapture log;
        Table table;
        LanguageManager::ParseTextAsset(c.asset, table, "Test");
        EXPECT_EQ(table, c.expected);
        int warnings = 0;
        // The comparison adds 1 for a warning and 0 for any other level.
        for (const auto& line : log.lines()) warnings += line.level == engine::LogLevel::Warning;
        EXPECT_EQ(warnings, c.warnings) << log.Dump();
    }
}

TEST(LanguageTextFormat, BuiltInAssetsParseCleanlyWithTheSameKeys) {
    std::set<std::string> englishKeys;
    for (const char* name : {"English", "ChineseSimplified", "ChineseTraditional"}) {
        SCOPED_TRACE(name);
        auto asset = LanguageManager::BuiltInTextAsset(name);
        ASSERT_TRUE(asset);
        // The parser would keep a CR as part of every text, so the built-in assets must use plain
        // LF.
        EXPECT_EQ(asset->find('\r'), std::string::npos);
        qvtest::LogCapture log;
        Table table;
        LanguageManager::ParseTextAsset(*asset, table, name);
        // A silent parse means no line without a colon and no repeated key.
        EXPECT_TRUE(log.lines().empty()) << log.Dump();
        std::set<std::string> keys;
        for (const auto& [key, text] : table) keys.insert(key);
        // The first asset in the list sets the reference, and the others must have the same keys,
        // no fewer and no more.
        if (englishKeys.empty()) englishKeys = keys;
        EXPECT_EQ(keys, englishKeys);
        // "Cacnel" is the spelling the assets really use; correcting it in one place only would
        // make the look-up give an empty text.
        EXPECT_TRUE(keys.count("Cacnel"));
        EXPECT_TRUE(keys.count("UserLang"));
    }
}

class LanguageManagerTest : public qvtest::EngineTest {
protected:
    LanguageManagerTest() {
        LoadEmptyScene();
        manager = world().CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    }
    std::string userLangPath() const { return dataDir() + "/persistent/" + kFolder + "/userLang.json"; }
    // Writes through the same preference class that loadLanguage reads with, so the file has the
    // form it expects.
    void SaveChoice(const std::string& code) {
        UserLangData data;
        data.userLang = code;
        QZV_Script::QZVJsonManager<UserLangData>(kFolder, "userLang", data).Save();
    }
    // None stays distinct from a stored "0", which is also the default of UserLangData.
    std::optional<std::string> SavedChoice() {
        auto data = QZV_Script::QZVJsonManager<UserLangData>(kFolder, "userLang", UserLangData{}).Load();
        if (!data) return std::nullopt;
        return data->userLang;
    }

    LanguageManager* manager = nullptr;
};

// The component's object has to sit in the persistent scene, since loading another scene would
// otherwise take the instance with it.
TEST_F(LanguageManagerTest, IsTheInstanceAndSurvivesSceneLoads) {
    EXPECT_EQ(LanguageManager::Instance(), manager);
    EXPECT_EQ(manager->object()->scene(), engine::Object::kPersistentScene);
    LoadEmptyScene("Other", 1);
    EXPECT_EQ(LanguageManager::Instance(), manager);
}

TEST_F(LanguageManagerTest, FirstRunFollowsTheSystemLanguageAndRemembersIt) {
    struct Case {
        const char* system;
        const char* language;
        const char* code;
        const char* cancel;
    };
    // Japanese has no table of its own and gets English, stored as code "0".
    const Case cases[] = {
        {"Japanese", "English", "0", "Cancel"},
        {"English", "English", "0", "Cancel"},
        {"ChineseSimplified", "ChineseSimplified", "1", "取消"},
        {"ChineseTraditional", "ChineseTraditional", "2", "取消"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        // Without the saved file each round is a first run again.
        std::filesystem::remove(userLangPath());
        engine::Application::Current().systemLanguage = c.system;
        manager->loadLanguage();
        EXPECT_EQ(manager->language(), c.language);
        EXPECT_EQ(SavedChoice(), c.code);
        EXPECT_EQ(manager->userLangData().value().userLang, c.code);
        // From the second round on, this also shows that the code loaded in the round before is
        // cleared.
        EXPECT_EQ(manager->GetUserLang(), "");  // until the next load
        EXPECT_EQ(manager->GetText("Cacnel"), c.cancel);

        // This time the file written by the first load decides, and it must lead to the same
        // language.
        manager->loadLanguage();
        EXPECT_EQ(manager->GetUserLang(), c.code);
        EXPECT_EQ(manager->language(), c.language);
    }
}

TEST_F(LanguageManagerTest, SavedChoicePicksTheTableAndUnknownCodesFallBackToEnglish) {
    struct Case {
        const char* code;
        const char* language;
        const char* tip;
    };
    const Case cases[] = {{"0", "English", "Tip"},
                          {"1", "ChineseSimplified", "提示"},
                          {"2", "ChineseTraditional", "提示"},
                          {"7", "English", "Tip"}};
    // Differs from English on purpose: the unknown code "7" must give English and not the language
    // of the device.
    engine::Application::Current().systemLanguage = "ChineseTraditional";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        SaveChoice(c.code);
        manager->loadLanguage();
        EXPECT_EQ(manager->language(), c.language);
        EXPECT_EQ(manager->GetUserLang(), c.code);
        EXPECT_EQ(manager->GetText("TipTitle"), c.tip);
        EXPECT_EQ(SavedChoice(), c.code);  // a saved choice is never rewritten
    }
}

TEST_F(LanguageManagerTest, GetTextLoadsOnFirstUseAndGivesEmptyForMissingOrEmptyTexts) {
    SaveChoice("0");
    // Nothing is loaded until the first GetText, so the choice has to be saved before it.
    EXPECT_FALSE(manager->table());
    struct Case {
        const char* key;
        const char* text;
    };
    // "UpdateMessage" is empty in English so the screen keeps its two-line default.
    const Case cases[] = {{"Cacnel", "Cancel"},  {"Confirm", "Confirm"}, {"NoSuchKey", ""},
                          {"UpdateMessage", ""}, {"Cancel", ""},         {"UserLang", "en-US"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(manager->GetText(c.key), c.text);
    }
    EXPECT_TRUE(manager->table());
}

TEST_F(LanguageManagerTest, LoadsFromABundleAndKeepsAnEmptyTableWhenTheAssetIsMissing) {
    SaveChoice("1");
    std::string asked;
    manager->loadLanguage([&](const std::string& name) -> std::optional<std::string> {
        // The function is asked for the table name that belongs to code "1", not for the code
        // itself.
        asked = name;
        return std::string("Cacnel:bundle cancel\n");
    });
    EXPECT_EQ(asked, "ChineseSimplified");
    EXPECT_EQ(manager->GetText("Cacnel"), "bundle cancel");
    EXPECT_EQ(manager->GetText("Confirm"), "");  // the built-in table is not mixed in

    int lookups = 0;
    manager->loadLanguage([&](const std::string&) -> std::optional<std::string> {
        ++lookups;
        return std::nullopt;
    });
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "沒有這個語言的翻譯文件"));
    EXPECT_EQ(manager->GetText("Cacnel"), "");
    EXPECT_TRUE(manager->table());
    EXPECT_EQ(lookups, 1);  // an empty table is a loaded table: no reload per look-up
}

TEST_F(LanguageManagerTest, OversizedBundleAssetIsRefused) {
    SaveChoice("0");
    // Nine bytes over the limit. The asset is refused as a whole, so even its well-formed first
    // line can't be looked up.
    std::string hostile = "Cacnel:x\n" + std::string(LanguageManager::kMaxTextAssetBytes, 'A');
    manager->loadLanguage([&](const std::string&) -> std::optional<std::string> { return hostile; });
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "未載入"));
    EXPECT_EQ(manager->GetText("Cacnel"), "");
}

TEST_F(LanguageManagerTest, CorruptChoiceFileActsAsFirstRun) {
    std::filesystem::create_directories(std::filesystem::path(userLangPath()).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // load.
    std::ofstream(userLangPath()) << "garbage";
    engine::Application::Current().systemLanguage = "ChineseSimplified";
    manager->loadLanguage();
    EXPECT_TRUE(log().Contains("QZVJsonManager.Load Failed!"));
    EXPECT_EQ(manager->language(), "ChineseSimplified");
    // Garbage that could be read is replaced by the device's choice, in contrast to the file in
    // the next test.
    EXPECT_EQ(SavedChoice(), "1");
}

// The player's choice stays on disk when its file cannot be read; this run follows the device.
TEST_F(LanguageManagerTest, ChoiceFileThatCannotBeReadIsNotOverwritten) {
    std::filesystem::create_directories(std::filesystem::path(userLangPath()).parent_path());
    // Well-formed JSON whose padding takes the line past the limit. It holds "2" while the device
    // stands for "1", so both following it and overwriting it would show.
    std::string longLine =
        "{\"userLang\":\"2\",\"pad\":\"" + std::string(QZV_Script::QZVJsonFile::kMaxLineBytes, 'x') + "\"}\n";
    std::ofstream(userLangPath(), std::ios::binary) << longLine;
    engine::Application::Current().systemLanguage = "ChineseSimplified";
    manager->loadLanguage();
    EXPECT_EQ(manager->language(), "ChineseSimplified");
    std::ifstream in(userLangPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), longLine);
}

TEST_F(LanguageManagerTest, BuiltInTextOverTheLimitIsNotLoaded) {
    std::string folder = dataDir() + "/content/";
    std::filesystem::create_directories(folder + LanguageManager::kBuiltInFolder);
    std::ofstream(folder + LanguageManager::kBuiltInFolder + "English.txt", std::ios::binary)
        << "Cacnel:x\n"
        << std::string(LanguageManager::kMaxTextAssetBytes, 'A');
    // A source that never ends: a reader without a bound would not return from it.
    std::filesystem::create_symlink("/dev/zero",
                                    folder + LanguageManager::kBuiltInFolder + "ChineseSimplified.txt");
    engine::Application::Current().contentPath = folder;
    EXPECT_FALSE(LanguageManager::BuiltInTextAsset("English"));
    EXPECT_FALSE(LanguageManager::BuiltInTextAsset("ChineseSimplified"));
    EXPECT_FALSE(LanguageManager::BuiltInTextAsset("Japanese"));
    SaveChoice("0");
    // The load still completes when the asset is refused, and leaves GetText with empty texts.
    manager->loadLanguage();
    EXPECT_EQ(manager->GetText("Cacnel"), "");
}

}  // namespace
