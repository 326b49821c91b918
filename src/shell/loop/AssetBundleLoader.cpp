/*
 * Runs one bundle load at a time as a task spread over frames. LoadAssetBundle stops the running
 * task and starts a new one, which unloads the previous bundles, reads the local manifest, expands
 * the requested names into loadList_ and loads that list one by one into ABList. The manifest
 * fills the first half of the progress and the bundles share the second. A run that is not
 * replaced ends by handing ABList to the finish callback or, through Fail, a reason to the failure
 * callback.
 */
#include "shell/loop/AssetBundleLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "data/lang/LanguageManager.h"
#include "engine/bundles/AssetBundleRequest.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"
#include "shell/loop/AssetBundleDownloader.h"
#include "shell/loop/AssetBundleInfoController.h"

namespace QZVScript {
namespace {

engine::Ref<AssetBundleLoader> g_instance;
engine::StaticReset g_reset([] { g_instance.reset(); });

// Two decimals, halves to even (the default rounding mode).
float Round2(double x) { return static_cast<float>(std::nearbyint(x * 100.0) / 100.0); }

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

AssetBundleLoader* AssetBundleLoader::Instance() { return g_instance.get(); }

void AssetBundleLoader::OnCreate() {
    if (g_instance.get() != nullptr && g_instance.get() != this) {
        engine::Log::Warning("AssetBundleLoader: an instance already exists; this one stays disabled");
        SetEnabled(false);
        return;
    }
    g_instance = engine::Ref<AssetBundleLoader>(this);
}

void AssetBundleLoader::OnFirstFrame() { _ABDownloader = AssetBundleDownloader::Instance(); }

std::string AssetBundleLoader::PlatformManifestPath() const {
    // Before OnFirstFrame has run the member is still null, so the shared downloader is asked
    // instead.
    AssetBundleDownloader* d = _ABDownloader ? _ABDownloader : AssetBundleDownloader::Instance();
    if (d == nullptr) return {};
    return d->DownloadLocalPath() + d->PlatformName();
}

void AssetBundleLoader::LoadAssetBundle(std::vector<std::string> names) {
    // The old task is stopped first; two running at once would both write ABList, loadList_ and
    // the progress fields.
    StopTask(LoadAssetBundleIEnum);
    LoadAssetBundleIEnum = StartTask(LoadAssetBundleIE(std::move(names)));
}

void AssetBundleLoader::UnloadAssetBundle() {
    ManifestBundle.reset();
    // Clearing the map only drops its share of each bundle, so Unload is called explicitly for
    // bundles that others still hold.
    for (auto& [name, bundle] : ABList)
        if (bundle) bundle->Unload();
    ABList.clear();
}

void AssetBundleLoader::Show() {
    // Start_Progress counts in percent while the slider gets a fraction: 37 becomes 0.37 and
    // "37%".
    if (auto* bar = infoController.get())
        bar->SetInfo(Start_Progress * 0.01f, std::to_string(static_cast<int>(Start_Progress)) + "%", "");
}

// Only reports: the caller has to end its task with co_return afterwards.
void AssetBundleLoader::Fail(const std::string& logLine, const std::string& why) {
    engine::Log::Error(logLine);
    if (LoadFailedEvent) LoadFailedEvent(why);
}

engine::Task AssetBundleLoader::LoadAssetBundleIE(std::vector<std::string> names) {
    UnloadAssetBundle();
    total_progress = Start_Progress = End_Progress = current_progress = 0.f;
    total_count = 2.f;
    loadList_.clear();

    const std::string manifestPath = PlatformManifestPath();
    std::string bytes;
    engine::FileReadResult read =
        manifestPath.empty()
            ? engine::FileReadResult{engine::FileReadStatus::Missing, "no downloader"}
            : engine::FileRead::Whole(manifestPath, bytes, engine::BundleManifest::kMaxBytes);
    if (read.missing()) {
        Fail("<color=red>不存在的本地端索引文件路徑。</color>",
             "no local bundle manifest at " + manifestPath);
        co_return;
    }
    // The manifest is one small file: it loads within the first frame.
    const float manifestProgress = 1.f;
    for (;;) {
        // The first pass gives 1 / 2 + 0 = 0.5, so End_Progress is 50, the shown number goes from
        // 0 to 1 and the loop ends without waiting a frame.
        current_progress = manifestProgress / total_count + total_progress;
        End_Progress = current_progress * 100.f;
        if (Start_Progress < End_Progress) {
            Start_Progress += 1.f;
            Show();
        }
        if (current_progress >= 0.5f) break;
        co_await engine::NextFrame{};
    }
    total_progress = 0.5f;
    End_Progress = 50.f;
    std::string error = read.reason;
    if (read) ManifestBundle = engine::BundleManifest::Parse(bytes, &error);
    // UnloadAssetBundle emptied ManifestBundle, so a failed read ends here as well as a failed
    // parse; error holds the reason of whichever it was.
    if (!ManifestBundle) {
        Fail("<color=red>未讀取到索引文件。</color>", "the local bundle manifest is unreadable: " + error);
        co_return;
    }

    for (const std::string& requested : names) {
        const std::string name = Lower(requested);
        const engine::BundleManifest::Entry* entry = ManifestBundle->Find(name);
        // A name the manifest does not list is skipped without failing the load.
        if (entry == nullptr) continue;
        auto add = [this](const std::string& n) {
            if (std::find(loadList_.begin(), loadList_.end(), n) == loadList_.end()) loadList_.push_back(n);
        };
        add(name);
        for (const std::string& dep : ManifestBundle->GetAllDependencies(name)) add(dep);
    }

    const std::string root = _ABDownloader ? _ABDownloader->DownloadLocalPath() : std::string();
    const size_t n = loadList_.size();
    for (size_t i = 1; i <= n; ++i) {
        const std::string& name = loadList_[i - 1];
        std::optional<engine::AssetBundleRequest::Expected> expected;
        if (const engine::BundleManifest::Entry* entry = ManifestBundle->Find(name))
            expected = engine::AssetBundleRequest::Expected{entry->size, entry->sha256};
        auto request = engine::AssetBundleRequest::LoadFromFileAsync(root + name, name, expected);
        const double share = static_cast<double>(i) / static_cast<double>(n);
        // The progress at which bundle i is complete. With four bundles the first gives 0.25 * 0.5
        // + 0.5 = 0.625, rounded to 0.62, the third 0.875, rounded to 0.88, and the last 1.
        const float cap = Round2(share * 0.5 + 0.5);
        // Both sides are rounded alike, so a request at progress 1 meets cap exactly. With 200
        // bundles the first cap is 0.5025, rounded to 0.5, which current_progress already has:
        // this loop is skipped and the one after it completes the request.
        while (current_progress < cap) {
            request->Step();
            current_progress = Round2(total_progress + request->progress() * share * 0.5);
            End_Progress = current_progress * 100.f;
            // The shown number climbs by at most one per pass and never drops, even if the target
            // falls back when the next bundle starts.
            if (Start_Progress < End_Progress) {
                Start_Progress += 1.f;
                Show();
            }
            if (current_progress >= cap) break;
            co_await engine::NextFrame{};
        }
        while (!request->isDone()) request->Step();
        if (!request->assetBundle()) {
            // Cut short or damaged on disk: removed, so the next bundle check fetches it again
            // rather than trusting it at every login.
            std::error_code ec;
            const bool removed = std::filesystem::remove(root + name, ec);
            Fail("AssetBundleLoader: bundle " + name + " did not load: " + request->error() +
                     (removed ? "; removed from the cache" : ""),
                 "bundle " + name + " did not load");
            co_return;
        }
        const std::shared_ptr<engine::AssetBundle>& bundle = request->assetBundle();
        if (name == "language/language") {
            if (LanguageManager* lang = LanguageManager::Instance()) {
                // The callback captures the shared pointer by value, so the bundle object lives as
                // long as the callback is kept. Oversized text is reported as missing.
                lang->loadLanguage([bundle](const std::string& asset) -> std::optional<std::string> {
                    auto text = bundle->LoadTextAsset(asset);
                    if (text && text->size() > LanguageManager::kMaxTextAssetBytes) return std::nullopt;
                    return text;
                });
            }
        }
        ABList[name] = bundle;
    }
    if (DebugMsg) {
        int k = 0;
        for (const auto& [name, bundle] : ABList)
            engine::Log::Info("Bundle_" + std::to_string(++k) + " : " + name);
    }
    if (LoadFinishedEvent) LoadFinishedEvent(ABList);
}

}  // namespace QZVScript
