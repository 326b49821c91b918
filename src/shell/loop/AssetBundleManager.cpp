#include "shell/loop/AssetBundleManager.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"
#include "net/http/Message_JsonBundle.h"
#include "shell/loop/AssetBundleDownloader.h"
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
    co_await engine::WaitUntil([] { return QZVScript::AssetBundleLoader::Instance() != nullptr; });
    _abloader = QZVScript::AssetBundleLoader::Instance();
    if (_abdownloader == nullptr) {
        engine::Log::Error("AssetBundleManager: no downloader; the bundles cannot be brought up to date");
        co_return;
    }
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
    _abdownloader->StartDownload();
}

void AssetBundleManager::DownloadEvent() {
    if (_abdownloader) _abdownloader->StartDownload();
}

void AssetBundleManager::DownloadCompareDiffEvent() {
    if (_abdownloader) _abdownloader->IsDownloadNewData = true;
}

void AssetBundleManager::DownloadNetworkErrorEvent() {
    if (_hasErrorMsg) return;
    _hasErrorMsg = true;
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
        StartTask(StandInLoad());
        return;
    }
    LoadABAction(sceneSort, Dbundle);
}

engine::Task AssetBundleManager::StandInLoad() {
    for (int i = 0; i < framesUntilDone; ++i) co_await engine::NextFrame{};
    _isLoadDone = true;
}

void AssetBundleManager::LoadABAction(int sceneSort, const std::vector<Quorvale::DataBaseBundle>& dbundle) {
    std::vector<std::string> list;
    if (isFirst) {
        list.push_back("language/language");
        isFirst = false;
    }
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
    _isLoadDone = true;
}

void AssetBundleManager::LoadFailed(const std::string& why) {
    engine::Log::Error("AssetBundleManager: the bundles of scene " + std::to_string(SceneSort) +
                       " did not load: " + why);
    loadError = why;
    _isLoadFailed = true;
}
