#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Task.h"

namespace engine {
class Camera;
}

// Developer tool on a camera: a key renders that camera once into a large off-screen image, kept
// as a texture and a sprite, optionally written to a file and posted as a form's field "file".
class HiResScreenShots : public engine::Component {
public:
    enum class FileType { png = 0, jpg = 1 };

    // An upload that gets no reply within this many seconds fails.
    static constexpr int kUploadTimeoutSeconds = 60;

    engine::Ref<engine::Camera> ShotCamera;
    FileType ExportFileType = FileType::png;
    std::string ShotKey = "space";
    int resWidth = 2550;
    int resHeight = 3300;
    std::shared_ptr<engine::Texture2D> tempTexture;
    std::shared_ptr<engine::Sprite> tempSprite;
    bool savePhoto = false;
    std::string filename;
    bool upload = false;
    std::string uploadURL;

    void TakeHiResShot();
    // "/Pictures/screen_{w}x{h}_{yyyy-MM-dd_HH-mm-ss}.{ext}" under the application's data folder.
    static std::string ScreenShotName(int width, int height, const std::string& DeputyFileName);
    static std::string ScreenShotName(int width, int height);
    const std::string& getFileName() const { return filename; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Task take();
    engine::Task Upload(std::string file, std::string url, std::vector<uint8_t> bytes);
    std::vector<uint8_t> Encode(const engine::Texture2D& image, std::string& extension) const;
    void Save(const std::vector<uint8_t>& bytes) const;
};
