#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

class AssetBundleInfoController;

namespace QZVScript {

class AssetBundleDownloader;

// Loads a list of bundles with all their dependencies from the local cache, in order, showing the
// progress on the bar, and hands the loaded map to LoadFinishedEvent. A load that cannot finish
// (no or unreadable local manifest, a bundle file that does not load) ends in LoadFailedEvent.
class AssetBundleLoader : public engine::Component {
public:
    using BundleMap = std::map<std::string, std::shared_ptr<engine::AssetBundle>>;

    static AssetBundleLoader* Instance();

    void LoadAssetBundle(std::vector<std::string> names);
    void UnloadAssetBundle();
    std::string PlatformManifestPath() const;

    std::optional<engine::BundleManifest> ManifestBundle;
    BundleMap ABList;
    float Start_Progress = 0.f;
    float End_Progress = 0.f;
    float total_count = 2.f;
    float current_progress = 0.f;
    float total_progress = 0.f;
    engine::Ref<AssetBundleInfoController> infoController;
    bool DebugMsg = false;
    std::function<void(BundleMap&)> LoadFinishedEvent;
    std::function<void(const std::string& why)> LoadFailedEvent;
    AssetBundleDownloader* _ABDownloader = nullptr;
    engine::TaskHandle LoadAssetBundleIEnum;

    // The names of the last load list, in load order (read by tests and the log).
    const std::vector<std::string>& loadList() const { return loadList_; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Task LoadAssetBundleIE(std::vector<std::string> names);
    void Show();
    void Fail(const std::string& logLine, const std::string& why);
    std::vector<std::string> loadList_;
};

}  // namespace QZVScript
