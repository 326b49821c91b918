#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/DataBaseBundle.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tweens/TweenSequence.h"

class AssetBundleInfoController;
namespace engine {
class CanvasGroup;
}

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

    static constexpr float kFadeSeconds = 0.5f;
    // The second fade of a pair starts this long after the first.
    static constexpr float kFadeOverlapSeconds = 0.25f;
    static constexpr const char* kDownloadBackdropScene = "90.SceneLoadingPage";

    static AssetBundleManager* instance();

    engine::Task Initialize_Routine();
    void DownloadEvent();
    void DownloadFinishedEvent();
    void DownloadNetworkErrorEvent();
    void DownloadCompareDiffEvent();
    void LoadEvent(int sceneSort);
    void LoadABAction(int sceneSort, const std::vector<Quorvale::DataBaseBundle>& dbundle);
    void LoadFinishedEvent(BundleMap& map);

    engine::Ref<engine::CanvasGroup> Slider_CG;
    engine::Ref<engine::CanvasGroup> LoadingCanvas_CG;
    engine::Ref<AssetBundleInfoController> infoController;
    // The fades playing now; the ones asked for meanwhile wait their turn (pendingFades_).
    engine::TweenSequence DownloadTween;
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
    // frames and nothing is read from the cache; requested() still gets the scene's list.
    int framesUntilDone = -1;

    // The last list handed to the loader, or to the stand-in (tests read it).
    const std::vector<std::string>& requested() const { return requested_; }

protected:
    void OnCreate() override;

private:
    using FadeStep = std::function<void(engine::TweenSequence&)>;
    void AppendFades(FadeStep step);
    void PlayNextFades();
    engine::Tween Fade(engine::CanvasGroup* group, float to);
    void CatchInput(bool on);
    void ResetBar();
    engine::Task StandInLoad();
    std::vector<std::string> BundleList(int sceneSort, const std::vector<Quorvale::DataBaseBundle>& dbundle,
                                        bool withLanguage) const;
    engine::Task MoveToSelectPlayer();
    void LoadFailed(const std::string& why);
    std::vector<std::string> requested_;
    std::deque<FadeStep> pendingFades_;
    bool fading_ = false;
};
