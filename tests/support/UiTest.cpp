/*
 * Gives UI tests a loaded empty scene and a driver built on its world; a tap is routed by one
 * stepped frame, a path press by stepping until the driver is idle.
 */
#include "support/UiTest.h"

#include "engine/ui/UiBuilder.h"

namespace qvtest {

UiTest::UiTest() {
    LoadEmptyScene();
    driver_ = std::make_unique<engine::UiDriver>(world());
}

UiTest::~UiTest() { driver_.reset(); }

engine::Canvas* UiTest::MakeCanvas(const std::string& name, int sortingOrder) {
    return engine::UiBuilder::CreateCanvas(world(), name, sortingOrder);
}

engine::Vector2 UiTest::At(engine::Vector2 fromCentre) { return engine::Vector2{540.f, 960.f} + fromCentre; }

void UiTest::Tap(engine::Vector2 screen) {
    input().InjectTap(screen);
    stepFrames(1);
}

void UiTest::Settle(int maxFrames) {
    stepUntil([this] { return !driver_->busy(); }, maxFrames);
}

void UiTest::Press(const std::string& path) {
    engine::UiDriver::Result r = driver_->Press(path);
    // A failed press returns here, so Settle is skipped.
    ASSERT_TRUE(r.ok) << r.error;
    Settle();
}

}  // namespace qvtest
