/*
 * Renders the camera into an off-screen texture, reads the pixels back and encodes them, then
 * keeps, saves or uploads the result. The key or a call to TakeHiResShot starts take(), which does
 * the whole shot before its only wait. Encode also reports the extension that goes into the file
 * name. Upload runs as a task of its own, so waiting for the reply does not hold up the shot.
 */
#include "shell/widgets/HiResScreenShots.h"

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/http/HttpRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/standins/Camera.h"
#include "engine/tasks/Waits.h"

namespace {
std::string Folder() { return engine::Application::dataPath() + "/Pictures"; }

std::string Name(int width, int height, const std::string& extension) {
    // The stamp goes down to the second, so two shots of one size and type within the same second
    // share a name, and the later save replaces the earlier file.
    return Folder() + "/screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" +
           engine::DateTime::Now().Format("yyyy-MM-dd_HH-mm-ss") + "." + extension;
}
}  // namespace

std::string HiResScreenShots::ScreenShotName(int width, int height, const std::string& DeputyFileName) {
    return Name(width, height, DeputyFileName);
}

std::string HiResScreenShots::ScreenShotName(int width, int height) { return Name(width, height, "png"); }

void HiResScreenShots::OnFirstFrame() {
    ShotCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    engine::Log::Info(engine::Application::dataPath());
}

void HiResScreenShots::OnFrame() {
    if (world().input().GetKeyDown(ShotKey)) TakeHiResShot();
}

void HiResScreenShots::TakeHiResShot() { StartTask(take()); }

std::vector<uint8_t> HiResScreenShots::Encode(const engine::Texture2D& image, std::string& extension) const {
    switch (ExportFileType) {
        case FileType::jpg:
            extension = "jpg";
            return image.EncodeToJPG();
        case FileType::png:
            extension = "png";
            return image.EncodeToPNG();
    }
    // Reached only when ExportFileType holds a value outside the enum's names; the image then
    // becomes a PNG.
    engine::Log::Error("EncodeSwitch() Error");
    engine::Log::Error("SetScreenShotName() Error");
    extension = "png";
    return image.EncodeToPNG();
}

void HiResScreenShots::Save(const std::vector<uint8_t>& bytes) const {
    // The folder may not exist yet on a fresh install.
    std::error_code ec;
    // With ec the call reports an error instead of throwing; a missing folder then shows up as a
    // failed write, with the reason added to the log.
    std::filesystem::create_directories(std::filesystem::path(filename).parent_path(), ec);
    std::ofstream out(filename, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches a write that fails only then,
    // such as on a full disk.
    out.close();
    if (!out) {
        engine::Log::Error("HiResScreenShots: could not write " + filename +
                           (ec ? " (folder: " + ec.message() + ")" : std::string()));
        return;
    }
    engine::Log::Info("Took screenshot to: " + filename);
}

engine::Task HiResScreenShots::take() {
    engine::Camera* camera = ShotCamera.get();
    if (camera == nullptr) {
        engine::Log::Error("HiResScreenShots: no camera to shoot");
        co_return;
    }
    auto target = std::make_unique<engine::RenderTexture>(resWidth, resHeight, 24);
    if (!target->isValid()) co_return;
    camera->targetTexture = target.get();
    engine::Texture2D shot(resWidth, resHeight, engine::Texture2D::Format::RGBAHalf, false);
    bool drawn = camera->Render();
    engine::RenderTexture::setActive(target.get());
    bool read = drawn && shot.ReadPixels(0, 0, resWidth, resHeight, 0, 0);
    // The camera and the active slot were given the target's raw pointer, so both are cleared
    // before it is destroyed, and before the early return on a failed read.
    camera->targetTexture = nullptr;
    engine::RenderTexture::setActive(nullptr);
    target.reset();
    if (!read) co_return;

    std::string extension;
    std::vector<uint8_t> bytes = Encode(shot, extension);
    if (bytes.empty()) co_return;
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    texture->LoadImage(bytes);
    tempTexture = texture;
    // Set even when nothing is saved, because the upload sends it and getFileName returns it.
    filename = ScreenShotName(resWidth, resHeight, extension);
    if (savePhoto) Save(bytes);
    if (upload) StartTask(Upload(filename, uploadURL, bytes));
    tempSprite = engine::Sprite::Create(tempTexture, 0.f, 0.f, static_cast<float>(tempTexture->width()),
                                        static_cast<float>(tempTexture->height()), 0.f, 0.f);
    co_await engine::NextFrame{};
}

// The parameters are taken by value, since take() may have ended, and its locals be gone, while
// this task still waits for the reply.
engine::Task HiResScreenShots::Upload(std::string file, std::string url, std::vector<uint8_t> bytes) {
    auto request = engine::HttpRequest::PostFile(std::move(url), "file", file, bytes);
    request->timeout = kUploadTimeoutSeconds;
    request->Send();
    auto done = [request] { return request->isDone(); };
    engine::WaitUntil wait(done);
    co_await wait;
    if (request->result() != engine::HttpRequest::Result::Success) {
        engine::Log::Error("Error during upload: " + request->error());
    } else {
        engine::Log::Info("upload done :" + request->text());
    }
}
