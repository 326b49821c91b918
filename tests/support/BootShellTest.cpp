/*
 * Brings up the boot scene in the constructor but leaves waking the shell to Boot(), so a test can
 * prepare state in between.
 */
#include "support/BootShellTest.h"

#include "engine/core/World.h"
#include "engine/popups/PopupFacility.h"
#include "scenes/GameScenes.h"
#include "shell/loop/GameLoop.h"

namespace qvtest {

BootShellTest::BootShellTest() : HttpTest(false) {
    GameScenes::RegisterAll(world(), false);
    world().scenes().LoadScene(0);
    stepFrames(1);
    driver_ = std::make_unique<engine::UiDriver>(world());
}

BootShellTest::~BootShellTest() { driver_.reset(); }

void BootShellTest::Boot() {
    // Both objects are activated before the client is looked up, since the lookup below relies on
    // it being awake.
    for (auto* o : world().roots()) {
        if (o->name() == "GameLoop" || o->name() == "HttpConnection") o->SetActive(true);
    }
    if (Http* client = Http::instance()) {
        PointAtLocalServer(*client);
    } else {
        ADD_FAILURE() << "the boot scene's HTTP client did not wake";
    }
    stepFrames(1);  // first-frame set-up
}

GameLoop* BootShellTest::shell() { return GameLoop::Instance(); }

engine::Popup* BootShellTest::topPopup() { return world().Service<engine::PopupFacility>().topPopup(); }

void BootShellTest::Press(const std::string& path) {
    engine::UiDriver::Result r = driver_->Press(path);
    ASSERT_TRUE(r.ok) << r.error;
    // Returns once the gesture is over, so a caller can check its effects directly.
    stepUntil([this] { return !driver_->busy(); }, 600);
}

}  // namespace qvtest
