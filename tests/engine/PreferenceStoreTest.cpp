#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
