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
// wired triggers that are set (consuming them, in name order, the last one's state kept) and moves on from
// states whose length is over. A trigger without wiring stays set until reset. A state may carry a tag, and
// its normalised time is its seconds over its length (0 for a state without one).
class Animator : public Component {
public:
    struct StateInfo {
        std::string name;
        std::string tag;
        float normalizedTime = 0.f;
        bool IsTag(const std::string& t) const { return !tag.empty() && tag == t; }
    };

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
    // Plays the state from a point of its length (0 its start, 1 its end); with speed 0 the state
    // then holds that pose. A state without a length starts at 0.
    void Play(const std::string& state, int layer, float normalizedTime);
    std::string GetCurrentStateName(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const {
        return GetCurrentStateName(layer) == state;
    }
    // Seconds in the current state of the layer.
    float stateTime(int layer = 0) const;
    StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // Scene wiring.
    void SetDefaultState(const std::string& state, int layer = 0);
    // An empty toState consumes the trigger and keeps the current state and its time.
    void AddTriggerTransition(const std::string& trigger, const std::string& toState, int layer = 0);
    // An empty next holds the state past its end (a clip that stops on its last frame).
    void SetStateLength(const std::string& state, float seconds, const std::string& next, int layer = 0);
    void SetStateTag(const std::string& state, const std::string& tag, int layer = 0);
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
        std::map<std::string, std::string> tags;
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
