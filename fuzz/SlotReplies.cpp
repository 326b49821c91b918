// The slot machine's three server replies: any bytes are accepted or refused, never a crash; an
// accepted table arms every reel with 1 to 9 pictures, and an accepted spin gives every reel a
// target among them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "park/EntertainmentSlotController.h"
#include "park/EntertainmentSlotMachineSystem.h"
#include "park/Tobrin_ScrollAnim.h"

namespace {

struct Screen {
    engine::World world;
    EntertainmentSlotController* controller = nullptr;
    Screen() {
        engine::Object* screen = world.CreateObject("Slot");
        controller = screen->AddComponent<EntertainmentSlotController>();
        for (int r = 0; r < 3; ++r) {
            engine::Object* reel = world.CreateObject("Reel", screen);
            auto* anim = reel->AddComponent<Tobrin_ScrollAnim>();
            for (int i = 0; i < 3; ++i) anim->_Chils.push_back(world.CreateObject("P", reel));
            controller->slots.push_back(anim);
        }
        for (int n = 1; n <= 9; ++n) controller->spriteListAll.push_back("slot/" + std::to_string(n));
        controller->OnSlot = [] {};
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    static Screen s;
    EntertainmentSlotController& c = *s.controller;
    for (Tobrin_ScrollAnim* reel : c.slots) reel->_Sprites.clear();
    c.completeCount = 0;
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto machine = std::make_shared<EntertainmentSlotMachineSystem>();
    machine->slotController = &c;
    if (machine->OnRewardList(body)) {
        for (Tobrin_ScrollAnim* reel : c.slots)
            if (reel->_Sprites.empty() || reel->_Sprites.size() > c.spriteListAll.size()) std::abort();
    } else {
        // Arm with all pictures so the spin reply below meets an armed machine.
        c.SetSlot(static_cast<int>(c.spriteListAll.size()));
    }
    machine->OnWinLog(body);
    if (machine->OnSpinReply(body)) {
        for (Tobrin_ScrollAnim* reel : c.slots)
            if (reel->_SpriteIndex < 0 || static_cast<size_t>(reel->_SpriteIndex) >= reel->_Sprites.size())
                std::abort();
    }
    // The start sequences and reel cycles of accepted spins never run here.
    c.StopAllTasks();
    for (Tobrin_ScrollAnim* reel : c.slots) reel->StopAllTasks();
    return 0;
}
