#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "combat/Episode_JsonBundle.h"

namespace Quorvale::Battle {

// What the battle asks its presentation to show or play. The core never waits on one.
struct BattleEvent {
    enum class Kind : uint8_t {
        AnimTrigger,  // target animator, name: trigger
        AnimPlay,     // target animator, name: state played from its start
        Sound,        // name: channel ("Music", "SoundEffect"), text: clip or track, value: 1 looping
        Speed,        // name: "Animators" or "SkillParticles", value: the factor applied
        EffectStop,   // slot: the effect's handle
        Number,       // side and slot, value: the number (red below 0)
        Gauge,        // name: the gauge, side and slot, value: fill 0..1
        Text,         // name: the label, side and slot, text
        Button,       // name: "PetIconBtn" or "SkillBtn", slot, value: 1 pressable
        Picture,      // name: the renderer, slot, text: picture name
        Popup,        // name: the popup
        EffectPlay,   // slot: the effect's handle
        Fade,         // name: the canvas group, value: target alpha, text: "block" while it blocks input
        Anchors,      // name: "DoCircleImgChg" (turn one slot to the front) or "ResetCircleImgChg"
        Result,       // value: 1 won, 0 lost; text: the end state as JSON; endState: the record
    };
    enum class Side : int8_t { None = -1, Pet = 0, Enemy = 1 };

    Kind kind = Kind::Sound;
    Side side = Side::None;
    int32_t slot = -1;
    std::string name;
    std::string text;
    float value = 0;
    // Only on Result: what the scene posts back to the server.
    std::shared_ptr<const Episode_JsonBundle> endState = nullptr;
};

}  // namespace Quorvale::Battle
