#pragma once
#include "shell/states/ISceneManager.h"

// The stand-alone slot machine's scene manager. It adds nothing to the base: the scene is ready in
// the readiness task's first step, so the loading scene waits for no server reply, and its end and
// per-frame steps do nothing.
class SlotMachineManager : public ISceneManager {
public:
    void StateEnd() override {}
    void StateUpdate() override {}
};
