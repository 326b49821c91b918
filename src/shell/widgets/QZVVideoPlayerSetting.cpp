/*
 * Makes sure a storage folder chosen by platform exists, then gives the player the full path of
 * the video in it if that file is there.
 */
#include "shell/widgets/QZVVideoPlayerSetting.h"

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/standins/VideoPlayer.h"

namespace QZV_Script {

std::string QZVVideoPlayerSetting::Folder() const {
    const std::string& platform = engine::Application::platform();
    bool phone = platform == "Android" || platform == "IPhonePlayer";
    return (phone ? engine::Application::persistentDataPath() : engine::Application::dataPath()) + "/" +
           FolderName + "/";
}

void QZVVideoPlayerSetting::OnFirstFrame() {
    std::string folder = Folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) engine::Log::Error("QZVVideoPlayerSetting: could not create " + folder + ": " + ec.message());
    std::string file = folder + VideoName;
    // The error_code form returns false instead of throwing when the path can't be checked, and
    // the player then keeps the url it had.
    if (std::filesystem::is_regular_file(file, ec) && VP) VP->url = file;
}

}  // namespace QZV_Script
