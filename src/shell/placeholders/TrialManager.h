/*
 * Declares a scene manager that replaces only ISceneManager's StateUpdate.
 */
#pragma once
#include "shell/states/ISceneManager.h"

class TrialManager : public ISceneManager {
public:
    void StateUpdate() override;
};
