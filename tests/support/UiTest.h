#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/UiDriver.h"
#include "support/EngineTest.h"

namespace engine {
class Canvas;
}

namespace qvtest {

// An engine test with an empty scene loaded, a UI driver and pointer helpers. The screen is the
// default 1080 x 1920; a root canvas's centre is at (540, 960).
class UiTest : public EngineTest {
protected:
    UiTest();
    ~UiTest() override;

    engine::UiDriver& driver() { return *driver_; }
    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);
    // Screen point of a canvas-centred position.
    static engine::Vector2 At(engine::Vector2 fromCentre);
    // Down and up at one point, routed in the next frame.
    void Tap(engine::Vector2 screen);
    // Runs the driver's queued gestures to their end (fails the test if they never end).
    void Settle(int maxFrames = 600);
    // Press by path and settle; fails the test with the driver's reason.
    void Press(const std::string& path);

private:
    std::unique_ptr<engine::UiDriver> driver_;
};

}  // namespace qvtest
