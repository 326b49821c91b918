/*
 * Checks how a small preference record is stored as one JSON line and read back. QZVJsonManager is
 * given a folder, a file name without its extension and a record; Save writes that record, and
 * Load returns a new one or none. Tests plant raw bytes with WriteAll and look at the result with
 * ReadAll, so the text on disk is checked apart from the parser. A missing file may be created by
 * the next Save, but one that is there and cannot be read must survive it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "shell/audio/AudioController.h"
#include "support/EngineTest.h"

using QZV_Script::QZVJsonFile;
using QZV_Script::QZVJsonManager;
using VolumeData = AudioController::VolumeData;

namespace {

const char* kFolder = "Scripts/00.Core/JsonData";

// A file that can't be opened gives an empty string, not an error. Binary mode keeps line ends as
// they are.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the parent folder first, so a test can plant a file before anything was saved.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The stored files fix the exact bytes, including the line end that Save adds.
std::string Golden(const std::string& name) {
    return ReadAll(std::string(QV_TEST_DATA_DIR) + "/prefs/" + name);
}

// The field types the other preference records use (an int32 choice, two switches).
struct MixedData {
    // The 7 and the "t" differ from zero and empty, so a kept default can be told from a cleared
    // field.
    int32_t Count = 7;
    bool Flag = false;
    std::string Text = "t";
    // Pairs each JSON name with its member. The order here is the order in the written line.
    static constexpr auto Fields() {
        return std::make_tuple(std::pair{"Count", &MixedData::Count}, std::pair{"Flag", &MixedData::Flag},
                               std::pair{"Text", &MixedData::Text});
    }
};

class QZVJsonManagerTest : public qvtest::EngineTest {
protected:
    std::string folder() const { return dataDir() + "/persistent/" + kFolder + "/"; }
    std::string file(const std::string& name) const { return folder() + name + ".json"; }
};

TEST_F(QZVJsonManagerTest, UserLangRoundTripsAsTheGoldenLine) {
    UserLangData chosen;
    chosen.userLang = "1";
    ASSERT_TRUE(QZVJsonManager<UserLangData>(kFolder, "userLang", chosen).Save());
    EXPECT_EQ(ReadAll(file("userLang")), Golden("userLang.json"));

    QZVJsonManager<UserLangData> reader(kFolder, "userLang", UserLangData{});
    auto loaded = reader.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->userLang, "1");
    EXPECT_EQ(reader.InputData.userLang, "0");  // reading leaves the template alone
    EXPECT_EQ(reader.FileName, "userLang.json");
}

TEST_F(QZVJsonManagerTest, VolumeDataRoundTripsAsTheGoldenLine) {
    // Floats are written as their shortest form, whole numbers with ".0".
    WriteAll(file("VolumeData"), Golden("VolumeData.json"));
    auto loaded = QZVJsonManager<VolumeData>(kFolder, "VolumeData", VolumeData{}).Load();
    ASSERT_TRUE(loaded);
    // Exact comparison is meant: the shortest form of a float has to read back as the same float.
    EXPECT_EQ(loaded->MusicVolumeValue, 0.3f);
    EXPECT_EQ(loaded->SoundEffectVolumeValue, 0.8f);

    ASSERT_TRUE(QZVJsonManager<VolumeData>(kFolder, "VolumeData", *loaded).Save());
    EXPECT_EQ(ReadAll(file("VolumeData")), Golden("VolumeData.json"));
    // ToJsonLine returns the line without its end, hence the added "\n".
    EXPECT_EQ(QZVJsonManager<VolumeData>::ToJsonLine({1.f, 1.f}) + "\n", Golden("VolumeData-first-run.json"));
}

TEST_F(QZVJsonManagerTest, MissingFileGivesNoneAndCreatesOnlyTheFolder) {
    QZVJsonManager<UserLangData> reader(kFolder, "userLang", UserLangData{});
    EXPECT_FALSE(reader.Load());
    EXPECT_FALSE(reader.OutputData);
    // Load itself creates the folder, but never an empty file, which would later read as corrupt.
    EXPECT_TRUE(std::filesystem::is_directory(folder()));
    EXPECT_FALSE(std::filesystem::exists(file("userLang")));
    EXPECT_EQ(reader.SaveDataPath(), folder());
}

TEST_F(QZVJsonManagerTest, SecondWriteReplacesTheFirstAndExtraLinesAreIgnored) {
    UserLangData a, b;
    a.userLang = "2";
    b.userLang = "1";
    QZVJsonManager<UserLangData>(kFolder, "userLang", a).Save();
    QZVJsonManager<UserLangData>(kFolder, "userLang", b).Save();
    EXPECT_EQ(ReadAll(file("userLang")), "{\"userLang\":\"1\"}\n");

    // Only the first line counts, and its CR is tolerated. The valid second line must not win, and
    // the rubbish after it must not spoil the load.
    WriteAll(file("userLang"), "{\"userLang\":\"2\"}\r\n{\"userLang\":\"1\"}\nrubbish");
    auto loaded = QZVJsonManager<UserLangData>(kFolder, "userLang", UserLangData{}).Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->userLang, "2");
}

TEST_F(QZVJsonManagerTest, CorruptFileReadsAsMissingIsLoggedAndLeftAlone) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // An array and a bare text are valid JSON but no object, so they are refused too. A blank
    // first line is not skipped in favour of the good one below it.
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "{\"userLang\":"},
        {"array", "[\"1\"]\n"},
        {"bare text", "\"1\"\n"},
        {"blank first line", "\n{\"userLang\":\"1\"}\n"},
        {"first line over the limit",
         "{\"userLang\":\"" + std::string(QZVJsonFile::kMaxLineBytes, '1') + "\"}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log().Clear();
        WriteAll(file("userLang"), c.bytes);
        EXPECT_FALSE(QZVJsonManager<UserLangData>(kFolder, "userLang", UserLangData{}).Load());
        EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "QZVJsonManager.Load Failed!"));
        // Load neither repairs nor deletes what it could not use.
        EXPECT_EQ(ReadAll(file("userLang")), c.bytes);
    }

    // A folder in the file's place cannot be read either.
    std::filesystem::remove(file("userLang"));
    std::filesystem::create_directories(file("userLang"));
    log().Clear();
    EXPECT_FALSE(QZVJsonManager<UserLangData>(kFolder, "userLang", UserLangData{}).Load());
    EXPECT_TRUE(log().Contains("cannot be read"));
}

// A first run writes its defaults; a file that is there but cannot be read is not a first run.
TEST_F(QZVJsonManagerTest, FileThatCannotBeReadIsNotSavedOverInThisRun) {
    namespace fs = std::filesystem;
    std::string path = file("VolumeData");
    std::string longLine =
        "{\"MusicVolumeValue\":0.2,\"pad\":\"" + std::string(QZVJsonFile::kMaxLineBytes, 'x') + "\"}\n";
    struct Case {
        const char* name;
        // Opening a FIFO that has no writer normally blocks, and /dev/zero has no end, so it is
        // part of the check that Load returns at all.
        std::function<void()> make;
    } cases[] = {
        {"first line over the limit", [&] { WriteAll(path, longLine); }},
        {"a folder", [&] { fs::create_directories(path); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // mkfifo and create_symlink do not create parent folders.
        fs::create_directories(folder());
        fs::remove_all(path);
        c.make();
        // symlink_status looks at the link itself, so a link replaced by a regular file would be
        // noticed.
        auto before = fs::symlink_status(path).type();
        log().Clear();
        EXPECT_FALSE(QZVJsonManager<VolumeData>(kFolder, "VolumeData", VolumeData{}).Load());
        EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "cannot be read")) << log().Dump();
        // What a first run would store.
        EXPECT_FALSE(QZVJsonManager<VolumeData>(kFolder, "VolumeData", VolumeData{1.f, 1.f}).Save());
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "not saved over")) << log().Dump();
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        // Only the regular file is read back; the test itself would hang on the FIFO or on
        // /dev/zero.
        if (before == fs::file_type::regular) {
            EXPECT_EQ(ReadAll(path), longLine);
        }
    }
    // Once gone, the file is a first run again.
    fs::remove_all(path);
    EXPECT_FALSE(QZVJsonManager<VolumeData>(kFolder, "VolumeData", VolumeData{}).Load());
    EXPECT_TRUE(QZVJsonManager<VolumeData>(kFolder, "VolumeData", VolumeData{1.f, 1.f}).Save());
    EXPECT_EQ(ReadAll(path), Golden("VolumeData-first-run.json"));
}

TEST_F(QZVJsonManagerTest, SavedFileIsReadableByTheUserAlone) {
    ASSERT_TRUE(QZVJsonManager<UserLangData>(kFolder, "userLang", UserLangData{}).Save());
    namespace fs = std::filesystem;
    // The mask keeps the nine read, write and execute bits, which must come to 0600 whatever the
    // default for new files is.
    EXPECT_EQ(fs::status(file("userLang")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(QZVJsonManagerTest, FieldsMissingOrOfAnotherTypeKeepTheirDefaults) {
    struct Case {
        const char* line;
        int32_t count;
        bool flag;
        const char* text;
        bool logged;
    };
    // An absent or unknown name is silent; a value that does not fit keeps the default and is
    // logged. 2147483648 is one above the int32 maximum, 18446744073709551615 would turn into -1
    // in a plain cast, and 1.5 is not cut to 1. Numbers are not taken for switches, nor texts for
    // numbers.
    const Case cases[] = {
        {"{}", 7, false, "t", false},
        {"{\"Extra\":1,\"Flag\":true}", 7, true, "t", false},
        {"{\"Count\":-2147483648,\"Text\":\"\xe4\xb8\xad\"}", INT32_MIN, false, "\xe4\xb8\xad", false},
        {"{\"Count\":2147483648}", 7, false, "t", true},
        {"{\"Count\":18446744073709551615}", 7, false, "t", true},
        {"{\"Count\":1.5}", 7, false, "t", true},
        {"{\"Count\":\"3\",\"Flag\":1,\"Text\":3}", 7, false, "t", true},
        {"{\"Text\":null}", 7, false, "t", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        log().Clear();
        auto r = QZVJsonManager<MixedData>::FromJsonLine(c.line, "Mixed.json");
        // A field that does not fit never costs the whole record.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Count, c.count);
        EXPECT_EQ(r->Flag, c.flag);
        EXPECT_EQ(r->Text, c.text);
        EXPECT_EQ(log().Contains("has the wrong type"), c.logged);
    }
    EXPECT_EQ(QZVJsonManager<MixedData>::ToJsonLine({-3, true, "a\"b"}),
              "{\"Count\":-3,\"Flag\":true,\"Text\":\"a\\\"b\"}");

    // A volume beyond float range is refused, not turned into infinity.
    auto v =
        QZVJsonManager<VolumeData>::FromJsonLine("{\"MusicVolumeValue\":1e300,\"SoundEffectVolumeValue\":1}");
    ASSERT_TRUE(v);
    // 1e300 is far above the float maximum of about 3.4e38, so the default 0 stays while the other
    // volume is still read.
    EXPECT_EQ(v->MusicVolumeValue, 0.f);
    EXPECT_EQ(v->SoundEffectVolumeValue, 1.f);
}

TEST_F(QZVJsonManagerTest, CrashBeforeRenameLeavesTheOldFileAndTheNextSaveReplacesIt) {
    UserLangData old, next;
    old.userLang = "2";
    next.userLang = "1";
    QZVJsonManager<UserLangData>(kFolder, "userLang", old).Save();

    // The new line is written elsewhere first and takes the old file's place by a rename, so a
    // stop between the two leaves the old line whole. The switch stays on until it is turned off,
    // which has to happen before the next real Save.
    engine::AtomicFile::SimulateCrashBeforeRename(true);
    EXPECT_FALSE(QZVJsonManager<UserLangData>(kFolder, "userLang", next).Save());
    engine::AtomicFile::SimulateCrashBeforeRename(false);
    EXPECT_EQ(ReadAll(file("userLang")), "{\"userLang\":\"2\"}\n");
    EXPECT_EQ(QZVJsonManager<UserLangData>(kFolder, "userLang", UserLangData{}).Load().value().userLang, "2");

    // Whatever the broken attempt left behind must not hinder this one.
    EXPECT_TRUE(QZVJsonManager<UserLangData>(kFolder, "userLang", next).Save());
    EXPECT_EQ(ReadAll(file("userLang")), "{\"userLang\":\"1\"}\n");
}

TEST_F(QZVJsonManagerTest, PhonesUseThePersistentFolderOtherPlatformsTheDataFolder) {
    struct Case {
        const char* platform;
        const char* base;
    };
    const Case cases[] = {{"Android", "/persistent/"},
                          {"IPhonePlayer", "/persistent/"},
                          {"WindowsPlayer", "/data/"},
                          {"LinuxEditor", "/data/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        // Only the path is asked for, so nothing is created under either folder. The other tests
        // here look under persistent and so rely on the platform the fixture sets.
        engine::Application::Current().platform = c.platform;
        EXPECT_EQ(QZVJsonManager<UserLangData>(kFolder, "userLang", UserLangData{}).SaveDataPath(),
                  dataDir() + c.base + kFolder + "/");
    }
}

}  // namespace
