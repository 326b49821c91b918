/*
 * Checks what the preference store keeps in its file and what it does when that file is damaged,
 * unreadable or out of range. Unload makes the next access read the file again, so each test
 * prepares the file, unloads and then looks at the values. A file that is not JSON reads as empty,
 * while one that cannot be read at all also blocks saving until it is gone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/PreferenceStore.h"
#include "support/EngineTest.h"

using engine::PreferenceStore;

class PreferenceStoreTest : public qvtest::EngineTest {};

TEST_F(PreferenceStoreTest, ValuesPersistAcrossReloadsByType) {
    EXPECT_EQ(PreferenceStore::GetInt("SETTING_VOLUME_ON_0", 1), 1);
    PreferenceStore::SetInt("SETTING_VOLUME_ON_0", 0);
    PreferenceStore::SetFloat("SETTING_VOLUME_LEVEL_0", 0.25f);
    PreferenceStore::SetString("name", "Añil");
    PreferenceStore::Unload();
    EXPECT_EQ(PreferenceStore::GetInt("SETTING_VOLUME_ON_0", 1), 0);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("SETTING_VOLUME_LEVEL_0", 1.f), 0.25f);
    EXPECT_EQ(PreferenceStore::GetString("name"), "Añil");
    // A key read as another type gives the default, as the store keeps one type per key.
    EXPECT_EQ(PreferenceStore::GetInt("name", 7), 7);
    EXPECT_TRUE(PreferenceStore::HasKey("name"));
    PreferenceStore::DeleteKey("name");
    PreferenceStore::Unload();
    EXPECT_FALSE(PreferenceStore::HasKey("name"));
}

TEST_F(PreferenceStoreTest, CorruptStoreReadsAsEmpty) {
    std::ofstream(PreferenceStore::FilePath()) << "{not json";
    PreferenceStore::Unload();
    EXPECT_EQ(PreferenceStore::GetInt("k", 5), 5);
    EXPECT_TRUE(log().Contains("unreadable"));
}

TEST_F(PreferenceStoreTest, CrashBeforeRenameKeepsTheOldStore) {
    PreferenceStore::SetInt("k", 1);
    engine::AtomicFile::SimulateCrashBeforeRename(true);
    PreferenceStore::SetInt("k", 2);
    engine::AtomicFile::SimulateCrashBeforeRename(false);
    PreferenceStore::Unload();
    EXPECT_EQ(PreferenceStore::GetInt("k"), 1);
}

namespace {

// Reads up to 4 MiB, enough for the large store below, and turns a failure into a text that no
// store holds.
std::string ReadBack(const std::string& path) {
    std::string text;
    if (!engine::AtomicFile::Read(path, text, 4u << 20)) return "<unreadable>";
    return text;
}

}  // namespace

// Settings the store cannot read are not lost to the defaults written over them.
TEST_F(PreferenceStoreTest, StoreThatCannotBeReadIsLeftAloneAndNotSavedOver) {
    namespace fs = std::filesystem;
    std::string path = PreferenceStore::FilePath();
    // Well-formed JSON with a little over 1 MiB of padding. Its lang is 2, so reading the default
    // 0 shows that the size stopped it and not a parse error.
    std::string big =
        R"({"lang":{"t":"s","v":"2"},"pad":{"t":"s","v":")" + std::string(1 << 20, 'x') + "\"}}";
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"over the size limit", [&] { std::ofstream(path, std::ios::binary) << big; }},
        {"a folder", [&] { fs::create_directory(path); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes a link itself and not its target, so /dev/zero is left alone.
        fs::remove_all(path);
        c.make();
        // The status of the link itself is taken, since following it would give the type of
        // /dev/zero. Content is compared for the regular file alone, as a FIFO could block the
        // read and /dev/zero has no end.
        auto before = fs::symlink_status(path).type();
        std::string content = before == fs::file_type::regular ? ReadBack(path) : "";
        PreferenceStore::Unload();
        // Cleared after Unload, so the messages checked below come from the read and the saves of
        // this case.
        log().Clear();
        EXPECT_EQ(PreferenceStore::GetString("lang", "0"), "0");
        PreferenceStore::SetString("lang", "1");
        PreferenceStore::DeleteAll();
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "cannot be read")) << log().Dump();
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "not saved")) << log().Dump();
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        if (before == fs::file_type::regular) {
            EXPECT_EQ(ReadBack(path), content);
        }
    }
    // With the obstacle gone, one Unload is enough for the store to save again.
    fs::remove_all(path);
    PreferenceStore::Unload();
    PreferenceStore::SetString("lang", "1");
    PreferenceStore::Unload();
    EXPECT_EQ(PreferenceStore::GetString("lang"), "1");
}

TEST_F(PreferenceStoreTest, NumbersOutOfTheirTypesRangeReadAsMissing) {
    // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, -2147483649 is one below the smallest
    // int, and 1e300 is far above the largest float. The values max and min sit exactly on the
    // limits and must be kept.
    std::ofstream(PreferenceStore::FilePath())
        << R"({"big":{"t":"i","v":4294967297},"low":{"t":"i","v":-2147483649},"huge":{"t":"i","v":18446744073709551615},)"
        << R"("inf":{"t":"f","v":1e300},"max":{"t":"i","v":2147483647},"min":{"t":"i","v":-2147483648},)"
        << R"("f":{"t":"f","v":0.5}})";
    PreferenceStore::Unload();
    for (const char* key : {"big", "low", "huge", "inf"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(PreferenceStore::HasKey(key));
        EXPECT_EQ(PreferenceStore::GetInt(key, 9), 9);
        EXPECT_EQ(PreferenceStore::GetFloat(key, 9.f), 9.f);
    }
    EXPECT_EQ(PreferenceStore::GetInt("max"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(PreferenceStore::GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(PreferenceStore::GetFloat("f"), 0.5f);
}

TEST_F(PreferenceStoreTest, StoreIsReadableByTheUserAlone) {
    PreferenceStore::SetInt("k", 1);
    namespace fs = std::filesystem;
    // The mask leaves the nine permission bits, which must come to 0600.
    EXPECT_EQ(fs::status(PreferenceStore::FilePath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}
