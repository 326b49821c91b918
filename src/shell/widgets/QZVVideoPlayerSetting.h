#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class VideoPlayer;
}

namespace QZV_Script {

// Points a video player at a file in a fixed folder of the device's storage when the file exists.
class QZVVideoPlayerSetting : public engine::Component {
public:
    std::string FolderName = "VideoRoom";
    std::string VideoName = "ARpromotion.mp4";
    engine::Ref<engine::VideoPlayer> VP;

    // The writable data folder on phones, the application's data folder elsewhere, then the name.
    std::string Folder() const;

protected:
    void OnFirstFrame() override;
};

}  // namespace QZV_Script
