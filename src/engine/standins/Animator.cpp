/*
 * Steps a set of layers, each with a current state and the seconds spent in it. The wiring calls
 * fill tables per layer, the setters change parameters shared by all layers, and OnFrame applies
 * the two to each other: triggers first, then bool transitions, then time and state ends.
 */
#include "engine/standins/Animator.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
constexpr int kMaxLayers = 32;
constexpr size_t kMaxTriggerLog = 4096;
}  // namespace

// Clamps the index to 0..31 and grows the list to reach it, so asking for layer 3 of an empty
// animator creates layers 0 to 3. A later growth can move the layers, so the reference must not be
// kept across another call.
Animator::Layer& Animator::LayerAt(int layer) {
    layer = std::clamp(layer, 0, kMaxLayers - 1);
    if (static_cast<size_t>(layer) >= layers_.size()) layers_.resize(static_cast<size_t>(layer) + 1);
    return layers_[static_cast<size_t>(layer)];
}

void Animator::SetTrigger(const std::string& name) {
    triggers_.insert(name);
    // Drops the oldest entry once 4096 are held, so TriggerCount covers only the latest 4096
    // triggers.
    if (triggerLog_.size() == kMaxTriggerLog) triggerLog_.erase(triggerLog_.begin());
    triggerLog_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.f;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it != ints_.end() ? it->second : 0;
}

void Animator::Play(const std::string& state, int layer) {
    Layer& l = LayerAt(layer);
    l.state = state;
    l.time = 0.f;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    Layer& l = LayerAt(layer);
    l.state = state;
    auto length = l.lengths.find(state);
    // With a length of 2 seconds, 0.25 starts at 0.5 seconds, and 1.5 is clamped to the end at 2.
    l.time = length != l.lengths.end() && length->second.first > 0.f
                 ? std::clamp(normalizedTime, 0.f, 1.f) * length->second.first
                 : 0.f;
}

std::string Animator::GetCurrentStateName(int layer) const {
    // Reading does not create layers as LayerAt does; an index out of range gives an empty name.
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return {};
    return layers_[static_cast<size_t>(layer)].state;
}

float Animator::stateTime(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0.f;
    return layers_[static_cast<size_t>(layer)].time;
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    StateInfo info;
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
    const Layer& l = layers_[static_cast<size_t>(layer)];
    info.name = l.state;
    if (auto tag = l.tags.find(l.state); tag != l.tags.end()) info.tag = tag->second;
    // Not clamped to 1: a 2 second state held for 3 seconds reads 1.5.
    if (auto length = l.lengths.find(l.state); length != l.lengths.end() && length->second.first > 0.f)
        info.normalizedTime = l.time / length->second.first;
    return info;
}

void Animator::SetStateTag(const std::string& state, const std::string& tag, int layer) {
    LayerAt(layer).tags[state] = tag;
}

void Animator::SetDefaultState(const std::string& state, int layer) { Play(state, layer); }

void Animator::AddTriggerTransition(const std::string& trigger, const std::string& toState, int layer) {
    LayerAt(layer).onTrigger[trigger] = toState;
}

void Animator::SetStateLength(const std::string& state, float seconds, const std::string& next, int layer) {
    LayerAt(layer).lengths[state] = {seconds, next};
}

int Animator::TriggerCount(const std::string& name) const {
    return static_cast<int>(std::count(triggerLog_.begin(), triggerLog_.end(), name));
}

void Animator::OnFrame() {
    float dt = world().clock().deltaTime() * speed;
    for (Layer& l : layers_) {
        for (auto& [trigger, to] : l.onTrigger) {
            if (triggers_.count(trigger) != 0) {
                // Only triggers wired on some layer get here. Layers are served in index order, so
                // the lowest one wired to a trigger receives it.
                triggers_.erase(trigger);
                if (!to.empty()) {
                    l.state = to;
                    l.time = 0.f;
                }
            }
        }
    }
    // Goes by index because onCycleEnd may add layers and so move the list, which would break an
    // iterator.
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        for (const auto& [param, value, to] : l.onBool) {
            // The state test lets a state already entered keep its time; without it the time would
            // restart every frame while the parameter holds.
            if (GetBool(param) == value && l.state != to) {
                l.state = to;
                l.time = 0.f;
                break;
            }
        }
        // Added after the transitions, so a state entered in this step already counts this frame's
        // time.
        l.time += dt;
        auto it = l.lengths.find(l.state);
        // An empty next skips this branch: the state stays, its time goes on growing and
        // onCycleEnd is not called. A next naming the state itself makes a loop.
        if (it != l.lengths.end() && !it->second.second.empty() && l.time >= it->second.first) {
            std::string ended = l.state;
            l.state = it->second.second;
            // Time past the end is dropped, not carried over: a 1 second state left at 1.1 starts
            // the next at 0. A layer ends at most one state per frame.
            l.time = 0.f;
            // The callback may rewire or read this animator; the layer is done with first.
            if (onCycleEnd) onCycleEnd(ended, static_cast<int>(i));
        }
    }
}

void Animator::AddBoolTransition(const std::string& param, bool value, const std::string& toState,
                                 int layer) {
    // Appended, so several wirings of one parameter coexist and are tried in the order added,
    // whereas a second trigger wiring replaces the first.
    LayerAt(layer).onBool.emplace_back(param, value, toState);
}

}  // namespace engine
