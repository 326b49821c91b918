/*
 * Writes preferences, drops the loaded state with Unload and reads them again, so that a value
 * checked afterwards has to come from the file. It also covers a file that is not JSON and a save
 * cut short before its rename.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/AtomicFile.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineTest.h"

using engine::PlayerPrefs;

class PlayerPrefsTest : public qvtest::EngineTest {};

TEST_F(PlayerPrefsTest, ValuesPersistAcrossReloadsByType) {
    EXPECT_EQ(PlayerPrefs::GetInt("SETTING_VOLUME_ON_0", 1), 1);
    PlayerPrefs::SetInt("SETTING_VOLUME_ON_0", 0);
    PlayerPrefs::SetFloat("SETTING_VOLUME_LEVEL_0", 0.25f);
    PlayerPrefs::SetString("name", "Añil");
    PlayerPrefs::Unload();
    // The default differs from the stored 0, so a lost value would show as 1.
    EXPECT_EQ(PlayerPrefs::GetInt("SETTING_VOLUME_ON_0", 1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SETTING_VOLUME_LEVEL_0", 1.f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Añil");
    // A key read as another type gives the default, as the store keeps one type per key.
    EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7);
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteKey("name");
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, CorruptStoreReadsAsEmpty) {
    std::ofstream(PlayerPrefs::FilePath()) << "{not json";
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("k", 5), 5);
    EXPECT_TRUE(log().Contains("unreadable"));
}

TEST_F(PlayerPrefsTest, CrashBeforeRenameKeepsTheOldStore) {
    PlayerPrefs::SetInt("k", 1);
    engine::AtomicFile::SimulateCrashBeforeRename(true);
    PlayerPrefs::SetInt("k", 2);
    // The new value was set while the switch was on, so the reload finds the 1 saved before it.
    engine::AtomicFile::SimulateCrashBeforeRename(false);
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
}
