/*
 * Holds the process-wide settings, the quit flag and the list of opened URLs as globals of this
 * file, which the static methods read and change. Quit only raises the flag, which stays up until
 * it is cleared or everything is reset.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Log.h"

namespace engine {
namespace {

Application::Settings MakeDefaults() {
    Application::Settings s;
#ifdef QV_CONTENT_DIR
    s.contentPath = QV_CONTENT_DIR;
#endif
    return s;
}

Application::Settings g_settings = MakeDefaults();
bool g_quit = false;
std::vector<std::string> g_opened;

}  // namespace

Application::Settings& Application::Current() { return g_settings; }

void Application::Reset() {
    // Rebuilds the settings through the same function as at startup, so a configured content
    // folder survives a reset.
    g_settings = MakeDefaults();
    g_quit = false;
    g_opened.clear();
}

void Application::Quit() {
    // Repeated requests log once.
    if (!g_quit) Log::Info("Application.Quit requested");
    g_quit = true;
}

bool Application::IsQuitRequested() { return g_quit; }
void Application::ClearQuitRequest() { g_quit = false; }

void Application::OpenURL(const std::string& url) {
    g_opened.push_back(url);
    Log::Info("OpenURL: " + url);
}

const std::vector<std::string>& Application::OpenedUrls() { return g_opened; }

std::string Application::ContentFile(const std::string& relative) {
    const auto& base = g_settings.contentPath;
    // With no content folder the path stays as given. Otherwise "data" and "data/" both turn
    // "a.txt" into "data/a.txt".
    if (base.empty()) return relative;
    if (base.back() == '/') return base + relative;
    return base + "/" + relative;
}

}  // namespace engine
