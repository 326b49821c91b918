#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/TouchDetector.h"

// Developer probe of the popup facility's touch detector: the touch seen when it woke, put into
// words each frame.
class TestTouchDetector : public engine::Component {
public:
    engine::TouchDetector* touchDetector = nullptr;
    engine::TouchDetector::TouchInfo touchInfo;

    // Never follows the object pointer: it was valid only in the frame of the copy.
    static std::string Format(const engine::TouchDetector::TouchInfo& info);

protected:
    void OnCreate() override;
    void OnFrame() override;
};
