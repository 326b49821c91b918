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
// popup when it is shown, with its texts and its buttons' paths and captions.
class ClientReporter {
public:
    using Output = std::function<void(const std::string&)>;

    ClientReporter(engine::World& world, engine::UiDriver& driver, Output out);
    ~ClientReporter();
    ClientReporter(const ClientReporter&) = delete;
    ClientReporter& operator=(const ClientReporter&) = delete;

    // Call after every frame.
    void AfterFrame();

    static std::string DescribePopup(const engine::Popup& popup, double atSeconds);

private:
    engine::World& world_;
    engine::UiDriver& driver_;
    Output out_;
    int listener_ = 0;
    int sceneHandle_ = 0;
    bool dumpPending_ = false;
};
