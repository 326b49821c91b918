#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A stand-in for an animation state machine: it keeps parameters and triggers by name, the
// current state of each layer, and a log of the triggers set. The scene builder wires what the
// editor's graph would do: a trigger that moves a layer to a state, a state's length and the
// state that follows it. While enabled, each frame step (scaled time times speed) fires the
// wired triggers that are set (consuming them) and moves on from states whose length is over.
// A trigger without wiring stays set until reset.
class Animator : public Component {
public:
    float speed = 1.f;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;

    void Play(const std::string& state, int layer = 0);
    std::string GetCurrentStateName(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const {
        return GetCurrentStateName(layer) == state;
    }
    // Seconds in the current state of the layer.
    float stateTime(int layer = 0) const;

    // Scene wiring.
    void SetDefaultState(const std::string& state, int layer = 0);
    void AddTriggerTransition(const std::string& trigger, const std::string& toState, int layer = 0);
    void SetStateLength(const std::string& state, float seconds, const std::string& next, int layer = 0);
    // While the bool parameter holds `value`, the layer goes to (and stays in) toState.
    void AddBoolTransition(const std::string& param, bool value, const std::string& toState, int layer = 0);

    // Called each time a state with a length plays to its end (one cycle of its clip), before the
    // layer moves on; the clip's animation events hang on it.
    std::function<void(const std::string& state, int layer)> onCycleEnd;

    // Every SetTrigger, in order.
    const std::vector<std::string>& triggerLog() const { return triggerLog_; }
    int TriggerCount(const std::string& name) const;

protected:
    void OnFrame() override;

private:
    struct Layer {
        std::string state;
        float time = 0.f;
        std::map<std::string, std::string> onTrigger;
        std::map<std::string, std::pair<float, std::string>> lengths;
        std::vector<std::tuple<std::string, bool, std::string>> onBool;
    };
    Layer& LayerAt(int layer);
    std::vector<Layer> layers_;
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::vector<std::string> triggerLog_;
};

}  // namespace engine
