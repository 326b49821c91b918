/*
 * Exercises reading files under a size limit and replacing them through a temporary file. Each
 * test gets a folder inside the fixture's data directory, fills it with plain streams, links,
 * folders or pipes, and then calls the reader or writer on it. Results are judged by status, by
 * content, by the log and by what else is left in the folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::FileRead;
using engine::FileReadStatus;

namespace {

// The constructor creates the folder before a test body runs, so At and Put can be used straight
// away. Put writes with a plain stream, which keeps the set-up independent of the writer under
// test.
class AtomicFileTest : public qvtest::EngineTest {
protected:
    AtomicFileTest() { fs::create_directories(Folder()); }
    std::string Folder() const { return dataDir() + "/files"; }
    std::string At(const std::string& name) const { return Folder() + "/" + name; }
    void Put(const std::string& name, const std::string& text) const {
        std::ofstream(At(name), std::ios::binary) << text;
    }
    // Everything in the data folder but the named entry.
    std::vector<std::string> Others(const std::string& name) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(Folder()))
            if (entry.path().filename() != name) found.push_back(entry.path().filename().string());
        return found;
    }
};

}  // namespace

// Each kind of path the read must refuse without blocking or reading without end.
TEST_F(AtomicFileTest, ReadRefusesWhatIsNotARegularFileWithinItsLimit) {
    // Opening a pipe for reading can wait for a writer that never comes, and /dev/zero never ends,
    // so both have to be refused by file type. "big" is one byte over the limit of 100 passed
    // below.
    fs::create_directory(At("folder"));
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", At("zero"));
    Put("big", std::string(101, 'x'));
    struct Case {
        const char* name;
        FileReadStatus status;
    } cases[] = {
        {"absent", FileReadStatus::Missing},      {"folder", FileReadStatus::NotRegularFile},
        {"fifo", FileReadStatus::NotRegularFile}, {"zero", FileReadStatus::NotRegularFile},
        {"big", FileReadStatus::TooLarge},
    };
    for (const auto& c : cases) {
        // A failed read must leave the caller's string as it was, so it starts with text that
        // would show any change.
        std::string out = "untouched";
        auto result = AtomicFile::Read(At(c.name), out, 100);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.reason;
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(out, "untouched") << c.name;
    }
}

TEST_F(AtomicFileTest, ReadTakesAFileUpToTheLimitWholeAndHeadCutsAtIt) {
    Put("fits", std::string(100, 'a'));
    Put("empty", "");
    std::string out;
    ASSERT_TRUE(AtomicFile::Read(At("fits"), out, 100));
    EXPECT_EQ(out, std::string(100, 'a'));
    // An empty file is a success and must clear the 100 characters left from the read before.
    ASSERT_TRUE(AtomicFile::Read(At("empty"), out, 100));
    EXPECT_EQ(out, "");
    // A link is followed and judged by its target: this one leads to a regular file and is read,
    // while the link to /dev/zero in the test above is refused.
    fs::create_symlink(At("fits"), At("link"));
    ASSERT_TRUE(FileRead::Whole(At("link"), out, 100));
    EXPECT_EQ(out.size(), 100u);
    // Head returns the first 10 of 100 bytes where a whole read with that limit would fail as too
    // large.
    ASSERT_TRUE(FileRead::Head(At("fits"), out, 10));
    EXPECT_EQ(out, std::string(10, 'a'));
}

// A fixed temp name would write through a link left there, or fail on whatever holds the name.
TEST_F(AtomicFileTest, WriteUsesATempNameOfItsOwn) {
    std::string victim = At("victim");
    Put("victim", "keep");
    // Both obvious temporary names are taken beforehand, one by a link to "victim" and one by a
    // folder. The writes must succeed anyway and leave "victim" alone.
    fs::create_symlink(victim, At("prefs.json.tmp"));
    fs::create_directory(At("other.json.tmp"));
    ASSERT_TRUE(AtomicFile::Write(At("prefs.json"), "new"));
    ASSERT_TRUE(AtomicFile::Write(At("other.json"), "new"));
    std::string out;
    ASSERT_TRUE(AtomicFile::Read(victim, out));
    EXPECT_EQ(out, "keep");
    ASSERT_TRUE(AtomicFile::Read(At("prefs.json"), out));
    EXPECT_EQ(out, "new");
    ASSERT_TRUE(AtomicFile::Read(At("other.json"), out));
    EXPECT_EQ(out, "new");
}

TEST_F(AtomicFileTest, FailedWriteRemovesItsTempFileAndSaysWhy) {
    // A folder that is not empty cannot be renamed over.
    fs::create_directories(At("target/inside"));
    EXPECT_FALSE(AtomicFile::Write(At("target"), "text"));
    // The message after << is only evaluated when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(Others("target").empty()) << Others("target").front();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "target: "));
    // The wording comes from the system's rename error, which may be either of these for a folder
    // that is in the way.
    EXPECT_TRUE(log().Contains("Directory not empty") || log().Contains("Is a directory")) << log().Dump();
}

TEST_F(AtomicFileTest, WriteSetsTheAccessAskedFor) {
    ASSERT_TRUE(AtomicFile::Write(At("shared"), "a"));
    ASSERT_TRUE(AtomicFile::Write(At("mine"), "a", AtomicFile::Access::OwnerOnly));
    // Replacing a shared file with a personal one narrows it too.
    ASSERT_TRUE(AtomicFile::Write(At("shared"), "b", AtomicFile::Access::OwnerOnly));
    ASSERT_TRUE(AtomicFile::Write(At("open"), "a"));
    // Masking with perms::all keeps the read, write and execute bits along with the special mode
    // bits, so the comparison covers the full mode.
    auto mode = [&](const char* name) { return fs::status(At(name)).permissions() & fs::perms::all; };
    EXPECT_EQ(mode("mine"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode("shared"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode("open"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    // No entry has an empty name, so this counts the whole folder: "shared", "mine" and "open".
    EXPECT_EQ(Others("").size(), 3u);  // no temp file stays
}
