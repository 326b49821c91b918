/*
 * Updates the local bundle cache in one long task: fetch the server's manifest, compare it with
 * the local one, ask the player, download the changed files one by one, then store the platform
 * manifest. StartDownload resets the flags and launches DownloadRun, which awaits the helper
 * tasks. Those return nothing and report through shared members: Error for the whole run,
 * fileFailed_ for the latest file, totalSize for the prompt. The old platform manifest stays in
 * place until every bundle has arrived, because the next comparison relies on it.
 */
#include "shell/loop/AssetBundleDownloader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "data/lang/UserLangTexts.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/Sha256.h"
#include "engine/core/StaticReset.h"
#include "engine/http/HttpRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "shell/loop/AssetBundleInfoController.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"

namespace QZVScript {
namespace {

namespace fs = std::filesystem;

engine::Ref<AssetBundleDownloader> g_instance;
engine::StaticReset g_reset([] { g_instance.reset(); });

float Round2(double x) { return static_cast<float>(std::nearbyint(x * 100.0) / 100.0); }

}  // namespace

AssetBundleDownloader* AssetBundleDownloader::Instance() { return g_instance.get(); }

void AssetBundleDownloader::OnCreate() {
    // The first instance keeps the slot. A second one disables itself and returns before it loads
    // any language data.
    if (g_instance.get() != nullptr && g_instance.get() != this) {
        engine::Log::Warning("AssetBundleDownloader: an instance already exists; this one stays disabled");
        SetEnabled(false);
        return;
    }
    g_instance = engine::Ref<AssetBundleDownloader>(this);
    QZV_Script::QZVJsonManager<UserLangData> file(folderName, "userLang", UserLangData{});
    std::optional<UserLangData> saved = file.Load();
    // With nothing saved, the default texts and user_lang "0" from the header stay in use.
    if (!saved) return;
    user_lang = saved->userLang;
    UserLangTexts::Replace({{strbtnConfirm, "Confirm"},
                            {strbtnCacnel, "Cacnel"},
                            {TipTitle, "TipTitle"},
                            {BundleDownload1, "BundleDownload1"},
                            {BundleDownload2, "BundleDownload2"},
                            {textDownload, "textDownload"},
                            {textExit, "textExit"},
                            {textDownloadContent, "DownloadContent"},
                            {textDownloadSuccess, "DownloadSuccess"}});
}

// The result serves both as a folder and as the name of the manifest inside it, as in
// "1.0.0/StandaloneAndroid/StandaloneAndroid". Any platform not tested here gets the Windows name.
std::string AssetBundleDownloader::PlatformName() const {
    const std::string& p = engine::Application::platform();
    if (p == "Android") return "StandaloneAndroid";
    if (p == "IPhonePlayer") return "StandaloneiOS";
    return "StandaloneWindows";
}

std::string AssetBundleDownloader::DownloadLocalPath() const {
    const std::string tail = Bundle_Version + "/" + PlatformName() + "/";
    const std::string& p = engine::Application::platform();
    if (p == "Android" || p == "IPhonePlayer")
        return engine::Application::persistentDataPath() + "/" + Folder + "/" + tail;
    // Desktop players and editors keep the cache beside the data folder, any other platform in it.
    std::string data = engine::Application::dataPath();
    static constexpr std::string_view kBeside[] = {"WindowsPlayer", "WindowsEditor", "OSXPlayer", "OSXEditor",
                                                   "LinuxPlayer"};
    if (std::find(std::begin(kBeside), std::end(kBeside), p) == std::end(kBeside))
        return data + "/" + Folder + "/" + tail;
    // Backslashes are replaced before the path is split, since only Windows treats them as
    // separators. "C:\Game\Game_Data" has the parent "C:/Game", so the cache ends up in
    // "C:/Game/AssetBundles/1.0.0/StandaloneWindows/".
    std::replace(data.begin(), data.end(), '\\', '/');
    std::string parent = fs::path(data).parent_path().generic_string();
    return parent + "/" + Folder + "/" + tail;
}

// StartDownload leaves these counters alone, so a caller that wants the bar to begin at zero calls
// this first.
void AssetBundleDownloader::InitProgress() {
    total_count = current_progress = Start_Progress = End_Progress = total_progress = 0.f;
    DownloadCount = 0;
}

void AssetBundleDownloader::StartDownload() {
    auto* http = Quorvale::HttpConnection::HttpConnection::instance();
    Network_Link = (http ? http->Url_BundleServer : std::string()) + "/bundle/";
    // A new run starts clean: the flags of an earlier run neither end it nor skip the consent.
    Error = false;
    IsDownloadNewData = false;
    totalSize = 0;
    // The order matters: the earlier run is stopped before its temp files are removed, and the new
    // run starts only afterwards, so the clean-up cannot take a file the new run is writing.
    StopTask(run_);
    RemoveStaleParts(DownloadLocalPath());
    run_ = StartTask(DownloadRun());
}

size_t AssetBundleDownloader::RemoveStaleParts(const std::string& folder) {
    // Left by a download that was killed; none of this run has started yet.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    std::vector<fs::path> parts;
    // Paths are collected first and deleted later, so the tree does not change under the iterator.
    // An error while walking ends the search, and what was found up to then is still removed.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".part") parts.push_back(it->path());
    }
    size_t removed = 0;
    for (const fs::path& p : parts) {
        // remove also returns false, with no error set, when the file is already gone; only a real
        // error is logged.
        if (fs::remove(p, ec))
            ++removed;
        else if (ec)
            engine::Log::Warning("AssetBundleDownloader: " + p.generic_string() + " stays: " + ec.message());
    }
    if (removed > 0)
        engine::Log::Info("AssetBundleDownloader: removed " + std::to_string(removed) +
                          " unfinished download(s) under " + folder);
    return removed;
}

void AssetBundleDownloader::Show(float value, const std::string& progress, const std::string& content) {
    if (auto* bar = infoController.get()) bar->SetInfo(value, progress, content);
}

// Callers pass the rest of the opening tag along with the text: "green>done" is logged as
// "<color=green>done</color>". With DebugMsg off, failures are silent here too.
void AssetBundleDownloader::LogStep(bool ok, const std::string& success, const std::string& failure) const {
    if (!DebugMsg) return;
    if (ok)
        engine::Log::Info("<color=" + success + "</color>");
    else
        engine::Log::Error("<color=" + failure + "</color>");
}

// Only reports. Setting Error is left to the caller, as Download does after each call.
void AssetBundleDownloader::NetworkError(const std::string& error) {
    engine::Log::Error("<color=red>網路錯誤，取得資料失敗。" + error + "</color>");
    for (auto& e : DownloadNetworkErrorEvent)
        if (e) e();
}

void AssetBundleDownloader::Failed(const std::string& why) {
    engine::Log::Error("AssetBundleDownloader: " + why);
    if (DownloadFailedEvent) DownloadFailedEvent(why);
}

engine::Task AssetBundleDownloader::DownloadRun() {
    // Every way out of this task clears the flag, and DownloadFinishedEvent fires after that, so
    // its handler already sees running() as false and may start another run.
    running_ = true;
    changed_.clear();
    const std::string platform = PlatformName();
    const std::string base = Network_Link + Bundle_Version + "/" + platform + "/";
    const std::string local = DownloadLocalPath();

    // 1. The server's manifest, in memory.
    GetAssetBundle online;
    online.Link = base + platform;
    online.DownloadNetworkErrorEvent = &DownloadNetworkErrorEvent;
    online.DownloadCompareDiffEvent = &DownloadCompareDiffEvent;
    co_await online.Get_AssetBundle_Online();
    if (online.Error) {
        // An empty Refusal means a network error, which Get_AssetBundle_Online has already logged
        // and signalled. A refused reply has fired no event yet, so Failed reports it.
        if (online.Refusal.empty())
            LogStep(false, "", "red>取得雲端索引資料失敗。");
        else
            Failed("the server's bundle manifest was refused: " + online.Refusal);
        running_ = false;
        co_return;
    }
    LogStep(true, "green>取得雲端索引資料成功！", "");
    // Refers into online, which lives in this task's frame. The entry pointers handed to Download
    // below therefore stay valid until the run ends.
    const engine::BundleManifest& server = *online.ManifestBundle;

    // 2. The local manifest; missing or unreadable is an empty one.
    GetAssetBundle mine;
    mine.Link = local + platform;
    mine.Get_AssetBundle_Local();
    LogStep(mine.ManifestBundle.has_value(), "green>取得本地索引資料成功！", "red>取得本地索引資料失敗。");

    // 3. By hash and name; an entry whose file is gone, or of another size than the local manifest
    // lists (cut short, damaged), is fetched again. The size is a look-up per file; the hash is
    // checked when the file is loaded, which reads it anyway.
    for (const auto& e : server.entries()) {
        const engine::BundleManifest::Entry* old =
            mine.ManifestBundle ? mine.ManifestBundle->Find(e.name) : nullptr;
        // The hash must belong to the same name, so a renamed bundle with unchanged content is
        // fetched again.
        const bool known = mine.Manifest.count(e.hash) > 0 && old != nullptr && old->hash == e.hash;
        std::error_code ec;
        // If the local manifest lists 5000 bytes and the file on disk has 3000, the bundle counts
        // as changed although its hash matches.
        const bool whole = known && fs::is_regular_file(local + e.name, ec) &&
                           fs::file_size(local + e.name, ec) == old->size && !ec;
        if (!whole) changed_.push_back(e.name);
    }
    LogStep(true, "green>比對成功！", "");

    // 4. Nothing changed.
    if (changed_.empty()) {
        Show(1.f, "100%", "");
        LogStep(true, "green>資源包已經為最新版。", "");
        LogStep(true, "green>資源包索引資料已經為最新版。", "");
        running_ = false;
        if (DownloadFinishedEvent) DownloadFinishedEvent();
        co_return;
    }

    // 5. and 6. Size, then the player's consent, always when something changed.
    co_await GetFileSize(changed_);
    // Turns bytes into whole MiB, rounding down: 5767168 bytes (5.5 MiB) is shown as 5, and
    // anything below 1 MiB as 0.
    totalSize >>= 20;
    if (::PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem()) {
        Message_JsonBundle prompt;
        prompt.Title = TipTitle;
        prompt.Memo = BundleDownload1 + std::to_string(totalSize) + BundleDownload2;
        prompt.Level = "-1";
        // The first action looks the instance up when it runs instead of capturing this, so it
        // does not depend on a pointer kept while the prompt is open.
        std::vector<::PopupContentDataSystem::Action> actions{
            [] {
                if (auto* d = AssetBundleDownloader::Instance())
                    for (auto& e : d->DownloadCompareDiffEvent)
                        if (e) e();
            },
            [] { engine::Application::Quit(); }};
        GameLoop::ShowPopupMessage("PopupConnection",
                                   popups->GetError(prompt, actions, textDownload, textExit));
    } else {
        Failed("no popups to ask the player with");
        running_ = false;
        co_return;
    }
    // The confirm action merely fires DownloadCompareDiffEvent. The run continues once
    // IsDownloadNewData becomes true, and this wait has no time limit.
    co_await engine::WaitUntil([this] { return IsDownloadNewData; });

    // 7. and 8. One file after another; a failed one does not stop the loop.
    total_count = 2.f * static_cast<float>(changed_.size()) + 2.f;
    for (const std::string& name : changed_) {
        const std::string file = local + name;
        // Taken from the full path, because a bundle name may hold folders: "ui/icons" needs the
        // subfolder "ui" to exist.
        const std::string folder = fs::path(file).parent_path().generic_string();
        co_await Download(base + name, folder, file, "", server.Find(name));
        LogStep(!fileFailed_, "green>下載資源包成功！", "red>下載資源包失敗。");
        // Companions have no manifest entry to compare with, hence the null; the limit of 64 KiB
        // applies to them instead.
        co_await Download(base + name, folder, file, ".manifest", nullptr);
        LogStep(!fileFailed_, "green>下載資源包索引資料成功！", "red>下載資源包索引資料失敗。");
    }

    // 9. A failed file keeps the old manifest, so the next run fetches what is missing.
    if (Error) {
        running_ = false;
        co_return;
    }
    // 10. The platform manifest last: the bytes already checked, written whole.
    DownloadCount += 1;
    std::error_code ec;
    fs::create_directories(local, ec);
    bool written = engine::AtomicFile::Write(local + platform, online.Bytes);
    LogStep(written, "green>下載平台包成功！", "red>下載平台包失敗。");
    if (!written) {
        Error = true;
        Failed("the platform manifest could not be written");
        running_ = false;
        co_return;
    }
    co_await Download(base + platform, local, local + platform, ".manifest", nullptr);
    LogStep(!Error, "green>下載平台包索引資料成功！", "red>下載平台包索引資料失敗。");
    running_ = false;
    if (Error) co_return;
    // 11.
    if (DownloadFinishedEvent) DownloadFinishedEvent();
}

engine::Task AssetBundleDownloader::GetAssetBundle::Get_AssetBundle_Online() {
    auto get = engine::HttpRequest::Get(Link);
    get->timeout = kManifestTimeoutSeconds;
    get->Send();
    co_await engine::WaitUntil([&get] { return get->isDone(); });
    if (get->result() != engine::HttpRequest::Result::Success) {
        engine::Log::Error("<color=red>網路錯誤，取得資料失敗。" + get->error() + "</color>");
        Error = true;
        if (DownloadNetworkErrorEvent != nullptr)
            for (auto& e : *DownloadNetworkErrorEvent)
                if (e) e();
        co_return;
    }
    std::string why;
    ManifestBundle = engine::BundleManifest::Parse(get->text(), &why);
    if (!ManifestBundle) {
        engine::Log::Error("<color=red>不存在的資源路徑。" + why + "</color>");
        Error = true;
        // DownloadRun tells a refused reply from a network error by this text, so it must not be
        // empty even when the parser gives no reason.
        Refusal = why.empty() ? "not a bundle manifest" : why;
        co_return;
    }
    Bytes = get->text();
    Manifest = Get_AssetBundleData(*ManifestBundle);
}

// True says only that a file exists. Whether it could be read and parsed shows in ManifestBundle,
// which stays empty otherwise; DownloadRun then treats every server bundle as changed.
bool AssetBundleDownloader::GetAssetBundle::Get_AssetBundle_Local() {
    std::error_code ec;
    if (!fs::exists(Link, ec)) return false;
    if (engine::FileRead::Whole(Link, Bytes, engine::BundleManifest::kMaxBytes))
        ManifestBundle = engine::BundleManifest::Parse(Bytes);
    Bytes.clear();
    Manifest = ManifestBundle ? Get_AssetBundleData(*ManifestBundle) : ManifestMap{};
    return true;
}

AssetBundleDownloader::GetAssetBundle::ManifestMap AssetBundleDownloader::GetAssetBundle::Get_AssetBundleData(
    const engine::BundleManifest& bundle) {
    ManifestMap map;
    // Entries with equal hashes collapse into the last one, so the map alone cannot tell which
    // names are present; DownloadRun also looks each bundle up by name.
    for (const auto& e : bundle.entries()) map[e.hash] = AssetBundleData{e.name, e.hash};
    return map;
}

// Sends all HEAD requests before waiting, so the wait lasts about as long as the slowest reply and
// not the sum of them. Failed requests add nothing, so the total shown to the player can be too
// low.
engine::Task AssetBundleDownloader::GetFileSize(std::vector<std::string> names) {
    const std::string base = Network_Link + Bundle_Version + "/" + PlatformName() + "/";
    std::vector<std::shared_ptr<engine::HttpRequest>> heads;
    for (const std::string& n : names) {
        auto head = engine::HttpRequest::Head(base + n);
        head->timeout = kHeadTimeoutSeconds;
        head->Send();
        heads.push_back(std::move(head));
    }
    co_await engine::WaitUntil(
        [&heads] { return std::all_of(heads.begin(), heads.end(), [](auto& h) { return h->isDone(); }); });
    for (auto& h : heads) {
        if (h->result() != engine::HttpRequest::Result::Success) continue;  // counts as 0
        for (const auto& [name, value] : h->responseHeaders()) {
            // 14 is the length of "content-length"; other names are skipped before the lower-case
            // copy is made. Header names are case-insensitive, so both spellings must match.
            if (name.size() != 14) continue;
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (lower != "content-length") continue;
            uint64_t size = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
            // A value that does not start with a digit, overflows or exceeds the bundle limit is
            // left out of the sum.
            if (ec == std::errc{} && size <= engine::AssetBundle::kMaxFileBytes) totalSize += size;
        }
    }
}

// The strings are taken by value so that the task owns them while suspended. The entry is only
// pointed to and must outlive the download.
engine::Task AssetBundleDownloader::Download(std::string link, std::string folderpath, std::string filepath,
                                             std::string format,
                                             const engine::BundleManifest::Entry* expect) {
    // Error stays set once any file failed; this file's own outcome is kept apart for the log.
    fileFailed_ = true;
    const std::string target = filepath + format;
    // A temp file beside the target, renamed over it once whole and checked.
    const std::string temp = target + ".part";
    std::error_code ec;
    fs::create_directories(folderpath, ec);
    auto out = std::make_shared<std::ofstream>(temp, std::ios::binary | std::ios::trunc);
    auto hash = std::make_shared<engine::Sha256>();
    auto request = engine::HttpRequest::Get(link + format);
    request->timeout = kDownloadTimeoutSeconds;
    // A bundle may be no longer than its manifest entry says: an entry of 2000 bytes sets the
    // limit to 2000. A ".manifest" companion gets the fixed limit.
    const uint64_t limit =
        format.empty() ? (expect ? std::min<uint64_t>(expect->size, engine::AssetBundle::kMaxFileBytes)
                                 : engine::AssetBundle::kMaxFileBytes)
                       : kMaxCompanionBytes;
    // The lambda shares ownership of the stream and the hash, so both live as long as the request
    // holds it, even if the task is stopped. Hashing each piece as it arrives saves reading the
    // file again for the check.
    request->SetBodySink(
        [out, hash](std::string_view piece) {
            hash->Update(piece);
            out->write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return static_cast<bool>(*out);
        },
        limit);
    if (!*out) {
        NetworkError(temp + ": cannot be written");
        Error = true;
        co_return;
    }
    request->Send();
    DownloadCount += 1;
    if (auto* bar = infoController.get()) bar->SetContent(textDownloadContent);
    std::string shown;
    while (!request->isDone()) {
        const float cap = Round2(static_cast<double>(DownloadCount) / total_count);
        // The cap is where this file's share of the bar ends. With 8 steps, the first file has a
        // cap of 0.12; at half its download, 0.5 / 8 = 0.0625 rounds to 0.06, so End_Progress
        // becomes 6.
        if (current_progress < cap) {
            current_progress = Round2(request->downloadProgress() / total_count + total_progress);
            End_Progress = current_progress * 100.f;
        }
        // The visible bar climbs at most one percent per frame towards End_Progress and never
        // steps back within a file.
        if (Start_Progress < End_Progress) {
            Start_Progress += 1.f;
            shown = std::to_string(static_cast<int>(Start_Progress)) + "%";
            Show(Start_Progress * 0.01f, shown, "");
        }
        co_await engine::NextFrame{};
    }
    if (shown == "100%") Show(Start_Progress * 0.01f, textDownloadSuccess, "");
    End_Progress = 100.f;
    // The finished share becomes the base for the next file: after step 1 of 8 it is 0.125.
    total_progress = static_cast<float>(DownloadCount) / total_count;
    // Closing flushes the last buffered bytes, so a late write error shows in the stream state
    // tested next. It also has to happen before the rename, as Windows can refuse to rename an
    // open file.
    out->close();
    bool ok = request->result() == engine::HttpRequest::Result::Success && static_cast<bool>(*out);
    std::string error = request->error();
    if (ok && expect != nullptr) {
        engine::Sha256::Digest got = hash->Final();
        // Both size and SHA-256 must match the manifest entry before the temp file may replace the
        // target.
        if (request->receivedBytes() != expect->size || got != expect->sha256) {
            ok = false;
            error = link + ": the file does not match the manifest";
        }
    }
    if (!ok) {
        // Only the temp file is dropped; a target left by an earlier run is still untouched at
        // this point.
        fs::remove(temp, ec);
        NetworkError(error);
        Error = true;
        co_return;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        NetworkError(target + ": " + ec.message());
        Error = true;
        co_return;
    }
    fileFailed_ = false;
}

}  // namespace QZVScript
