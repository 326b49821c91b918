/*
 * Copies the popup facility's current touch once, on creation, and formats that same copy every
 * frame without keeping the text, so later touches do not change what is formatted.
 */
#include "shell/devtools/TestTouchDetector.h"

#include <string>

#include "engine/core/World.h"
#include "engine/popups/PopupFacility.h"

std::string TestTouchDetector::Format(const engine::TouchDetector::TouchInfo& info) {
    return std::string("touching=") + (info.touching ? "true" : "false") + " position=(" +
           std::to_string(info.position.x) + ", " + std::to_string(info.position.y) +
           ") overUi=" + (info.uiObject != nullptr ? "true" : "false");
}

void TestTouchDetector::OnCreate() {
    touchDetector = &world().Service<engine::PopupFacility>().touchDetector();
    touchInfo = touchDetector->current();
}

void TestTouchDetector::OnFrame() { (void)Format(touchInfo); }
