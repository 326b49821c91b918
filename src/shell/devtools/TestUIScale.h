#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Canvas;
class Label;
}  // namespace engine

// Developer probe of the screen: lists the resolutions and the current size into a label, and
// on request switches to portrait 1080 x 1920.
class TestUIScale : public engine::Component {
public:
    struct Resolution {
        int width = 0;
        int height = 0;
        int refreshRate = 0;
        // "1080 x 1920 @ 60Hz"
        std::string ToString() const;
    };

    engine::Ref<engine::Label> textDebug;
    engine::Ref<engine::Canvas> canvasScaler;  // not used
    std::vector<Resolution> resolutions;
    std::string n = "\n";

    void CallEEEE();
    // Headless, the screen supports one resolution: the one it is set to.
    static std::vector<Resolution> SupportedResolutions();
    static Resolution CurrentResolution();

protected:
    void OnFirstFrame() override;

private:
    void Append(const std::string& text);
    void AppendSize();
    engine::Task EEEE();
};
