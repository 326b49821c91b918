#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

class AssetBundleInfoController;

namespace QZVScript {

// One bundle of a manifest, as the comparison sees it.
struct AssetBundleData {
    std::string BundleName;
    engine::BundleManifest::Hash128 Hash{};
};

// Brings the local bundle cache up to date with the bundle server after a login: compares the
// server's platform manifest with the local one, asks the player with the size, downloads each
// changed bundle with its ".manifest" companion, and writes the platform manifest last.
class AssetBundleDownloader : public engine::Component {
public:
    // One platform manifest, fetched from the server or read from the cache: its bytes, what they
    // parse to, and the map from every bundle's hash to its name and hash.
    class GetAssetBundle {
    public:
        using ManifestMap = std::map<engine::BundleManifest::Hash128, AssetBundleData>;

        std::string Link;
        ManifestMap Manifest;
        // The manifest as read; the local one is kept for its sizes, which the comparison checks.
        std::optional<engine::BundleManifest> ManifestBundle;
        std::string Bytes;  // as fetched; the platform manifest is written from them
        bool Error = false;
        std::string Refusal;  // why a reply that came was no manifest; empty otherwise
        std::vector<std::function<void()>>* DownloadNetworkErrorEvent = nullptr;
        std::vector<std::function<void()>>* DownloadCompareDiffEvent = nullptr;

        // Fetches Link within kManifestTimeoutSeconds. A network or HTTP error is logged, fires the
        // network-error event and sets Error; a reply that is no manifest sets Error and Refusal.
        engine::Task Get_AssetBundle_Online();
        // False when no file is at Link; else reads it and fills Manifest (empty when it does not
        // parse).
        bool Get_AssetBundle_Local();
        static ManifestMap Get_AssetBundleData(const engine::BundleManifest& bundle);
    };

    // The platform manifest is small; the server's is read into memory.
    static constexpr int kManifestTimeoutSeconds = 10;
    static constexpr int kHeadTimeoutSeconds = 10;
    static constexpr int kDownloadTimeoutSeconds = 600;
    // Companions are a few lines; a bundle larger than the format's limit is refused.
    static constexpr uint64_t kMaxCompanionBytes = 64u << 10;

    static AssetBundleDownloader* Instance();

    std::string Network_Link;
    std::string Bundle_Version = "1.0.0";
    std::string Folder = "AssetBundles";
    engine::Ref<AssetBundleInfoController> infoController;
    bool DebugMsg = false;
    std::function<void()> DownloadFinishedEvent;
    std::vector<std::function<void()>> DownloadNetworkErrorEvent;
    std::vector<std::function<void()>> DownloadCompareDiffEvent;
    // Ours: a run that the design ends without any event reports here, with the reason.
    std::function<void(const std::string& why)> DownloadFailedEvent;
    bool IsDownloadNewData = false;
    bool Error = false;
    float Start_Progress = 0.f, End_Progress = 0.f, total_count = 0.f, current_progress = 0.f,
          total_progress = 0.f;
    int DownloadCount = 0;
    uint64_t totalSize = 0;

    std::string strbtnConfirm = "Confirm";
    std::string strbtnCacnel = "Cancel";
    std::string TipTitle = "Tip";
    std::string BundleDownload1 = "Package size：";
    std::string BundleDownload2 =
        "MB.Connect to a wifi network to download when package over 150MB。Are you downloading package?";
    std::string textDownload = "Download";
    std::string textExit = "Exit";
    std::string textDownloadContent = "Downloading...";
    std::string textDownloadSuccess = "Download Success!";
    std::string folderName = "Scripts/00.Core/JsonData";
    std::string user_lang = "0";

    void StartDownload();
    void InitProgress();
    std::string PlatformName() const;
    std::string DownloadLocalPath() const;

    // Removes the ".part" files of killed downloads under folder; how many went.
    static size_t RemoveStaleParts(const std::string& folder);

    // The bundles of the last run that were fetched (tests read it).
    const std::vector<std::string>& changedBundles() const { return changed_; }
    bool running() const { return running_; }

protected:
    void OnCreate() override;

private:
    engine::Task DownloadRun();
    engine::Task GetFileSize(std::vector<std::string> names);
    engine::Task Download(std::string link, std::string folderpath, std::string filepath, std::string format,
                          const engine::BundleManifest::Entry* expect);
    void NetworkError(const std::string& error);
    void Failed(const std::string& why);
    void Show(float value, const std::string& progress, const std::string& content);
    void LogStep(bool ok, const std::string& success, const std::string& failure) const;

    std::vector<std::string> changed_;
    bool running_ = false;
    bool fileFailed_ = false;
    engine::TaskHandle run_;
};

}  // namespace QZVScript
