/*
 * A scene manager that replaces only the base's update step.
 */
#pragma once
#include "core/ISceneManager.h"

class ArenaManager : public ISceneManager {
public:
    void StateUpdate() override;
};
