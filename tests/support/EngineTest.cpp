/*
 * Gives each test a world on a virtual clock, a log capture and an empty data folder, and takes
 * them down again. Time moves only when a test steps the world, through the helpers here.
 * Application paths and preferences are global, so both ends of the fixture reset them.
 */
#include "support/EngineTest.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "engine/platform/PreferenceStore.h"

namespace qvtest {
namespace {
std::atomic<int> g_counter{0};
}

EngineTest::EngineTest() {
    log_ = std::make_unique<LogCapture>();
    engine::Application::Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Names of parameterised tests contain slashes, which would turn the folder name into nested
    // folders.
    for (char& ch : name) {
        if (ch == '/' || ch == ' ') ch = '_';
    }
    dataDir_ = (std::filesystem::temp_directory_path() /
                ("qvtest-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++) + "-" + name))
                   .string();
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_ + "/persistent");
    std::filesystem::create_directories(dataDir_ + "/data");
    engine::Application::Current().persistentDataPath = dataDir_ + "/persistent";
    engine::Application::Current().dataPath = dataDir_ + "/data";
    world_ = std::make_unique<engine::World>(engine::Clock::Mode::Virtual);
}

EngineTest::~EngineTest() {
    // The world goes first, while the paths and preferences its objects may use still stand.
    world_.reset();
    engine::PreferenceStore::Unload();
    engine::Application::Reset();
    std::error_code ec;
    // The error_code form does not throw, which matters in a destructor.
    std::filesystem::remove_all(dataDir_, ec);
}

void EngineTest::stepFrames(int n) {
    for (int i = 0; i < n; ++i) world_->Step();
}

void EngineTest::stepSeconds(double seconds) {
    // Ends on the first frame at or past the target, so it may overshoot by part of a frame.
    int64_t target = world_->clock().unscaledTimeNs() + engine::Clock::SecondsToNs(seconds);
    while (world_->clock().unscaledTimeNs() < target && !world_->stopped()) world_->Step();
}

bool EngineTest::stepUntil(const std::function<bool()>& condition, int maxFrames) {
    // The condition is checked before each step and once after the last: maxFrames of 0 means one
    // check and no step.
    for (int i = 0; i <= maxFrames; ++i) {
        if (condition()) return true;
        if (i == maxFrames) break;
        world_->Step();
    }
    ADD_FAILURE() << "condition still false after " << maxFrames << " frames";
    return false;
}

void EngineTest::LoadEmptyScene(const std::string& name, int buildIndex) {
    world_->scenes().Register(name, buildIndex, [](engine::World&) {});
    world_->scenes().LoadScene(buildIndex);
    world_->Step();
}

}  // namespace qvtest
