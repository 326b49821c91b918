// The bundle download and the scene bundle loads against a bundle server on loopback that serves a
// copy of the packed sample bundles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/lang/LanguageManager.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/core/World.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "gameserver/LocalGameServer.h"
#include "net/http/HttpConnection.h"
#include "shell/loop/AssetBundleDownloader.h"
#include "shell/loop/AssetBundleLoader.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "support/BootShellTest.h"

namespace {
namespace fs = std::filesystem;
using QZVScript::AssetBundleDownloader;

constexpr const char* kPlatform = "StandaloneAndroid";

class BundleDownloadTest : public qvtest::BootShellTest {
protected:
    BundleDownloadTest() {
        served_ = fs::path(dataDir()) / "served";
        fs::copy(fs::path(QV_BINARY_DIR) / "bundles", served_, fs::copy_options::recursive);
        qvtools::LocalGameServer::Options o;
        o.tls = false;
        o.bundleDir = served_;
        o.builtinAnswers = false;
        bundleServer_ = std::make_unique<qvtools::LocalGameServer>(o);
        EXPECT_TRUE(bundleServer_->start());
        Boot();
        Quorvale::HttpConnection::HttpConnection::instance()->Url_BundleServer = bundleServer_->baseUrl();
    }
    ~BundleDownloadTest() override { bundleServer_->stop(); }

    fs::path servedDir() const { return served_ / "1.0.0" / kPlatform; }
    std::string cache() { return AssetBundleDownloader::Instance()->DownloadLocalPath(); }
    AssetBundleManager& manager() { return *AssetBundleManager::instance(); }
    AssetBundleDownloader& downloader() { return *AssetBundleDownloader::Instance(); }

    // The bundle GETs of the run (HEADs and companions left out).
    std::vector<std::string> bundleGets() {
        std::vector<std::string> out;
        for (const auto& r : bundleServer_->requests()) {
            std::string tail =
                r.path.substr(std::string("/bundle/1.0.0/").size() + std::string(kPlatform).size() + 1);
            if (r.method == "GET" && tail.find(".manifest") == std::string::npos) out.push_back(tail);
        }
        return out;
    }

    // Starts a run as the login scene does; consents when asked; steps until the run ends.
    void Run(bool consent = true) {
        bundleServer_->clearRequests();
        manager().StartTask(manager().Initialize_Routine());
        if (!consent) {
            stepFrames(90);
            return;
        }
        stepUntil(
            [&] {
                if (consent && topPopup() && topPopup()->object()->name() == "PopupConnection") {
                    Press("Popups/PopupConnection/Panel/Button0");
                    ++prompts;
                }
                return stepsStarted_++ > 2 && !downloader().running();
            },
            3000);
        stepsStarted_ = 0;
    }

    std::vector<engine::BundleManifest::Entry> LocalEntries() {
        std::ifstream in(cache() + kPlatform, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        auto m = engine::BundleManifest::Parse(bytes);
        return m ? m->entries() : std::vector<engine::BundleManifest::Entry>{};
    }

    int prompts = 0;
    fs::path served_;
    std::unique_ptr<qvtools::LocalGameServer> bundleServer_;
    int stepsStarted_ = 0;
};

TEST_F(BundleDownloadTest, FirstRunDownloadsEverythingAfterConsentAndTheSecondNothing) {
    Run();
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(downloader().Error);
    EXPECT_EQ(LocalEntries().size(), 11u);
    for (const auto& e : LocalEntries()) EXPECT_TRUE(fs::is_regular_file(cache() + e.name)) << e.name;
    EXPECT_EQ(bundleGets().size(), 11u + 1u);  // every bundle and the server's manifest
    EXPECT_TRUE(manager().isInitialize);

    prompts = 0;
    Run();
    EXPECT_EQ(prompts, 0);  // nothing changed: no prompt
    EXPECT_EQ(bundleGets(), std::vector<std::string>{kPlatform});
}

TEST_F(BundleDownloadTest, AMissingLocalFileIsFetchedAgainAlone) {
    Run();
    fs::remove(cache() + "scene/scene3");
    Run();
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(bundleGets(), (std::vector<std::string>{kPlatform, "scene/scene3"}));
}

TEST_F(BundleDownloadTest, ATamperedFileIsRefusedAndTheManifestIsNotWritten) {
    {
        // Same size, one byte changed: only the file's hash tells.
        std::fstream f(servedDir() / "scene" / "scene2", std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(-1, std::ios::end);
        f.put('#');
    }
    Run();
    EXPECT_TRUE(downloader().Error);
    EXPECT_FALSE(fs::exists(cache() + "scene/scene2"));
    EXPECT_FALSE(fs::exists(cache() + "scene/scene2.part"));
    EXPECT_FALSE(fs::exists(cache() + kPlatform));  // the next login tries again
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->object()->name(), "PopupError");

    // A second run in the same session starts clean: without the player's answer it fetches nothing.
    Run(false);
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
    std::string evil = "../" + std::string(first.size() - 3, 'x');
    bytes.replace(bytes.find(first), first.size(), evil);
    std::ofstream(servedDir() / kPlatform, std::ios::binary | std::ios::trunc) << bytes;

    Run();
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
            return GameLoop::Instance()->sceneStateController()->NowSceneStateType() ==
                       SceneStateType::SelectPlayerState &&
                   GameLoop::Instance()->sceneStateController()->runBegin();
        },
        2000);
    auto* loader = QZVScript::AssetBundleLoader::Instance();
    EXPECT_EQ(manager().requested(),
              (std::vector<std::string>{"language/language", "scene/sceneall", "scene/scene2"}));
    ASSERT_NE(manager()._Assetbundle, nullptr);
    EXPECT_EQ(manager()._Assetbundle->size(), 3u);
    ASSERT_NE(LanguageManager::Instance(), nullptr);
    EXPECT_FALSE(LanguageManager::Instance()->GetText("Confirm").empty());

    // The battle: scene 4 needs effect/common; a category adds its folder + source names once.
    Quorvale::DataBaseBundle category;
    category.name = "effect";
    manager()._dataBaseBundle = {category};
    Quorvale::DataBaseBundle chosen;
    chosen._bundleData = {{"Fire", {"fireball", "fireball"}}};
    manager().Dbundle = {chosen};
    manager()._isLoadDone = false;
    manager().LoadEvent(4);
    stepUntil([&] { return manager()._isLoadDone || manager()._isLoadFailed; }, 600);
    EXPECT_EQ(manager().requested(),
              (std::vector<std::string>{"scene/sceneall", "scene/scene4", "effect/fireball"}));
    EXPECT_EQ(loader->loadList(), (std::vector<std::string>{"scene/sceneall", "scene/scene4", "effect/common",
                                                            "effect/fireball"}));
    ASSERT_TRUE(loader->ABList.count("effect/fireball"));
    EXPECT_TRUE(loader->ABList.at("effect/fireball")->LoadEffect("FIREBALL"));
}

TEST_F(BundleDownloadTest, ALoadWithoutALocalManifestFailsAtOnceInsteadOfWaiting) {
    manager()._isLoadDone = false;
    manager().LoadEvent(3);
    stepUntil([&] { return manager()._isLoadDone || manager()._isLoadFailed; }, 30);
    EXPECT_TRUE(manager()._isLoadFailed);
    EXPECT_FALSE(manager()._isLoadDone);
}

}  // namespace
