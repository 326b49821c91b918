/*
 * Links the bundle downloader and loader to the loading page and the state machine.
 * Initialize_Routine wires the downloader's events and starts it; a finished download sets
 * isInitialize and moves on to the player selection, while an error leads to a popup. For a scene,
 * LoadEvent fades the page in, LoadABAction hands the list from BundleList to the loader, and the
 * result arrives in LoadFinishedEvent or LoadFailed, which raise the flags. Fades go through one
 * queue, so overlapping requests play in order.
 */
#include "shell/loop/AssetBundleManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "net/http/Message_JsonBundle.h"
#include "shell/loop/AssetBundleDownloader.h"
#include "shell/loop/AssetBundleInfoController.h"
#include "shell/loop/AssetBundleLoader.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"

namespace {
engine::Ref<AssetBundleManager> g_instance;
engine::StaticReset g_reset([] { g_instance.reset(); });
}  // namespace

AssetBundleManager* AssetBundleManager::instance() { return g_instance.get(); }

void AssetBundleManager::OnCreate() {
    if (AssetBundleManager* existing = g_instance.get(); existing != nullptr && existing != this) {
        // The idle shell of a reloaded boot scene dies with that scene; the shared one stays.
        engine::Log::Warning("AssetBundleManager: an instance already exists; this one stays disabled");
        SetEnabled(false);
        return;
    }
    g_instance = engine::Ref<AssetBundleManager>(this);
}

engine::Task AssetBundleManager::Initialize_Routine() {
    _abdownloader = QZVScript::AssetBundleDownloader::Instance();
    // The loader registers itself in its own OnCreate, which may come after this call, so the
    // routine waits rather than failing.
    co_await engine::WaitUntil([] { return QZVScript::AssetBundleLoader::Instance() != nullptr; });
    _abloader = QZVScript::AssetBundleLoader::Instance();
    if (_abdownloader == nullptr) {
        engine::Log::Error("AssetBundleManager: no downloader; the bundles cannot be brought up to date");
        co_return;
    }
    // The handlers look the manager up when they run instead of capturing this, so an event that
    // finds no manager does nothing.
    _abdownloader->DownloadFinishedEvent = [] {
        if (auto* m = AssetBundleManager::instance()) m->DownloadFinishedEvent();
    };
    _abdownloader->DownloadNetworkErrorEvent = {[] {
        if (auto* m = AssetBundleManager::instance()) m->DownloadNetworkErrorEvent();
    }};
    _abdownloader->DownloadCompareDiffEvent = {[] {
        if (auto* m = AssetBundleManager::instance()) m->DownloadCompareDiffEvent();
    }};
    // A run that would end without an event shows the same way out as a network error.
    _abdownloader->DownloadFailedEvent = [](const std::string&) {
        if (auto* m = AssetBundleManager::instance()) m->DownloadNetworkErrorEvent();
    };
    // Each run may show its own error popup.
    _hasErrorMsg = false;
    isInitialize = false;
    // Started last, with the handlers wired and the flags cleared, so an event raised at once is
    // neither lost nor overwritten.
    _abdownloader->StartDownload();
}

void AssetBundleManager::DownloadEvent() {
    if (_abdownloader) _abdownloader->StartDownload();
}

// Fades run one after another in the order asked for: each request is one sequence, played when
// the one before it has ended.
void AssetBundleManager::AppendFades(FadeStep step) {
    pendingFades_.push_back(std::move(step));
    if (!fading_) PlayNextFades();
}

void AssetBundleManager::PlayNextFades() {
    if (pendingFades_.empty()) {
        fading_ = false;
        return;
    }
    fading_ = true;
    // Taken off the queue before it runs, so fades requested from inside a step line up behind it.
    FadeStep step = std::move(pendingFades_.front());
    pendingFades_.pop_front();
    DownloadTween = engine::Tweens::Sequence();
    // Unscaled: a screen that left the time scale at 0 must not stall a scene change.
    DownloadTween.SetUnscaled();
    DownloadTween.SetLink(object());
    step(DownloadTween);
    // Appended after the step has filled the sequence, so it falls at the end; on a still empty
    // sequence it would fire at time 0, before the fades.
    DownloadTween.AppendCallback([this] { PlayNextFades(); });
}

// A fade of a missing group still takes its time, so the steps after it keep their timing.
engine::Tween AssetBundleManager::Fade(engine::CanvasGroup* group, float to) {
    if (group != nullptr) return engine::Tweens::Fade(group, to, kFadeSeconds);
    // This tween runs from 0 to 0 and writes nothing, yet callers can still hang OnStart and
    // OnComplete on it: without a slider group LoadEvent still gets to LoadABAction.
    return engine::Tweens::To([] { return 0.f; }, [](float) {}, 0.f, kFadeSeconds);
}

void AssetBundleManager::CatchInput(bool on) {
    if (auto* g = LoadingCanvas_CG.get()) g->blocksRaycasts = on;
}

void AssetBundleManager::ResetBar() {
    if (auto* bar = infoController.get()) bar->SetInfo(0.f, "0%", "");
}

void AssetBundleManager::DownloadCompareDiffEvent() {
    // The loading page is the download's backdrop; the state machine is not involved.
    world().scenes().LoadSceneInBackground(kDownloadBackdropScene);
    if (_abdownloader) _abdownloader->IsDownloadNewData = true;
    AppendFades([this](engine::TweenSequence& s) {
        s.Insert(0.f, Fade(LoadingCanvas_CG.get(), 1.f).OnStart([this] { CatchInput(true); }));
        s.Insert(0.f, Fade(Slider_CG.get(), 1.f));
    });
}

void AssetBundleManager::DownloadNetworkErrorEvent() {
    // Later errors of the same run are dropped here, so they add neither a popup nor another fade.
    if (_hasErrorMsg) return;
    _hasErrorMsg = true;
    AppendFades([this](engine::TweenSequence& s) {
        s.Insert(0.f, Fade(LoadingCanvas_CG.get(), 0.f).OnStart([this] { CatchInput(false); }));
    });
    ::PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("AssetBundleManager: no popups for the download error");
        return;
    }
    Message_JsonBundle error;
    error.Level = "2";
    error.Title = "連線錯誤";
    error.Memo = "下載資源數據連線異常，請確認網路連線是否正常開啟。";
    error.Err = "E-700-01";
    GameLoop::ShowPopupMessage("PopupError", popups->GetError(error, "Retry", "Cancel"));
}

void AssetBundleManager::DownloadFinishedEvent() {
    AppendFades([this](engine::TweenSequence& s) {
        // The bar fades from 0 to 0.5 s and is reset only once it is invisible; the canvas fades
        // from 0.25 to 0.75 s and lets the pointer through from its start.
        s.Insert(0.f, Fade(Slider_CG.get(), 0.f).OnComplete([this] { ResetBar(); }));
        s.Insert(kFadeOverlapSeconds,
                 Fade(LoadingCanvas_CG.get(), 0.f).OnStart([this] { CatchInput(false); }));
    });
    // Set before the task starts, because the task waits for this flag.
    isInitialize = true;
    StartTask(MoveToSelectPlayer());
}

engine::Task AssetBundleManager::MoveToSelectPlayer() {
    co_await engine::WaitUntil([] { return instance() != nullptr && instance()->isInitialize; });
    if (GameLoop* loop = GameLoop::Instance()) loop->ScenceTransform("SelectPlayer");
}

void AssetBundleManager::LoadEvent(int sceneSort) {
    _isLoadFailed = false;
    loadError.clear();
    if (framesUntilDone >= 0) {
        SceneSort = sceneSort;
        requested_ = BundleList(sceneSort, Dbundle, isFirst);
        StartTask(StandInLoad());
        return;
    }
    AppendFades([this, sceneSort](engine::TweenSequence& s) {
        s.Insert(0.f, Fade(LoadingCanvas_CG.get(), 1.f).OnStart([this] {
            CatchInput(true);
            ResetBar();
        }));
        // The slider's fade runs from 0.25 to 0.75 s and the load begins at its end, when the
        // canvas fade, done at 0.5 s, is over. Dbundle is read at that moment, not when LoadEvent
        // is called.
        s.Insert(kFadeOverlapSeconds, Fade(Slider_CG.get(), 1.f).OnComplete([this, sceneSort] {
            LoadABAction(sceneSort, Dbundle);
        }));
    });
}

engine::Task AssetBundleManager::StandInLoad() {
    for (int i = 0; i < framesUntilDone; ++i) co_await engine::NextFrame{};
    _isLoadDone = true;
}

// Scene 2 with the language gives "language/language", "scene/sceneall", "scene/scene2". Scene 4
// adds the data bundles: dbundle[i] is paired with _dataBaseBundle[i] by index, up to the shorter
// of the two, so a _dataBaseBundle[0].name of "a" and a source name "b" give "a/b". Repeated data
// names are dropped.
std::vector<std::string> AssetBundleManager::BundleList(int sceneSort,
                                                        const std::vector<Quorvale::DataBaseBundle>& dbundle,
                                                        bool withLanguage) const {
    std::vector<std::string> list;
    if (withLanguage) list.push_back("language/language");
    list.push_back("scene/sceneall");
    list.push_back("scene/scene" + std::to_string(sceneSort));
    if (sceneSort == 4) {
        for (size_t i = 0; i < dbundle.size() && i < _dataBaseBundle.size(); ++i)
            for (const Quorvale::BundleData& entry : dbundle[i]._bundleData)
                for (const std::string& n : entry.BundleSourceName) {
                    std::string name = _dataBaseBundle[i].name + "/" + n;
                    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
                }
    }
    return list;
}

void AssetBundleManager::LoadABAction(int sceneSort, const std::vector<Quorvale::DataBaseBundle>& dbundle) {
    std::vector<std::string> list = BundleList(sceneSort, dbundle, isFirst);
    // Cleared after the list is built, so later loads through here leave out the language bundle.
    isFirst = false;
    SceneSort = sceneSort;
    requested_ = list;
    if (_abloader == nullptr) _abloader = QZVScript::AssetBundleLoader::Instance();
    if (_abloader == nullptr) {
        LoadFailed("no bundle loader");
        return;
    }
    // Wired here too, so a scene load before any download still reports.
    _abloader->LoadFinishedEvent = [](BundleMap& map) {
        if (auto* m = AssetBundleManager::instance()) m->LoadFinishedEvent(map);
    };
    _abloader->LoadFailedEvent = [](const std::string& why) {
        if (auto* m = AssetBundleManager::instance()) m->LoadFailed(why);
    };
    _abloader->LoadAssetBundle(std::move(list));
}

void AssetBundleManager::LoadFinishedEvent(BundleMap& map) {
    _Assetbundle = &map;
    // Only the bar fades. The loading canvas keeps its alpha but stops taking the pointer at once,
    // without waiting for the fade queue.
    AppendFades([this](engine::TweenSequence& s) { s.Insert(0.f, Fade(Slider_CG.get(), 0.f)); });
    CatchInput(false);
    // Raised last, when _Assetbundle already points at the loaded map.
    _isLoadDone = true;
}

void AssetBundleManager::LoadFailed(const std::string& why) {
    engine::Log::Error("AssetBundleManager: the bundles of scene " + std::to_string(SceneSort) +
                       " did not load: " + why);
    loadError = why;
    // The error popup that follows must take the pointer.
    AppendFades([this](engine::TweenSequence& s) { s.Insert(0.f, Fade(Slider_CG.get(), 0.f)); });
    CatchInput(false);
    // Raised after loadError is filled, so whoever sees the flag finds the reason.
    _isLoadFailed = true;
}
