/*
 * Checks how manifests and bundles turn into bytes and back, what their parsers refuse, and how
 * bundle files are loaded. Small builders make the sample data, which the tests serialize, damage
 * on purpose and parse again, so one side of each format checks the other. The loading tests write
 * files to a temporary folder and drive a request by calling Step until it reports that it is
 * done. Loaded bundles sit in a list that the tests share, so a bundle left loaded can change the
 * counts another test sees.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleRequest.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/ByteCursor.h"
#include "engine/bundles/Sha256.h"

namespace {

using engine::AssetBundle;
using engine::BundleManifest;

// Every value comes from the tag, so entries with different tags differ in each fixed field. Tag 3
// gives size 103, hash bytes of 3 and sha256 bytes of 4; the extra one keeps the two hashes apart,
// so a parser that mixed them up would fail the round trip.
BundleManifest::Entry E(std::string name, std::vector<uint32_t> deps = {}, uint8_t tag = 0) {
    BundleManifest::Entry e;
    e.name = std::move(name);
    e.dependencies = std::move(deps);
    e.hash.fill(tag);
    e.size = 100 + tag;
    e.sha256.fill(static_cast<uint8_t>(tag + 1));
    return e;
}

// a -> c; b -> c, d; c -> d; e alone; f -> b.
BundleManifest Sample() {
    // Dependencies are positions in the manifest counted from 0, so the order of these calls is
    // part of the data. The {2} on "a" means "c", which is added two calls later; Add accepts a
    // position that is not filled yet.
    BundleManifest m;
    EXPECT_TRUE(m.Add(E("a", {2}, 1)));
    EXPECT_TRUE(m.Add(E("b", {2, 3}, 2)));
    EXPECT_TRUE(m.Add(E("c", {3}, 3)));
    EXPECT_TRUE(m.Add(E("d", {}, 4)));
    EXPECT_TRUE(m.Add(E("e", {}, 5)));
    EXPECT_TRUE(m.Add(E("f", {1}, 6)));
    return m;
}

TEST(BundleNames, OnlyNamesThatStayInsideTheFolderPass) {
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {
        {"scene/sceneall", true},
        {"language/language", true},
        {"a", true},
        {"effect/fire-ball_2.v1", true},
        {"", false},
        {"/abs", false},
        {"../x", false},
        {"a/../b", false},
        {"a/./b", false},
        {".", false},
        {"a//b", false},
        {"a/", false},
        {"a\\b", false},
        {"Scene/sceneall", false},
        {"a b", false},
        {"a/..", false},
        {"c:/x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(BundleManifest::IsSafeName(c.name), c.ok) << c.name;
    // The explicit length keeps the NUL inside the string; built from the literal alone it would
    // end after "a" and pass as a good name.
    EXPECT_FALSE(BundleManifest::IsSafeName(std::string("a\0b", 3)));
    // Every character here is allowed, so only the length, one past the limit, can cause the
    // refusal.
    EXPECT_FALSE(BundleManifest::IsSafeName(std::string(BundleManifest::kMaxNameBytes + 1, 'a')));
}

TEST(BundleManifestFormat, RoundTripsEveryField) {
    BundleManifest m = Sample();
    auto back = BundleManifest::Parse(m.Serialize());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->entries().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const auto &x = m.entries()[i], &y = back->entries()[i];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.hash, y.hash);
        EXPECT_EQ(x.size, y.size);
        EXPECT_EQ(x.sha256, y.sha256);
        EXPECT_EQ(x.dependencies, y.dependencies);
    }
}

TEST(BundleManifestFormat, AllDependenciesAreTransitiveInManifestOrder) {
    BundleManifest m = Sample();
    // "f" names only "b"; "c" and "d" come in through "b". The name asked for is not part of its
    // own result.
    EXPECT_EQ(m.GetAllDependencies("f"), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(m.GetAllDependencies("a"), (std::vector<std::string>{"c", "d"}));
    EXPECT_TRUE(m.GetAllDependencies("e").empty());
    // An unknown name gives the same empty list as a bundle without dependencies, so callers
    // cannot tell the two apart from this result.
    EXPECT_TRUE(m.GetAllDependencies("nope").empty());
}

TEST(BundleManifestFormat, ACycleInTheBytesEndsTheWalk) {
    BundleManifest m;
    // "a" points to position 1 before "b" exists, and "b" points back to 0. Both Add and Parse
    // accept such a loop, so the walk itself has to stop on entries it has already met.
    ASSERT_TRUE(m.Add(E("a", {1})));
    ASSERT_TRUE(m.Add(E("b", {0})));
    auto back = BundleManifest::Parse(m.Serialize());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetAllDependencies("a"), std::vector<std::string>{"b"});
}

TEST(BundleManifestFormat, RefusesBytesThatAreNotAWholeValidManifest) {
    std::string good = Sample().Serialize();
    // Builds a one-entry manifest around any name. An empty manifest supplies the magic and the
    // four bytes after it, and the resize drops the rest so that a count of 1 can follow. Then
    // come a two-byte name length, the name, 56 zero bytes for the fixed-size fields and a
    // dependency count of 0. Apart from the name the bytes are well formed, so a refusal is down
    // to the name.
    auto withName = [](const std::string& name) {
        BundleManifest m;
        std::string bytes = m.Serialize();
        // Hand-built, since Add refuses these names.
        bytes.resize(BundleManifest::kMagic.size() + 4);
        engine::ByteCursor::Write(bytes, uint32_t{1});
        engine::ByteCursor::Write(bytes, static_cast<uint16_t>(name.size()));
        bytes += name;
        bytes += std::string(16 + 8 + 32, '\0');
        engine::ByteCursor::Write(bytes, uint32_t{0});
        return bytes;
    };
    BundleManifest selfDep;
    ASSERT_TRUE(selfDep.Add(E("a")));
    // An entry without dependencies ends in its four-byte count, low byte first. Setting the byte
    // four from the end to 1 therefore turns the count into 1, and the four bytes appended next
    // are the position it asks for.
    std::string selfBytes = selfDep.Serialize();
    selfBytes[selfBytes.size() - 4] = 1;  // dependency count 1 ...
    selfBytes += std::string(4, '\0');    // ... on position 0, itself
    BundleManifest outOfRange;
    // Position 7 does not exist in a manifest of one entry. Add lets it through because later
    // entries could still fill it, so the check falls to Parse, which sees the whole table.
    ASSERT_TRUE(outOfRange.Add(E("a", {7})));

    // Rows with a NUL in them pass an explicit length for the same reason as above. The last row
    // declares 65535 entries and then ends, so the parser must not trust the count before it has
    // seen the bytes.
    struct Case {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"bad magic", "QVBMANIX" + good.substr(8)},
        {"other version", good.substr(0, 8) + std::string("\x02\0\0\0", 4) + good.substr(12)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"trailing byte", good + "x"},
        {"dot-dot name", withName("../x")},
        {"absolute name", withName("/etc/passwd")},
        {"upper-case name", withName("Scene/A")},
        {"backslash name", withName("a\\b")},
        {"empty segment", withName("a//b")},
        {"dependency on itself", selfBytes},
        {"dependency out of range", outOfRange.Serialize()},
        {"count far past the bytes", good.substr(0, 12) + std::string("\xff\xff\x00\x00", 4)},
    };
    // A refusal must also fill in the error text, not just return nothing.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BundleManifest::Parse(c.bytes, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    BundleManifest dup;
    ASSERT_TRUE(dup.Add(E("a")));
    EXPECT_FALSE(dup.Add(E("a")));
    // The refused duplicate took no position, so "b" would land at 1 and the dependency on 1 would
    // be on itself.
    EXPECT_FALSE(dup.Add(E("b", {1})));  // itself
}

// One asset of each kind used here. The order matters: a later test overwrites the kind of the
// first asset at a fixed offset, and the name list is expected in this order.
std::vector<AssetBundle::Asset> SampleAssets() {
    return {{AssetBundle::Kind::Text, "English", "Confirm:OK\n"},
            {AssetBundle::Kind::SceneContent, "Scene3", "{\"scene\":3}"},
            {AssetBundle::Kind::Effect, "FIREBALL", "loop=0\nduration=1.5\nspeed=2\n"}};
}

TEST(AssetBundleFormat, RoundTripsAndLooksUpWithoutLetterCase) {
    auto assets = AssetBundle::Parse(AssetBundle::Serialize(SampleAssets()));
    ASSERT_TRUE(assets);
    auto b = AssetBundle::Create("x", std::move(*assets));
    EXPECT_EQ(b->LoadTextAsset("english"), "Confirm:OK\n");
    EXPECT_FALSE(b->LoadTextAsset("Scene3"));  // not a text asset
    auto fx = b->LoadEffect("fireball");
    ASSERT_TRUE(fx);
    EXPECT_FALSE(fx->loop);
    EXPECT_FLOAT_EQ(fx->duration, 1.5f);
    EXPECT_FLOAT_EQ(fx->simulationSpeed, 2.f);
    // Lookups ignore letter case, but the names come back as they were written.
    EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"English", "Scene3", "FIREBALL"}));
}

TEST(AssetBundleFormat, ContentHashFollowsTheAssetsAlone) {
    auto a = SampleAssets(), b = SampleAssets();
    EXPECT_EQ(AssetBundle::ContentHash(a), AssetBundle::ContentHash(b));
    b[0].data += "x";
    EXPECT_NE(AssetBundle::ContentHash(a), AssetBundle::ContentHash(b));
}

TEST(AssetBundleFormat, RefusesBadBytesAndBadEffects) {
    std::string good = AssetBundle::Serialize(SampleAssets());
    std::string badKind = good;
    // 9 is not a kind the parser accepts, and the rest of the bytes stay as they were.
    badKind[16] = 9;  // first asset's kind
    for (const std::string& bytes : {std::string(), std::string("QVBUNDLX") + good.substr(8),
                                     good.substr(0, good.size() - 1), good + "!", badKind})
        EXPECT_FALSE(AssetBundle::Parse(bytes));
    // In turn: no value, not a number, negative, unknown key, not finite, and characters left over
    // after the number.
    for (const char* text : {"loop", "duration=abc", "duration=-1", "colour=3", "duration=inf", "speed=1x"})
        EXPECT_FALSE(AssetBundle::ParseEffect({AssetBundle::Kind::Effect, "E", text})) << text;
    // The text is a valid effect line, so the asset's kind alone causes this refusal.
    EXPECT_FALSE(AssetBundle::ParseEffect({AssetBundle::Kind::Text, "E", "loop=1"}));
}

TEST(AssetBundleLoading, UnloadKeepsWhatWasTakenAndUnloadAllEmptiesTheList) {
    auto one = AssetBundle::Create("one", SampleAssets());
    auto two = AssetBundle::Create("two", SampleAssets());
    // Taken before Unload on purpose: an asset already handed out must outlive its bundle, while
    // new lookups on that bundle fail.
    auto taken = one->LoadAsset("English");
    one->Unload();
    EXPECT_FALSE(one->loaded());
    EXPECT_FALSE(one->LoadAsset("English"));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->data, "Confirm:OK\n");
    auto loaded = AssetBundle::AllLoadedAssetBundles();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->name(), "two");
    AssetBundle::UnloadAllAssetBundles();
    EXPECT_TRUE(AssetBundle::AllLoadedAssetBundles().empty());
    EXPECT_FALSE(two->loaded());
}

TEST(AssetBundleLoading, AsyncLoadRisesInPiecesAndFailsForBadFiles) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("qv_bundle_req_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<AssetBundle::Asset> big = SampleAssets();
    // This asset alone fills two pieces, and the other assets and headers push the file past them,
    // so reading needs at least three steps and the first one covers less than half.
    big.push_back(
        {AssetBundle::Kind::Text, "Big", std::string(engine::AssetBundleRequest::kPieceBytes * 2, 'z')});
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // request opens it.
    std::ofstream((dir / "big").string(), std::ios::binary) << AssetBundle::Serialize(big);
    std::ofstream((dir / "junk").string(), std::ios::binary) << "not a bundle";

    auto r = engine::AssetBundleRequest::LoadFromFileAsync((dir / "big").string(), "big");
    std::vector<float> seen;
    while (!r->isDone()) {
        r->Step();
        seen.push_back(r->progress());
    }
    ASSERT_GE(seen.size(), 3u);  // more than two pieces
    EXPECT_LT(seen.front(), 0.5f);
    ASSERT_TRUE(r->assetBundle()) << r->error();
    EXPECT_EQ(r->assetBundle()->LoadTextAsset("big")->size(), engine::AssetBundleRequest::kPieceBytes * 2);

    auto missing = engine::AssetBundleRequest::LoadFromFileAsync((dir / "none").string(), "none");
    // A file that is not there ends the request at once, with no Step needed.
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->assetBundle());
    auto junk = engine::AssetBundleRequest::LoadFromFileAsync((dir / "junk").string(), "junk");
    while (!junk->isDone()) junk->Step();
    EXPECT_FALSE(junk->assetBundle());
    EXPECT_NE(junk->error().find("not an asset bundle"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(AssetBundleLoading, AnExpectedFileLoadsOnlyWithTheManifestsSizeAndHash) {
    auto dir = std::filesystem::temp_directory_path() / ("qv_bundle_exp_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<AssetBundle::Asset> assets = SampleAssets();
    assets.push_back(
        {AssetBundle::Kind::Text, "Big", std::string(engine::AssetBundleRequest::kPieceBytes + 7, 'z')});
    const std::string bytes = AssetBundle::Serialize(assets);
    // Taken from the unchanged bytes and used for every row, so each altered file is measured
    // against what the manifest would list.
    const engine::AssetBundleRequest::Expected right{bytes.size(), engine::Sha256::Of(bytes)};
    std::string flipped = bytes;
    // Turns a "z" into "{". The length stays the same, so the size check passes and the hash has
    // to catch it.
    flipped[flipped.size() / 2] ^= 0x01;  // inside the text asset: it still parses
    struct Case {
        const char* what;
        std::string onDisk;
        bool loads;
        const char* error;
    };
    const Case cases[] = {
        {"as listed", bytes, true, ""},
        {"cut short", bytes.substr(0, bytes.size() - 1), false, "where the manifest lists"},
        {"one byte changed", flipped, false, "SHA-256 does not match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream((dir / "b").string(), std::ios::binary | std::ios::trunc) << c.onDisk;
        // Only a row that should load has to parse; this rules out a broken sample as the reason
        // for a failed load.
        ASSERT_TRUE(AssetBundle::Parse(c.onDisk) || !c.loads);
        auto r = engine::AssetBundleRequest::LoadFromFileAsync((dir / "b").string(), "b", right);
        while (!r->isDone()) r->Step();
        EXPECT_EQ(static_cast<bool>(r->assetBundle()), c.loads) << r->error();
        EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
    }
    EXPECT_TRUE(AssetBundle::Parse(flipped)) << "the change is one only the hash tells";
    AssetBundle::UnloadAllAssetBundles();
    std::filesystem::remove_all(dir);
}

}  // namespace
