#pragma once
#include <functional>

namespace engine {
class Object;
}

// What the shell hands the state machine: the loading canvas and the two overlay callbacks.
struct LoadEffectPackage {
    engine::Object* LoadingCanvas = nullptr;  // carries a canvas group
    engine::Object* Loadingicon = nullptr;    // not read
    std::function<void(bool)> ConnectAction;
    std::function<void(bool)> LoadingAction;
};
