/*
 * Checks which relative names BundleFolder accepts, and that reads end in Ok, NotFound or
 * Rejected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TempFolder.h"
#include "gameserver/BundleFolder.h"

using qvtools::BundleFolder;

namespace {

TEST(BundleFolder, NamesThatCouldLeaveTheFolderAreRejected) {
    for (const std::string name :
         {"1.0/StandaloneAndroid/StandaloneAndroid", "1.0/StandaloneAndroid/scene/scene3.manifest",
          "scenario/Android/ch1.txt", "a.b/c"}) {
        EXPECT_TRUE(BundleFolder::IsSafeName(name)) << name;
    }
    // The length 3 keeps the NUL inside the name, where a plain literal would stop at "a". The
    // last name is one byte over the limit.
    for (const std::string& name : std::vector<std::string>{
             "", "..", "../x", "a/../../x", "a/..", "a..b", "/etc/passwd", "a//b", "a/", "a\\b", "..\\x",
             std::string("a\0b", 3), std::string(BundleFolder::kMaxNameBytes + 1, 'a')}) {
        EXPECT_FALSE(BundleFolder::IsSafeName(name)) << name;
    }
}

TEST(BundleFolder, ReadsFilesBelowTheRootOnly) {
    qvtest::TempFolder tmp;
    tmp.write("root/a/b.bin", "bytes");
    // This file exists beside the root, so the refusal below comes from the name, not from a
    // missing file.
    tmp.write("outside.txt", "no");
    BundleFolder folder(tmp.path() / "root");
    std::string out;
    EXPECT_EQ(folder.read("a/b.bin", out), BundleFolder::Result::Ok);
    EXPECT_EQ(out, "bytes");
    // A folder counts as not found.
    EXPECT_EQ(folder.read("a", out), BundleFolder::Result::NotFound);
    EXPECT_EQ(folder.read("a/none", out), BundleFolder::Result::NotFound);
    EXPECT_EQ(folder.read("../outside.txt", out), BundleFolder::Result::Rejected);
    EXPECT_EQ(BundleFolder({}).read("a/b.bin", out), BundleFolder::Result::NotFound);
}

}  // namespace
