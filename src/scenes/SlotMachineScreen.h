#pragma once
#include <string>

namespace engine {
class Object;
}  // namespace engine
class EntertainmentSlotController;

// The slot machine's screen as the editor lays it out, under a panel of the caller's: three reels
// of four pictures with their stop lines, spin and stop, the price, the screen's own gold and
// silver labels, the prize and log tabs (five log rows), tip with its panel, close, and the result
// prompt; every button bound as the scene binds it.
class SlotMachineScreen {
public:
    static constexpr int kReels = 3;
    static constexpr int kPicturesPerReel = 4;
    static constexpr int kSymbols = 8;  // pictures "slot/1" to "slot/8"
    static constexpr int kLogRows = 5;
    static constexpr const char* kPrice = "1000";

    static EntertainmentSlotController* Build(engine::Object* panel);
    static std::string Symbol(int number) { return "slot/" + std::to_string(number); }
};
