#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "support/LogCapture.h"

namespace qvtest {

// A fresh world per test on the virtual clock (30 fps), its own empty data folder, default
// application settings, the static single instances reset, and the log captured.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    engine::World& world() { return *world_; }
    engine::Input& input() { return world_->input(); }
    LogCapture& log() { return *log_; }
    const std::string& dataDir() const { return dataDir_; }

    void stepFrames(int n);
    void stepSeconds(double seconds);
    // Steps until the condition holds (tested before each frame); fails the test when it never does.
    bool stepUntil(const std::function<bool()>& condition, int maxFrames = 3000);

    // An empty scene registered and loaded, so objects belong to a scene that loads can replace.
    void LoadEmptyScene(const std::string& name = "Test", int buildIndex = 0);

private:
    std::unique_ptr<LogCapture> log_;
    std::string dataDir_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace qvtest
