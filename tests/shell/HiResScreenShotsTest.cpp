/*
 * Takes screenshots with HiResScreenShots by injecting a space bar press and checks the results in
 * memory, on disk and at a loopback HTTP server. The fixture puts the component on a camera with a
 * green background and a red panel in view, so single pixels tell whether the clear colour and the
 * scaled interface reached the shot. Each test sets the savePhoto and upload flags it needs; the
 * texture, sprite and file name are refreshed even with both off. Uploads finish over later
 * frames, so those tests step until a log line appears.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/render/ImageCodec.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "shell/widgets/HiResScreenShots.h"
#include "support/UiTest.h"

namespace {
namespace fs = std::filesystem;

// A loopback peer that takes uploads on /upload (and fails them on /broken).
class UploadPeer {
public:
    // The port is bound before the thread starts, so Url() is valid once the constructor returns.
    // The wait for is_running() makes sure that even a quick destructor finds a running server to
    // stop.
    UploadPeer() {
        server.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's threads while the test reads these fields on its own,
            // so both sides hold the mutex.
            std::lock_guard lock(mutex);
            ++received;
            if (req.has_file("file")) {
                const auto& f = req.get_file_value("file");
                fileName = f.filename;
                content = f.content;
            }
            res.set_content("stored", "text/plain");
        });
        server.Post("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server.set_keep_alive_max_count(1);  // else stop() waits out the client's kept-alive connection
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~UploadPeer() {
        // stop() makes listen_after_bind return. Joining first would wait for ever, and destroying
        // a thread not yet joined would end the process.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    int received = 0;
    std::string fileName;
    std::string content;
};

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty vector rather
// than an error.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A camera cleared to pure green holding the component, and a red panel in the screen's middle.
class HiResScreenShotsTest : public qvtest::UiTest {
protected:
    HiResScreenShotsTest() {
        engine::Object* holder = world().CreateObject("Main Camera");
        camera = holder->AddComponent<engine::Camera>();
        camera->backgroundColor = {0.f, 1.f, 0.f, 1.f};
        shots = holder->AddComponent<HiResScreenShots>();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        engine::UiBuilder::CreateImage(canvas->object(), "Panel", {0.f, 0.f}, {540.f, 960.f})->color = {
            1.f, 0.f, 0.f, 1.f};
        stepFrames(1);
    }
    void Shoot() {
        // Holds the key for one frame and releases it for the next, so each call is a single new
        // press.
        input().InjectKeyDown("space");
        stepFrames(1);
        input().InjectKeyUp("space");
        stepFrames(1);
    }
    std::string Pictures() const { return engine::Application::dataPath() + "/Pictures"; }

    engine::Camera* camera = nullptr;
    HiResScreenShots* shots = nullptr;
};

TEST_F(HiResScreenShotsTest, TheSpaceBarTakesADefaultSizePngNamedByTimeInPicturesAndSavesItThere) {
    shots->savePhoto = true;
    // The folder is absent at the start, so its existence later is the shot's own doing.
    ASSERT_FALSE(fs::exists(Pictures()));
    Shoot();
    ASSERT_TRUE(shots->tempTexture);
    EXPECT_EQ(shots->tempTexture->width(), 2550);
    EXPECT_EQ(shots->tempTexture->height(), 3300);
    // The folder path becomes part of a pattern, so its special characters get a backslash first:
    // a.b turns into a\.b. The time part is checked for digits and separators only, not for its
    // value.
    std::regex form(std::regex_replace(Pictures(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                    R"(/screen_2550x3300_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png)");
    EXPECT_TRUE(std::regex_match(shots->getFileName(), form)) << shots->getFileName();
    // The folder is made on the way; the file decodes to the shot.
    ASSERT_TRUE(fs::exists(shots->getFileName())) << "the picture folder must be created before the write";
    std::optional<engine::RgbaImage> saved = engine::ImageCodec::Decode(ReadAll(shots->getFileName()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 2550);
    EXPECT_EQ(saved->height, 3300);
    auto at = [&](int x, int y) {
        // Rows are stored one after another with four bytes a pixel: (10, 10) starts at byte (10 *
        // 2550 + 10) * 4 = 102040.
        const uint8_t* p =
            saved->pixels.data() + (static_cast<size_t>(y) * 2550 + static_cast<size_t>(x)) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(10, 10), (std::vector<int>{0, 255, 0, 255})) << "clear colour";
    // (1275, 1650) is the exact middle of a 2550 by 3300 shot, where the centred panel lies.
    EXPECT_EQ(at(1275, 1650), (std::vector<int>{255, 0, 0, 255})) << "the panel, scaled to the shot";
    EXPECT_TRUE(log().Contains("Took screenshot to: " + shots->getFileName()));
    ASSERT_TRUE(shots->tempSprite);
    EXPECT_EQ(shots->tempSprite->width, 2550.f);
    EXPECT_EQ(shots->tempSprite->pivotX, 0.f);
    EXPECT_EQ(shots->tempSprite->pivotY, 0.f);
}

TEST_F(HiResScreenShotsTest, JpgGivesJpegBytesAndTheJpgExtension) {
    shots->ExportFileType = HiResScreenShots::FileType::jpg;
    shots->resWidth = 108;
    shots->resHeight = 192;
    shots->savePhoto = true;
    Shoot();
    ASSERT_TRUE(shots->tempTexture);
    EXPECT_EQ(shots->tempTexture->width(), 108);
    // Name and content are checked apart, since a .jpg name alone would not prove that the bytes
    // are JPEG.
    EXPECT_EQ(fs::path(shots->getFileName()).extension(), ".jpg");
    EXPECT_TRUE(engine::ImageCodec::IsJpeg(ReadAll(shots->getFileName())));
}

TEST_F(HiResScreenShotsTest, WithoutSaveOrUploadAShotOnlyRefreshesTextureSpriteAndName) {
    shots->resWidth = 54;
    shots->resHeight = 96;
    Shoot();
    ASSERT_TRUE(shots->tempTexture);
    ASSERT_TRUE(shots->tempSprite);
    // With both flags off the name is still built, but no folder appears and no save or upload
    // line is logged.
    EXPECT_FALSE(shots->getFileName().empty());
    EXPECT_FALSE(fs::exists(Pictures()));
    EXPECT_FALSE(log().Contains("Took screenshot"));
    EXPECT_FALSE(log().Contains("upload"));
    EXPECT_EQ(camera->targetTexture, nullptr) << "the camera's target is cleared after the shot";
}

TEST_F(HiResScreenShotsTest, AnUploadPostsTheBytesAsTheFormFieldFile) {
    UploadPeer peer;
    shots->resWidth = 54;
    shots->resHeight = 96;
    shots->savePhoto = true;
    shots->upload = true;
    shots->uploadURL = peer.Url("/upload");
    Shoot();
    ASSERT_TRUE(stepUntil([&] { return log().Contains("upload done :"); }, 300)) << log().Dump();
    EXPECT_TRUE(log().Contains("upload done :stored"));
    std::lock_guard lock(peer.mutex);
    EXPECT_EQ(peer.received, 1);
    // The form carries the whole path from getFileName() as the file name, not just its last part,
    // and the content must match the saved file byte for byte.
    EXPECT_EQ(peer.fileName, shots->getFileName());
    std::vector<uint8_t> saved = ReadAll(shots->getFileName());
    EXPECT_EQ(peer.content, std::string(saved.begin(), saved.end()));
}

TEST_F(HiResScreenShotsTest, AFailedUploadLogsTheErrorAndChangesNothingElse) {
    UploadPeer peer;
    shots->resWidth = 54;
    shots->resHeight = 96;
    shots->upload = true;
    shots->uploadURL = peer.Url("/broken");
    Shoot();
    // Name and texture are noted right after the shot, before the error is awaited, so the checks
    // below show that the failure leaves both as they were.
    std::string name = shots->getFileName();
    auto texture = shots->tempTexture;
    ASSERT_TRUE(stepUntil([&] { return log().Contains("Error during upload: "); }, 300)) << log().Dump();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Error during upload: HTTP 500"));
    EXPECT_EQ(shots->getFileName(), name);
    EXPECT_EQ(shots->tempTexture, texture);
    EXPECT_FALSE(fs::exists(Pictures()));
}

TEST_F(HiResScreenShotsTest, OtherKeysTakeNoShotAndAnOversizedShotIsRefused) {
    input().InjectKeyDown("a");
    stepFrames(1);
    EXPECT_FALSE(shots->tempTexture);
    // Only the width breaks the 16384 limit; the height stays at its default of 3300. The refused
    // shot must leave the texture unset.
    shots->resWidth = 20000;
    Shoot();
    EXPECT_FALSE(shots->tempTexture);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "outside 1..16384"));
}

}  // namespace
