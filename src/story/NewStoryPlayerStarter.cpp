/*
 * Builds the URLs of a scenario's bundles and, when the starter is created, sets the folder URL
 * before any engine load. The no-argument folder call and the entry-only chapter call read server
 * and version from two singletons each time, so a changed value shows in the next URL built.
 */
#include "story/NewStoryPlayerStarter.h"

#include "engine/platform/Log.h"
#include "net/http/HttpConnection.h"
#include "shell/loop/AssetBundleDownloader.h"

namespace {

// Without a client the server part is empty, so the built URL begins at "/bundle/".
std::string BundleServer() {
    auto* http = Quorvale::HttpConnection::HttpConnection::instance();
    if (http == nullptr) engine::Log::Error("NewStoryPlayerStarter: no HTTP client for the bundle server");
    return http != nullptr ? http->Url_BundleServer : std::string();
}

std::string BundleVersion() {
    auto* downloader = QZVScript::AssetBundleDownloader::Instance();
    if (downloader == nullptr)
        engine::Log::Error("NewStoryPlayerStarter: no bundle downloader for the version");
    return downloader != nullptr ? downloader->Bundle_Version : std::string();
}

}  // namespace

std::string NewStoryPlayerStarter::ScenarioFolderUrl(const std::string& bundleServer,
                                                     const std::string& bundleVersion) {
    // The closing slash matters, as ChapterUrl appends straight to it: server "S", version "7" and
    // scenario "a" give "S/bundle/7/a/".
    return bundleServer + "/bundle/" + bundleVersion + "/" + scenario + "/";
}

std::string NewStoryPlayerStarter::ChapterUrl(const std::string& bundleServer,
                                              const std::string& bundleVersion, const std::string& entry) {
    return ScenarioFolderUrl(bundleServer, bundleVersion) + kChapterPlatform + "/" + entry;
}

std::string NewStoryPlayerStarter::CurrentScenarioFolderUrl() {
    return ScenarioFolderUrl(BundleServer(), BundleVersion());
}

std::string NewStoryPlayerStarter::CurrentChapterUrl(const std::string& entry) {
    return ChapterUrl(BundleServer(), BundleVersion(), entry);
}

void NewStoryPlayerStarter::OnStarterCreate() {
    SetServerUrl(CurrentScenarioFolderUrl());
    if (loadOnCreation) LoadEngine();
}
