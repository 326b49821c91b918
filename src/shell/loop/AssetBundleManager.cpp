#include "shell/loop/AssetBundleManager.h"

#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/tasks/Waits.h"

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

void AssetBundleManager::LoadEvent(int sceneSort) {
    SceneSort = sceneSort;
    StartTask(LoadRoutine());
}

engine::Task AssetBundleManager::LoadRoutine() {
    for (int i = 0; i < framesUntilDone; ++i) co_await engine::NextFrame{};
    _isLoadDone = true;
}
