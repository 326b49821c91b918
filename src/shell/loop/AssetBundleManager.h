#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/DataBaseBundle.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace QZVScript {
class AssetBundleDownloader;
class AssetBundleLoader;
}  // namespace QZVScript

// Decides which bundles a scene needs, starts the first download after login, and raises
// _isLoadDone for the state machine once a scene's bundles are loaded (_isLoadFailed, with
// loadError, when they cannot be).
class AssetBundleManager : public engine::Component {
public:
    using BundleMap = std::map<std::string, std::shared_ptr<engine::AssetBundle>>;

    static AssetBundleManager* instance();

    engine::Task Initialize_Routine();
    void DownloadEvent();
    void DownloadFinishedEvent();
    void DownloadNetworkErrorEvent();
    void DownloadCompareDiffEvent();
    void LoadEvent(int sceneSort);
    void LoadABAction(int sceneSort, const std::vector<Quorvale::DataBaseBundle>& dbundle);
    void LoadFinishedEvent(BundleMap& map);

    QZVScript::AssetBundleDownloader* _abdownloader = nullptr;
    QZVScript::AssetBundleLoader* _abloader = nullptr;
    std::vector<Quorvale::DataBaseBundle> _dataBaseBundle;
    std::vector<Quorvale::DataBaseBundle> Dbundle;
    // The loader's map of the last completed load (it empties when the next load starts).
    const BundleMap* _Assetbundle = nullptr;
    bool _isLoadDone = false;
    bool _isLoadFailed = false;
    std::string loadError;
    bool _hasErrorMsg = false;
    int SceneSort = -1;
    bool isFirst = true;
    bool isInitialize = false;
    // Test stand-in: when 0 or more, any scene's bundles are reported loaded after that many
    // frames and nothing is read from the cache.
    int framesUntilDone = -1;

    // The last list handed to the loader (tests read it).
    const std::vector<std::string>& requested() const { return requested_; }

protected:
    void OnCreate() override;

private:
    engine::Task StandInLoad();
    engine::Task MoveToSelectPlayer();
    void LoadFailed(const std::string& why);
    std::vector<std::string> requested_;
};
