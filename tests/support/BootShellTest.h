#pragma once
#include <memory>
#include <string>

#include "engine/ui/UiDriver.h"
#include "support/HttpTest.h"

class GameLoop;
namespace engine {
class Popup;
}

namespace qvtest {

// The game's scenes registered, the boot scene loaded, and the local game server running. Boot()
// wakes the shell and the boot scene's HTTP client (as the boot manager does) with the client
// pointed at the local server; prepare what the shell reads when it wakes (language) before it.
class BootShellTest : public HttpTest {
protected:
    BootShellTest();
    ~BootShellTest() override;

    void Boot();
    GameLoop* shell();
    engine::UiDriver& driver() { return *driver_; }
    // The topmost shown popup, or nullptr.
    engine::Popup* topPopup();
    // Press by path and run the gesture to its end; fails the test with the driver's reason.
    void Press(const std::string& path);

private:
    std::unique_ptr<engine::UiDriver> driver_;
};

}  // namespace qvtest
