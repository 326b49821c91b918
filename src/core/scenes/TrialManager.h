/*
 * A scene manager that keeps the base start-up but overrides update.
 */
#pragma once
#include "core/ISceneManager.h"

class TrialManager : public ISceneManager {
public:
    void StateUpdate() override;
};
