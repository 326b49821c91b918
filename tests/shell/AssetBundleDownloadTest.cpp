// The bundle download and the scene bundle loads against a bundle server on loopback that serves a
// copy of the packed sample bundles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/lang/LanguageManager.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/Sha256.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiRect.h"
#include "gameserver/LocalGameServer.h"
#include "net/http/HttpConnection.h"
#include "scenes/GameScenes.h"
#include "shell/loop/AssetBundleDownloader.h"
#include "shell/loop/AssetBundleInfoController.h"
#include "shell/loop/AssetBundleLoader.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "support/BootShellTest.h"

namespace {

// The bundles packed from content/bundles and content/texts (the language bundle).
constexpr size_t kSampleBundles = 21;
namespace fs = std::filesystem;
using QZVScript::AssetBundleDownloader;

// Serves as the name of the platform folder and of the manifest file inside it, on the server and
// in the cache alike.
constexpr const char* kPlatform = "StandaloneAndroid";

// Runs the booted shell against a bundle server whose files the tests may rewrite. Run() performs
// one whole download, the helpers read back what the server was asked for and what reached the
// cache, and Republish() puts out a newer version of a bundle between two runs.
class BundleDownloadTest : public qvtest::BootShellTest {
protected:
    BundleDownloadTest() {
        // The download leads to role selection; its base manager is ready without a role list.
        world().scenes().Register("02.SceneSelectPlayer", 2, [](engine::World& w) {
            GameScenes::BuildBaseScene(w, "SelectPlayerManager");
        });
        // The tests damage, replace and delete served files, so they work on a copy in the test's
        // data folder and leave the packed bundles alone.
        served_ = fs::path(dataDir()) / "served";
        fs::copy(fs::path(QV_BINARY_DIR) / "bundles", served_, fs::copy_options::recursive);
        qvtools::LocalGameServer::Options o;
        o.tls = false;
        o.bundleDir = served_;
        // Nothing but the bundle folder and the routes a test sets up is to answer requests.
        o.builtinAnswers = false;
        bundleServer_ = std::make_unique<qvtools::LocalGameServer>(o);
        EXPECT_TRUE(bundleServer_->start());
        // The server is started first, since its address is needed here, and the shell is booted
        // next, since the connection object that takes the address comes with it.
        Boot();
        Quorvale::HttpConnection::HttpConnection::instance()->Url_BundleServer = bundleServer_->baseUrl();
    }
    // Stopped before the members and the base fixture are torn down, while the server object and
    // its folder still exist.
    ~BundleDownloadTest() override { bundleServer_->stop(); }

    fs::path servedDir() const { return served_ / "1.0.0" / kPlatform; }
    // The path ends in a slash, so callers append names directly: cache() + kPlatform is the local
    // manifest, cache() + "scene/scene3" a bundle.
    std::string cache() { return AssetBundleDownloader::Instance()->DownloadLocalPath(); }
    AssetBundleManager& manager() { return *AssetBundleManager::instance(); }
    AssetBundleDownloader& downloader() { return *AssetBundleDownloader::Instance(); }

    // The bundle GETs of the run (HEADs and companions left out).
    std::vector<std::string> bundleGets() {
        std::vector<std::string> out;
        for (const auto& r : bundleServer_->requests()) {
            // Cuts the common prefix: "/bundle/1.0.0/StandaloneAndroid/" is 14 + 17 + 1 = 32
            // characters, so "scene/scene3" is left. The platform manifest comes out as kPlatform
            // itself. A shorter request path would make substr throw.
            std::string tail =
                r.path.substr(std::string("/bundle/1.0.0/").size() + std::string(kPlatform).size() + 1);
            if (r.method == "GET" && tail.find(".manifest") == std::string::npos) out.push_back(tail);
        }
        return out;
    }

    // Starts a run as the login scene does; consents when asked; steps until the run ends.
    void Run(bool consent = true) {
        // Forgets the requests of earlier runs, so bundleGets() afterwards describes this run
        // alone.
        bundleServer_->clearRequests();
        manager().StartTask(manager().Initialize_Routine());
        // Without consent the routine is left waiting at its prompt. There is no end to wait for,
        // so a fixed 90 frames are stepped and the popup stays open for the test to look at.
        if (!consent) {
            stepFrames(90);
            return;
        }
        stepUntil(
            [&] {
                // Looked at on each poll, because the prompt appears some frames into the run, and
                // not at all when there is nothing to fetch.
                if (consent && topPopup() && topPopup()->object()->name() == "PopupConnection") {
                    Press("Popups/PopupConnection/Panel/Button0");
                    ++prompts;
                }
                // The downloader is not yet running in the first frames, which would look like a
                // finished run. The counter reads 0, 1, 2 on the first three polls, so running()
                // is believed from the fourth on.
                return stepsStarted_++ > 2 && !downloader().running();
            },
            3000);
        // Back to zero so that the next Run() gets the same three polls of grace.
        stepsStarted_ = 0;
    }

    // Entries of the manifest in the cache. A missing file reads as no bytes, and bytes that do
    // not parse give an empty list, so callers check the size before relying on a loop over it.
    std::vector<engine::BundleManifest::Entry> LocalEntries() {
        std::ifstream in(cache() + kPlatform, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        auto m = engine::BundleManifest::Parse(bytes);
        return m ? m->entries() : std::vector<engine::BundleManifest::Entry>{};
    }

    // Reads in binary mode, so hashes and comparisons see the exact bytes. A file that cannot be
    // opened gives an empty string.
    static std::string ReadAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // The request path of a served file, in the form that the server's drop, hang and failWith
    // routes and its request log use.
    std::string ServedPath(const std::string& name) const {
        return "/bundle/1.0.0/" + std::string(kPlatform) + "/" + name;
    }

    // Publishes new bytes for a bundle on the server: its file, and a manifest entry with a new
    // content hash, size and SHA-256.
    void Republish(const std::string& name, const std::string& bytes) {
        auto m = engine::BundleManifest::Parse(ReadAll(servedDir() / kPlatform));
        ASSERT_TRUE(m);
        // Built anew from the old entries, in their order, with just the named one changed.
        engine::BundleManifest next;
        for (engine::BundleManifest::Entry e : m->entries()) {
            if (e.name == name) {
                // Flipping bits always gives a different hash from the version before. A second
                // call for the same bundle brings the first byte back to its starting value, which
                // still differs from what the previous run stored.
                e.hash[0] ^= 0x5a;
                e.size = bytes.size();
                e.sha256 = engine::Sha256::Of(bytes);
            }
            ASSERT_TRUE(next.Add(e));
        }
        // File and manifest are both replaced with the size and SHA-256 of the same bytes, so the
        // download's own checks accept the new version.
        std::ofstream(servedDir() / name, std::ios::binary | std::ios::trunc) << bytes;
        std::ofstream(servedDir() / kPlatform, std::ios::binary | std::ios::trunc) << next.Serialize();
    }

    // Every bundle that the local manifest lists has its file, whole: the one it lists or the
    // server's newer one (a run cut off may have fetched that), never a torn one.
    void ExpectLocalManifestNotAheadOfFiles() {
        auto served = engine::BundleManifest::Parse(ReadAll(servedDir() / kPlatform));
        ASSERT_TRUE(served);
        for (const auto& e : LocalEntries()) {
            // The hash is taken from the file on disk, so a torn or missing file cannot pass on
            // the strength of its manifest entry.
            engine::Sha256::Digest got{};
            ASSERT_TRUE(engine::Sha256::OfFile(cache() + e.name, got)) << e.name;
            const engine::BundleManifest::Entry* now = served->Find(e.name);
            // The second half applies when the server still lists the bundle. Otherwise the local
            // entry's hash is the one accepted value.
            EXPECT_TRUE(got == e.sha256 || (now && got == now->sha256)) << e.name;
        }
    }

    // The texts of the top popup, one per line, skipping slots that are not set. Empty when no
    // popup is open.
    std::string PopupTexts() {
        std::string out;
        if (engine::Popup* p = topPopup())
            for (auto& slot : p->textSlots)
                if (slot) out += slot->text + "\n";
        return out;
    }

    // Counts the consents given and goes on over several runs: a test either resets it or expects
    // the sum.
    int prompts = 0;
    fs::path served_;
    std::unique_ptr<qvtools::LocalGameServer> bundleServer_;
    int stepsStarted_ = 0;
};

TEST_F(BundleDownloadTest, FirstRunDownloadsEverythingAfterConsentAndTheSecondNothing) {
    Run();
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(downloader().Error);
    EXPECT_EQ(LocalEntries().size(), kSampleBundles);
    for (const auto& e : LocalEntries()) EXPECT_TRUE(fs::is_regular_file(cache() + e.name)) << e.name;
    // 21 bundles and one manifest make 22 requests.
    EXPECT_EQ(bundleGets().size(), kSampleBundles + 1u);  // every bundle and the server's manifest
    EXPECT_TRUE(manager().isInitialize);

    prompts = 0;
    Run();
    EXPECT_EQ(prompts, 0);  // nothing changed: no prompt
    // The manifest is fetched on each run, since it is what tells whether something changed.
    EXPECT_EQ(bundleGets(), std::vector<std::string>{kPlatform});
}

TEST_F(BundleDownloadTest, AMissingLocalFileIsFetchedAgainAlone) {
    Run();
    // The local manifest still lists the bundle with a matching hash, so the missing file itself
    // has to be noticed.
    fs::remove(cache() + "scene/scene3");
    Run();
    // One consent from each of the two runs, as the counter was not reset in between.
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(bundleGets(), (std::vector<std::string>{kPlatform, "scene/scene3"}));
}

TEST_F(BundleDownloadTest, ATamperedFileIsRefusedAndTheManifestIsNotWritten) {
    {
        // Same size, one byte changed: only the file's hash tells.
        std::fstream f(servedDir() / "scene" / "scene2", std::ios::binary | std::ios::in | std::ios::out);
        // Overwrites the last byte in place. Opening for both reading and writing keeps the file's
        // content, and the enclosing block closes the stream so that the byte is on disk before
        // the run.
        f.seekp(-1, std::ios::end);
        f.put('#');
    }
    Run();
    EXPECT_TRUE(downloader().Error);
    EXPECT_FALSE(fs::exists(cache() + "scene/scene2"));
    // The refused bytes must not stay behind under the temporary name either.
    EXPECT_FALSE(fs::exists(cache() + "scene/scene2.part"));
    EXPECT_FALSE(fs::exists(cache() + kPlatform));  // the next login tries again
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->object()->name(), "PopupError");

    // A second run in the same session starts clean: without the player's answer it fetches nothing.
    Run(false);
    // Just the manifest was requested: the run stands at its prompt and no bundle has been asked
    // for.
    EXPECT_EQ(bundleGets(), std::vector<std::string>{kPlatform});
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->object()->name(), "PopupConnection");
}

TEST_F(BundleDownloadTest, AManifestNamingAPathOutsideTheCacheIsRefused) {
    auto m = engine::BundleManifest::Parse([&] {
        std::ifstream in(servedDir() / kPlatform, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }());
    ASSERT_TRUE(m);
    // Swap the first name for "../x" of the same length's framing, byte by byte.
    std::string bytes = m->Serialize();
    const std::string first = m->entries()[0].name;
    // Padded to the length of the name it replaces, so the lengths stored in the manifest still
    // fit: a name of 14 characters becomes "../" and 11 times x. The first name must have at least
    // 3 characters, or the unsigned subtraction wraps.
    std::string evil = "../" + std::string(first.size() - 3, 'x');
    bytes.replace(bytes.find(first), first.size(), evil);
    std::ofstream(servedDir() / kPlatform, std::ios::binary | std::ios::trunc) << bytes;

    Run();
    // The refusal comes before the question to the player, before the first bundle request and
    // before the cache folder is created.
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(bundleGets(), std::vector<std::string>{kPlatform});
    EXPECT_FALSE(fs::exists(fs::path(cache())));
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->object()->name(), "PopupError");
}

TEST_F(BundleDownloadTest, SceneLoadsRequestThePartsListInOrderAndReloadTheLanguage) {
    Run();
    stepUntil(
        [&] {
            // Both conditions are needed: the state may already have changed while its begin step
            // has not yet run, and the bundle lists below are read after that step.
            return GameLoop::Instance()->sceneStateController()->NowSceneStateType() ==
                       SceneStateType::SelectPlayerState &&
                   GameLoop::Instance()->sceneStateController()->runBegin();
        },
        2000);
    auto* loader = QZVScript::AssetBundleLoader::Instance();
    EXPECT_EQ(manager().requested(),
              (std::vector<std::string>{"language/language", "scene/sceneall", "scene/scene2"}));
    ASSERT_NE(manager()._Assetbundle, nullptr);
    // One loaded bundle for each of the three names requested above.
    EXPECT_EQ(manager()._Assetbundle->size(), 3u);
    EXPECT_FALSE(manager().LoadingCanvas_CG->blocksRaycasts);
    ASSERT_NE(LanguageManager::Instance(), nullptr);
    EXPECT_FALSE(LanguageManager::Instance()->GetText("Confirm").empty());

    // The battle: scene 4 needs effect/common; a category adds its folder + source names once.
    Quorvale::DataBaseBundle category;
    category.name = "effect";
    manager()._dataBaseBundle = {category};
    Quorvale::DataBaseBundle chosen;
    // The same source is listed twice on purpose: "effect/fireball" has to appear a single time in
    // the request.
    chosen._bundleData = {{"Fire", {"fireball", "fireball"}}};
    manager().Dbundle = {chosen};
    // Still set from the load before. Without the reset the wait below would end on its first poll
    // and the old lists would be compared.
    manager()._isLoadDone = false;
    manager().LoadEvent(4);
    stepUntil([&] { return manager()._isLoadDone || manager()._isLoadFailed; }, 600);
    // effect/common is missing here and present in the loader's list: the request holds the names
    // asked for, the loader adds what scene 4 depends on.
    EXPECT_EQ(manager().requested(),
              (std::vector<std::string>{"scene/sceneall", "scene/scene4", "effect/fireball"}));
    EXPECT_EQ(loader->loadList(), (std::vector<std::string>{"scene/sceneall", "scene/scene4", "effect/common",
                                                            "effect/fireball"}));
    ASSERT_TRUE(loader->ABList.count("effect/fireball"));
    // Asked for in capitals although the source is written in lower case, so the lookup has to
    // ignore case.
    EXPECT_TRUE(loader->ABList.at("effect/fireball")->LoadEffect("FIREBALL"));
}

TEST_F(BundleDownloadTest, ALoadWithoutALocalManifestFailsAtOnceInsteadOfWaiting) {
    manager()._isLoadDone = false;
    // No Run() came before, so the cache holds no manifest to take dependencies from.
    manager().LoadEvent(3);
    // The short limit is the point of the test: the failure has to arrive within 30 polls and not
    // after some long wait.
    stepUntil([&] { return manager()._isLoadDone || manager()._isLoadFailed; }, 30);
    EXPECT_TRUE(manager()._isLoadFailed);
    EXPECT_FALSE(manager()._isLoadDone);
}

TEST_F(BundleDownloadTest, ADownloadCutOffHalfWayResumesAtTheNextRunAndTheManifestNeverRunsAhead) {
    Run();
    const std::string before = ReadAll(cache() + kPlatform);
    Republish("scene/scene2", "new scene two");
    Republish("scene/scene3", "new scene three");
    // The server breaks off this one download. scene/scene2 comes earlier in the order, so its new
    // bytes may already be in the cache.
    bundleServer_->drop("GET", ServedPath("scene/scene3"));
    Run();
    EXPECT_TRUE(downloader().Error);
    EXPECT_EQ(ReadAll(cache() + kPlatform), before);  // the old manifest stays
    EXPECT_FALSE(fs::exists(cache() + "scene/scene3.part"));
    // Needed because the old manifest may now list a bundle whose file is the newer one, and both
    // versions count as whole.
    ExpectLocalManifestNotAheadOfFiles();

    // The next run compares with the old manifest again and fetches both.
    bundleServer_->clearRoutes();
    Run();
    EXPECT_FALSE(downloader().Error);
    // scene/scene2 is fetched once more even if it arrived last time, because the old local
    // manifest still carries its old hash.
    EXPECT_EQ(bundleGets(), (std::vector<std::string>{kPlatform, "scene/scene2", "scene/scene3"}));
    EXPECT_EQ(ReadAll(cache() + kPlatform), ReadAll(servedDir() / kPlatform));
    EXPECT_EQ(ReadAll(cache() + "scene/scene3"), "new scene three");
    ExpectLocalManifestNotAheadOfFiles();
}

// A cached file cut short is caught by its size at the check; one damaged at the same size by its
// hash when it is loaded, which removes it, so the next check fetches it. Neither locks the player
// out for good.
TEST_F(BundleDownloadTest, ACachedBundleCutShortOrDamagedOnDiskIsFetchedAgain) {
    Run();
    const std::string good = ReadAll(cache() + "scene/scene2");
    struct Case {
        const char* what;
        std::string onDisk;
        bool sizeTells;
    };
    std::string flipped = good;
    // Changes one bit of the last byte, which leaves the size as it was and changes the hash.
    flipped.back() = static_cast<char>(flipped.back() ^ 0x01);
    for (const Case& c : {Case{"cut short", good.substr(0, good.size() / 2), true},
                          Case{"one byte changed", flipped, false}}) {
        SCOPED_TRACE(c.what);
        std::ofstream(cache() + "scene/scene2", std::ios::binary | std::ios::trunc) << c.onDisk;
        // A cut file is found by the download check, so it goes straight to the run below. A file
        // of the right size passes that check and has to be loaded first, which is where its hash
        // is compared.
        if (!c.sizeTells) {
            Run();
            EXPECT_EQ(bundleGets(), std::vector<std::string>{kPlatform}) << "the size matches";
            // Both flags are cleared before each load, because the wait ends as soon as either of
            // them is set.
            manager()._isLoadDone = manager()._isLoadFailed = false;
            manager().LoadEvent(2);
            stepUntil([&] { return manager()._isLoadDone || manager()._isLoadFailed; }, 600);
            EXPECT_TRUE(manager()._isLoadFailed);
            EXPECT_FALSE(fs::exists(cache() + "scene/scene2")) << "a bundle that did not load is removed";
        }
        Run();
        EXPECT_FALSE(downloader().Error);
        EXPECT_EQ(bundleGets(), (std::vector<std::string>{kPlatform, "scene/scene2"}));
        EXPECT_EQ(ReadAll(cache() + "scene/scene2"), good);
        // The repaired file has to load as well, not just match byte for byte.
        manager()._isLoadDone = manager()._isLoadFailed = false;
        manager().LoadEvent(2);
        stepUntil([&] { return manager()._isLoadDone || manager()._isLoadFailed; }, 600);
        EXPECT_TRUE(manager()._isLoadDone);
    }
}

TEST_F(BundleDownloadTest, PartFilesOfAKilledDownloadAreRemovedWhenARunStarts) {
    Run();
    // One leftover lies beside a real bundle, the other belongs to no bundle at all, so the
    // cleanup cannot go by the manifest's names.
    for (const char* name : {"scene/scene3.part", "stray.part"})
        std::ofstream(cache() + name, std::ios::binary) << "half";
    const std::string kept = ReadAll(cache() + "scene/scene3");
    Run();
    EXPECT_FALSE(fs::exists(cache() + "scene/scene3.part"));
    EXPECT_FALSE(fs::exists(cache() + "stray.part"));
    EXPECT_EQ(ReadAll(cache() + "scene/scene3"), kept);
    // Removing leftovers must not cause a download: the finished files are untouched and nothing
    // but the manifest is fetched.
    EXPECT_EQ(bundleGets(), std::vector<std::string>{kPlatform});
}

TEST_F(BundleDownloadTest, TheCacheFolderFollowsThePlatform) {
    struct Case {
        const char* platform;
        const char* dataPath;
        std::string expected;
    };
    const std::string persistent = engine::Application::persistentDataPath();
    // The two mobile platforms use the persistent folder and ignore the data path. The desktop and
    // editor rows drop its last part, so "C:\Games\Q\Q_Data" gives "C:/Games/Q/" with forward
    // slashes. The web row keeps the path whole. Outside mobile the bundle folder is
    // StandaloneWindows.
    const Case cases[] = {
        {"Android", "/x/data", persistent + "/AssetBundles/1.0.0/StandaloneAndroid/"},
        {"IPhonePlayer", "/x/data", persistent + "/AssetBundles/1.0.0/StandaloneiOS/"},
        {"WindowsPlayer", "C:\\Games\\Q\\Q_Data", "C:/Games/Q/AssetBundles/1.0.0/StandaloneWindows/"},
        {"OSXEditor", "/Users/a/q/Assets", "/Users/a/q/AssetBundles/1.0.0/StandaloneWindows/"},
        {"LinuxPlayer", "/opt/q/q_Data", "/opt/q/AssetBundles/1.0.0/StandaloneWindows/"},
        {"WebGLPlayer", "/srv/q", "/srv/q/AssetBundles/1.0.0/StandaloneWindows/"},
    };
    // A copy, not a reference: the settings are shared by the whole process and are put back after
    // the loop. The loop uses EXPECT, so a failed row does not skip that.
    const engine::Application::Settings kept = engine::Application::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        engine::Application::Current().platform = c.platform;
        engine::Application::Current().dataPath = c.dataPath;
        EXPECT_EQ(downloader().DownloadLocalPath(), c.expected);
    }
    engine::Application::Current() = kept;
}

TEST_F(BundleDownloadTest, AManifestReadFromTheCacheMapsEveryHashToItsBundle) {
    using Get = AssetBundleDownloader::GetAssetBundle;
    // Before the first run there is no file at the path, and the read has to say so.
    Get missing;
    missing.Link = cache() + kPlatform;
    EXPECT_FALSE(missing.Get_AssetBundle_Local());

    Run();
    Get local;
    local.Link = cache() + kPlatform;
    ASSERT_TRUE(local.Get_AssetBundle_Local());
    // The map is keyed by hash, so equal sizes show that no two bundles fell onto the same key.
    ASSERT_EQ(local.Manifest.size(), LocalEntries().size());
    for (const auto& e : LocalEntries()) {
        ASSERT_TRUE(local.Manifest.count(e.hash)) << e.name;
        EXPECT_EQ(local.Manifest.at(e.hash).BundleName, e.name);
        EXPECT_EQ(local.Manifest.at(e.hash).Hash, e.hash);
    }

    std::ofstream(cache() + kPlatform, std::ios::binary | std::ios::trunc) << "not a manifest";
    Get damaged;
    damaged.Link = cache() + kPlatform;
    EXPECT_TRUE(damaged.Get_AssetBundle_Local()) << "a file is there";
    // The return value tells whether a file was there, not whether it could be read. A caller has
    // to look at the map to know that it holds entries.
    EXPECT_TRUE(damaged.Manifest.empty());
}

TEST_F(BundleDownloadTest, AChangedBundleDownloadsAlone) {
    Run();
    const std::string old = ReadAll(servedDir() / "scene" / "scene3");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // With the size unchanged, the content hash in the manifest is what marks this version as new.
    // The second case changes the size as well.
    std::string sameSize = old;
    sameSize.back() = static_cast<char>(sameSize.back() ^ 0x01);
    for (const Case& c : {Case{"same size", sameSize}, Case{"other size", old + "more"}}) {
        SCOPED_TRACE(c.what);
        Republish("scene/scene3", c.bytes);
        Run();
        EXPECT_FALSE(downloader().Error);
        EXPECT_EQ(bundleGets(), (std::vector<std::string>{kPlatform, "scene/scene3"}));
        EXPECT_EQ(ReadAll(cache() + "scene/scene3"), c.bytes);
        EXPECT_EQ(ReadAll(cache() + kPlatform), ReadAll(servedDir() / kPlatform));
    }
}

TEST_F(BundleDownloadTest, ThreeBundlesOfAMillionBytesAskForTwoMiBAndCountEightFiles) {
    // A server of its own: three bundles of 1,000,000 bytes.
    fs::remove_all(servedDir());
    fs::create_directories(servedDir() / "big");
    engine::BundleManifest m;
    for (const char* name : {"big/one", "big/two", "big/three"}) {
        const std::string bytes(1'000'000, name[4]);
        std::ofstream(servedDir() / name, std::ios::binary) << bytes;
        // Each bundle gets its companion file, because the downloader fetches and counts those
        // too.
        std::ofstream(servedDir() / (std::string(name) + ".manifest"), std::ios::binary) << name;
        engine::BundleManifest::Entry e;
        e.name = name;
        e.hash[0] = static_cast<uint8_t>(name[4]);
        e.size = bytes.size();
        e.sha256 = engine::Sha256::Of(bytes);
        ASSERT_TRUE(m.Add(e));
    }
    std::ofstream(servedDir() / kPlatform, std::ios::binary) << m.Serialize();
    std::ofstream(servedDir() / (std::string(kPlatform) + ".manifest"), std::ios::binary) << "platform";

    // Stops at the prompt, so its text can be read before a second run accepts it.
    Run(false);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->object()->name(), "PopupConnection");
    // 3,000,000 bytes divided by 1,048,576 is about 2.86, and the prompt shows the whole part, 2.
    EXPECT_NE(PopupTexts().find(downloader().BundleDownload1 + "2" + downloader().BundleDownload2),
              std::string::npos)
        << PopupTexts();
    Run();
    // Three bundles and their three companions, then the platform manifest and its companion: 6 +
    // 2 = 8.
    EXPECT_EQ(downloader().total_count, 8.f);
    EXPECT_EQ(downloader().DownloadCount, 8);
    EXPECT_FALSE(downloader().Error);
    EXPECT_EQ(LocalEntries().size(), 3u);
}

TEST_F(BundleDownloadTest, ABundleAnswered404StillFetchesItsCompanionAndKeepsTheOldManifest) {
    Run();
    const std::string before = ReadAll(cache() + kPlatform);
    const std::string oldFile = ReadAll(cache() + "scene/scene3");
    Republish("scene/scene3", "new scene three");
    // The other bundles are unchanged, so this failing one is the whole download of the run.
    bundleServer_->failWith("GET", ServedPath("scene/scene3"), 404, "");
    Run();
    EXPECT_TRUE(downloader().Error);
    EXPECT_EQ(ReadAll(cache() + "scene/scene3"), oldFile);  // nothing written for it
    EXPECT_EQ(ReadAll(cache() + kPlatform), before);
    bool companion = false;
    // The raw request log is searched, because bundleGets() leaves companions out.
    for (const auto& r : bundleServer_->requests())
        if (r.method == "GET" && r.path == ServedPath("scene/scene3.manifest")) companion = true;
    EXPECT_TRUE(companion);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->object()->name(), "PopupError");
}

TEST_F(BundleDownloadTest, AnIdenticalManifestShowsAHundredPercentWithoutAPrompt) {
    Run();
    // The first run's consent is dropped from the count, so a prompt in the second run would show
    // as 1.
    prompts = 0;
    Run();
    // Read as the run ends: the finish then fades the bar out and resets it.
    AssetBundleInfoController* bar = downloader().infoController.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(prompts, 0);
    // Full although nothing was downloaded, so a run without work does not leave the bar at zero.
    EXPECT_EQ(bar->value(), 1.f);
    EXPECT_EQ(bar->progressText(), "100%");
    EXPECT_EQ(bar->contentText(), "");
    EXPECT_TRUE(manager().isInitialize);
}

// Costs real time: the frames wait out the time-out on a socket that stays silent.
TEST_F(BundleDownloadTest, AHeldSizeQueryTimesOutAndCountsAsNothing) {
    // The server answers HEAD as GET: holding the path holds its size query.
    bundleServer_->hang("GET", ServedPath("scene/scene2"));
    const double start = world().clock().unscaledTime();
    // Started directly instead of through Run(), which would press the prompt's button as soon as
    // it appeared. The test has to look at the prompt and the held query first.
    manager().StartTask(manager().Initialize_Routine());
    stepUntil([&] { return topPopup() != nullptr; }, 30 * 30);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->object()->name(), "PopupConnection");
    EXPECT_EQ(bundleServer_->hungCount(), 1u);
    // The prompt may not come before the time-out has passed. Half a second of slack covers the
    // difference between the frame clock and the socket's own timing.
    EXPECT_GE(world().clock().unscaledTime() - start, AssetBundleDownloader::kHeadTimeoutSeconds - 0.5);
    // The route goes first, so that the real download of the same path is answered, and then the
    // held query is let go.
    bundleServer_->clearRoutes();
    bundleServer_->releaseHung();
    Press("Popups/PopupConnection/Panel/Button0");
    stepUntil([&] { return !downloader().running(); });
    EXPECT_FALSE(downloader().Error);
    // The unanswered query added nothing to the announced size, but its bundle is still
    // downloaded.
    EXPECT_EQ(LocalEntries().size(), kSampleBundles);
}

TEST_F(BundleDownloadTest, TheDebugLogHasALineForEveryFileFetched) {
    Run();
    Republish("scene/scene2", "new scene two");
    Republish("scene/scene3", "new scene three");
    bundleServer_->failWith("GET", ServedPath("scene/scene3"), 404, "");
    // Switched on after the first run and followed by a cleared log, so the counts below belong to
    // the second run.
    downloader().DebugMsg = true;
    log().Clear();
    Run();
    // Of the two new bundles one arrives and one is answered with 404, while the companions of
    // both arrive: one success, one failure, two index lines.
    EXPECT_EQ(log().Count("<color=green>下載資源包成功！</color>"), 1) << log().Dump();
    EXPECT_EQ(log().Count("<color=red>下載資源包失敗。</color>"), 1);
    EXPECT_EQ(log().Count("<color=green>下載資源包索引資料成功！</color>"), 2);
    EXPECT_FALSE(log().Contains("下載平台包"));  // stopped before the platform manifest

    bundleServer_->clearRoutes();
    log().Clear();
    Run();
    // Both bundles are fetched again, since the failed run kept the old manifest. This time the
    // platform manifest and its companion follow.
    EXPECT_EQ(log().Count("<color=green>下載資源包成功！</color>"), 2);
    EXPECT_EQ(log().Count("<color=green>下載資源包索引資料成功！</color>"), 2);
    EXPECT_EQ(log().Count("<color=green>下載平台包成功！</color>"), 1);
    EXPECT_EQ(log().Count("<color=green>下載平台包索引資料成功！</color>"), 1);

    log().Clear();
    // With everything current, one line reports the bundles and one their index data.
    Run();
    EXPECT_EQ(log().Count("<color=green>資源包已經為最新版。</color>"), 1);
    EXPECT_EQ(log().Count("<color=green>資源包索引資料已經為最新版。</color>"), 1);
}

// The loading canvas and the progress bar, sampled after every frame from the moment a handler runs.
struct Sample {
    // Seconds of unscaled time since the recording began.
    double t;
    float canvas;
    bool blocks;
    float bar;
    std::string progress;
};

// Watches the fades of the loading canvas and the bar frame by frame. Tests set a starting picture
// with Show(), call a handler of the manager directly and compare the recorded samples with the
// times at which each fade should start and end.
class BundleFadeTest : public BundleDownloadTest {
protected:
    static constexpr const char* kBar = "GameLoop/LoadingCanvas/BundleProgress";
    engine::CanvasGroup& canvas() { return *manager().LoadingCanvas_CG.get(); }
    engine::CanvasGroup& barGroup() { return *manager().Slider_CG.get(); }
    AssetBundleInfoController& bar() { return *driver().Get<AssetBundleInfoController>(kBar); }

    // Steps a frame before taking each sample, so the first one already shows the effect of a
    // handler called just before and its time is above zero. The callback runs right after its
    // sample, for state that the sample does not hold.
    std::vector<Sample> Record(double seconds, const std::function<void(const Sample&)>& each = {}) {
        std::vector<Sample> out;
        const double start = world().clock().unscaledTime();
        while (world().clock().unscaledTime() - start < seconds) {
            world().Step();
            out.push_back({world().clock().unscaledTime() - start, canvas().alpha(), canvas().blocksRaycasts,
                           barGroup().alpha(), bar().progressText()});
            if (each) each(out.back());
        }
        return out;
    }
    // Sets the values at once, without a fade, as the starting point for the handler under test.
    void Show(float canvasAlpha, float barAlpha, bool blocks) {
        canvas().setAlpha(canvasAlpha);
        canvas().blocksRaycasts = blocks;
        barGroup().setAlpha(barAlpha);
    }
};

TEST_F(BundleFadeTest, TheBarAndItsTextsAreReachableOnTheShellsLoadingCanvas) {
    ASSERT_NE(driver().Get<AssetBundleInfoController>(kBar), nullptr);
    // The manager, the downloader and the loader have to share this one bar, or progress would be
    // written to something that is not on screen.
    EXPECT_EQ(manager().infoController.get(), &bar());
    EXPECT_EQ(downloader().infoController.get(), &bar());
    EXPECT_EQ(QZVScript::AssetBundleLoader::Instance()->infoController.get(), &bar());
    for (const char* part : {"/LoadingSlider", "/LoadingProgress", "/LoadingContent"})
        EXPECT_NE(driver().Find(std::string(kBar) + part), nullptr) << part;
    EXPECT_EQ(barGroup().alpha(), 0.f);  // hidden until a download or a scene load shows it
}

TEST_F(BundleFadeTest, TheGlowAndTheMarkerRideOnTheFillsEnd) {
    stepFrames(2);  // the bar registers on its first frame
    auto* slider = driver().Get<engine::Slider>(std::string(kBar) + "/LoadingSlider");
    auto* follow = driver().Get<engine::UiRect>(std::string(kBar) + "/LoadingSlider/Follow");
    engine::Object* light = driver().Find(std::string(kBar) + "/LoadingSlider/Light");
    ASSERT_TRUE(slider && follow && light && slider->fillRect.get());
    // The parent of the fill is what gets hidden at zero, not the fill itself.
    engine::Object* area = slider->fillRect->object()->parent();
    const float h = follow->size().y;
    // The fill is 800 wide at 1; w = fill width x value - 19.
    struct Case {
        float value;
        bool fillShown;
        float w;
    };
    // At 0.5 the fill is 400 wide, and times the value again less 19 gives 181; the marker is 181
    // + 91 = 272 wide. At 1 the two are 781 and 872. At 0 they are -19 and 72, with the fill
    // hidden.
    for (const Case& c : {Case{0.5f, true, 800.f * 0.5f * 0.5f - 19.f}, Case{1.f, true, 800.f - 19.f},
                          Case{0.f, false, -19.f}}) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        EXPECT_EQ(area->activeSelf(), c.fillShown);
        EXPECT_FLOAT_EQ(follow->size().x, c.w + 91.f);
        // The height was read before the loop and must not change with the value.
        EXPECT_FLOAT_EQ(follow->size().y, h);
        EXPECT_FLOAT_EQ(light->localPosition.x, c.w);
        EXPECT_FLOAT_EQ(light->localPosition.y, 0.f);
    }
}

TEST_F(BundleFadeTest, ConsentLoadsTheLoadingPageAndFadesTheCanvasAndTheBarIn) {
    // Assigned by hand, because the handler is called here without the routine that leads up to
    // it.
    manager()._abdownloader = &downloader();
    manager().DownloadCompareDiffEvent();
    EXPECT_TRUE(downloader().IsDownloadNewData);
    auto samples = Record(0.7);
    for (const Sample& s : samples) EXPECT_TRUE(s.blocks) << s.t;  // from the fade's start
    // The fifth frame lies inside the fade, where both values must be under way and neither a jump
    // to the end nor still at the start.
    EXPECT_GT(samples[4].canvas, 0.f);
    EXPECT_LT(samples[4].canvas, 1.f);
    EXPECT_GT(samples[4].bar, 0.f);  // together with the canvas
    EXPECT_EQ(samples.back().canvas, 1.f);
    EXPECT_EQ(samples.back().bar, 1.f);
    EXPECT_EQ(world().scenes().activeScene().name, AssetBundleManager::kDownloadBackdropScene);
    EXPECT_NE(driver().Dump().find("BundleProgress/LoadingSlider"), std::string::npos) << driver().Dump();
}

TEST_F(BundleFadeTest, TheFinishFadesTheBarOutAndTheCanvasAQuarterSecondLater) {
    Show(1.f, 1.f, true);
    // A text other than the reset one, so the moment at which the bar is cleared shows in the
    // samples.
    bar().SetInfo(1.f, "100%", "");
    manager().DownloadFinishedEvent();
    auto samples = Record(1.0);
    for (const Sample& s : samples) {
        // Up to this point just the bar may fade; the canvas stays full and keeps blocking the
        // pointer.
        if (s.t <= AssetBundleManager::kFadeOverlapSeconds) {
            EXPECT_EQ(s.canvas, 1.f) << s.t;
            EXPECT_TRUE(s.blocks) << s.t;
        }
        // Inside this window both fades are under way. The times between the checked windows are
        // left open, since the frames do not fall exactly on a fade's start or end.
        if (s.t >= 0.34 && s.t <= 0.5) {
            EXPECT_LT(s.canvas, 1.f) << s.t;
            EXPECT_GT(s.canvas, 0.f) << s.t;
            EXPECT_FALSE(s.blocks) << s.t;  // from that fade's start
            EXPECT_LT(s.bar, 1.f) << s.t;
        }
        // The text has to last while the bar is still visible, or the player would see it drop to
        // 0% during the fade.
        if (s.t < 0.5) {
            EXPECT_EQ(s.progress, "100%") << s.t;
        }
        if (s.t >= 0.6) {
            EXPECT_EQ(s.bar, 0.f) << s.t;
            EXPECT_EQ(s.progress, "0%") << s.t;  // at the bar's fade end
        }
    }
    EXPECT_EQ(bar().value(), 0.f);
    EXPECT_TRUE(manager().isInitialize);
}

TEST_F(BundleFadeTest, ASceneLoadFadesInAndAsksForItsBundlesOnlyWhenTheBarIsIn) {
    Show(0.f, 0.f, false);
    // Leftovers of an earlier download, which the load has to clear before the bar becomes
    // visible.
    bar().SetInfo(1.f, "100%", "Download Success!");
    manager()._isLoadDone = false;
    manager().LoadEvent(3);
    // The time of the request is not recorded anywhere, so the failure flag is watched after each
    // frame as a sign that the load was asked for.
    auto samples = Record(1.0, [&](const Sample& s) {
        // No cache here, so the load fails as soon as it is asked for.
        const bool asked = manager()._isLoadFailed;
        // The bar starts after a quarter second and needs about half a second, so the request
        // falls near 0.75. Between 0.74 and 0.85 nothing is checked, which leaves room for a few
        // frames.
        if (s.t < 0.74) {
            EXPECT_FALSE(asked) << s.t;
        } else if (s.t > 0.85) {
            EXPECT_TRUE(asked) << s.t;
        }
    });
    EXPECT_TRUE(samples.front().blocks);  // from the canvas fade's start
    EXPECT_EQ(samples.front().progress, "0%");
    for (const Sample& s : samples) {
        if (s.t <= AssetBundleManager::kFadeOverlapSeconds) {
            EXPECT_EQ(s.bar, 0.f) << s.t;  // the bar waits a quarter second
        } else if (s.t >= 0.3 && s.t <= 0.7) {
            EXPECT_GT(s.bar, 0.f) << s.t;
        }
    }
    // The list is filled even though the load failed, so it shows what was asked for and in which
    // order.
    EXPECT_EQ(manager().requested(),
              (std::vector<std::string>{"language/language", "scene/sceneall", "scene/scene3"}));
    EXPECT_FALSE(canvas().blocksRaycasts);  // the error popup takes the pointer
}

}  // namespace
