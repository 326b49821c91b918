/*
 * Checks what a start does with damaged preference files and with temp files left by an
 * interrupted write. files() describes the language file, the volume file and the preference store
 * as one table, with a way to start each and to ask whether its defaults are in use, so one loop
 * puts them all through the same kinds of damage. The second test forks a process that dies
 * between writing its temp file and renaming it, then starts again in the parent and looks at what
 * is left in the folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PreferenceStore.h"
#include "shell/audio/AudioController.h"
#include "support/EngineTest.h"

using QZV_Script::QZVJsonFile;
using QZV_Script::QZVJsonManager;
namespace fs = std::filesystem;

namespace {

const char* kFolder = "Scripts/00.Core/JsonData";

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file when WriteAll returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> TempsIn(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(".tmp.") != std::string::npos) out.push_back(name);
    }
    return out;
}

// A preference file, how a start reads it (writing first-run defaults where it finds none, as
// its users do) and what the defaults read back as.
struct PreferenceFile {
    const char* name;
    std::function<std::string()> path;
    std::string good;  // a line of someone's settings
    std::function<void()> start;
    std::function<bool()> defaultsInUse;
};

class DamagedPreferenceFileTest : public qvtest::EngineTest {
protected:
    std::string qzvPath(const std::string& file) { return QZVJsonFile::FolderPath(kFolder) + file + ".json"; }

    std::vector<PreferenceFile> files() {
        // The start and the check share one controller, kept alive by the copies in both lambdas,
        // so the check sees the volumes that the start loaded.
        auto audio = std::make_shared<AudioController>(1u);
        return {
            {"userLang", [this] { return qzvPath("userLang"); },
             R"({"userLang":"2"})"
             "\n",
             [] {
                 QZVJsonManager<UserLangData> lang(kFolder, "userLang", UserLangData{});
                 if (!lang.Load()) lang.Save();
             },
             [this] {
                 return ReadAll(qzvPath("userLang")) == R"({"userLang":"0"})"
                                                        "\n";
             }},
            {"VolumeData", [this] { return qzvPath("VolumeData"); },
             R"({"MusicVolumeValue":0.3,"SoundEffectVolumeValue":0.4})"
             "\n",
             [audio] { audio->Initial(); },
             [audio] {
                 return audio->volumeData().MusicVolumeValue == 1.f &&
                        audio->volumeData().SoundEffectVolumeValue == 1.f;
             }},
            {"prefs", [] { return engine::PreferenceStore::FilePath(); },
             R"({"email":{"t":"s","v":"a@b.c"}})",
             [] {
                 // Drops what is held in memory, so HasKey answers from the file on disk.
                 engine::PreferenceStore::Unload();
                 // If the key did not come back, storing a value makes the store write its file
                 // anew, as a first run would.
                 if (!engine::PreferenceStore::HasKey("email"))
                     engine::PreferenceStore::SetInt("launches", 1);
             },
             [] { return !engine::PreferenceStore::HasKey("email"); }},
        };
    }
};

TEST_F(DamagedPreferenceFileTest, FileThatDoesNotParseIsKeptBesideBeforeTheDefaultsReplaceIt) {
    struct Damage {
        const char* name;
        std::function<std::string(const std::string&)> apply;
    };
    // The cut halves the bytes: the language line is 17 with its newline, so 8 are left and the
    // key's string never closes.
    const Damage damages[] = {
        {"one byte of invalid UTF-8",
         [](const std::string& good) {
             std::string bad = good;
             // 0xC3 opens a two-byte UTF-8 sequence, and the ASCII letter after it cannot complete
             // one.
             bad.insert(bad.find('"') + 1, "\xC3");
             return bad;
         }},
        {"a line cut short", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"an empty file", [](const std::string&) { return std::string(); }},
    };
    for (const PreferenceFile& file : files()) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(file.name) + ", " + damage.name);
            log().Clear();
            std::string path = file.path();
            std::string bytes = damage.apply(file.good);
            WriteAll(path, bytes);
            // One copy: a later damaged file replaces an earlier one.
            WriteAll(path + ".damaged", "an earlier damaged file");
            file.start();
            EXPECT_TRUE(file.defaultsInUse());
            EXPECT_EQ(ReadAll(path + ".damaged"), bytes);
            // For the empty-file case this also proves that something was written, as a missing or
            // empty file would read back equal.
            EXPECT_NE(ReadAll(path), bytes);
            EXPECT_EQ(fs::status(path + ".damaged").permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_TRUE(log().Contains(path + ".damaged")) << log().Dump();
            EXPECT_TRUE(TempsIn(fs::path(path).parent_path().string()).empty());
        }
        // A good file is read and left alone.
        WriteAll(file.path(), file.good);
        fs::remove(file.path() + ".damaged");
        file.start();
        EXPECT_FALSE(file.defaultsInUse()) << file.name;
        EXPECT_FALSE(fs::exists(file.path() + ".damaged")) << file.name;
    }
}

TEST_F(DamagedPreferenceFileTest, WriteKilledBeforeItsRenameLeavesNoTempAfterTheNextStart) {
    struct Killed {
        const char* name;
        std::function<std::string()> path;
        std::function<void()> write;
    };
    const Killed rows[] = {
        {"userLang", [this] { return qzvPath("userLang"); },
         [] {
             UserLangData chosen;
             chosen.userLang = "1";
             QZVJsonManager<UserLangData>(kFolder, "userLang", chosen).Save();
         }},
        {"prefs", [] { return engine::PreferenceStore::FilePath(); },
         [] { engine::PreferenceStore::SetString("email", "someone@example.com"); }},
    };
    for (const Killed& row : rows) {
        SCOPED_TRACE(row.name);
        std::string path = row.path();
        std::string folder = fs::path(path).parent_path().string();
        fs::create_directories(folder);
        // The crash switch is set in the child's own copy of the memory, so the parent's later
        // writes are not affected.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Stops after the temp write, before the rename; then dies as a killed process does.
            engine::AtomicFile::SimulateCrashBeforeRename(true);
            row.write();
            ::kill(::getpid(), SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Death by SIGKILL shows that the child got to the end of its write; had it ended in
        // another way, the temp file would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        std::vector<std::string> left = TempsIn(folder);
        ASSERT_EQ(left.size(), 1u);
        // Not of our naming, or written in the next run itself: left alone.
        std::string foreign = folder + "/notes.tmp.txt";
        // Written after the listing, as TempsIn would count this name too.
        WriteAll(foreign, "x");

        engine::World next;  // the next start
        std::string fresh = path + ".tmp.Fresh1";
        WriteAll(fresh, "being written");
        // Dated ten seconds ahead, the file is newer than the start of this run, which marks it as
        // a write in progress and not a leftover.
        fs::last_write_time(fresh, fs::file_time_type::clock::now() + std::chrono::seconds(10));
        engine::PreferenceStore::Unload();
        QZVJsonManager<UserLangData>(kFolder, "userLang", UserLangData{}).Load();
        engine::PreferenceStore::GetString("email");
        EXPECT_FALSE(fs::exists(folder + "/" + left[0]));
        EXPECT_TRUE(fs::exists(foreign));
        EXPECT_TRUE(fs::exists(fresh));
        // Both names contain .tmp., so leaving them could upset the count of temp files in the
        // next row.
        fs::remove(foreign);
        fs::remove(fresh);
    }
}

}  // namespace
