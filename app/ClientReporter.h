#pragma once
#include <functional>
#include <string>

namespace engine {
class Popup;
class UiDriver;
class World;
}  // namespace engine

// Tells the terminal what happens as it happens: every scene change, then (a frame later, once the
// new scene's first-frame steps have run) the driver's dump of what the player sees, and every
// popup when it is shown, with its texts and its buttons' paths and captions, and the bundle
// progress bar as a progress line ("-- bundles 40% Downloading...") every tenth of the way and
// whenever its texts say something new.
class ClientReporter {
public:
    using Output = std::function<void(const std::string&)>;

    // Percentage points between two progress lines of the same phase.
    static constexpr int kProgressStep = 10;

    ClientReporter(engine::World& world, engine::UiDriver& driver, Output out);
    ~ClientReporter();
    ClientReporter(const ClientReporter&) = delete;
    ClientReporter& operator=(const ClientReporter&) = delete;

    // Call after every frame.
    void AfterFrame();

    static std::string DescribePopup(const engine::Popup& popup, double atSeconds);

private:
    void ReportBundleProgress();

    engine::World& world_;
    engine::UiDriver& driver_;
    Output out_;
    int listener_ = 0;
    int sceneHandle_ = 0;
    bool dumpPending_ = false;
    std::string barProgress_;
    std::string barContent_;
    int barPercent_ = -1;  // the last one printed
};
