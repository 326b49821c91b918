/*
 * A scene manager that overrides update and inherits the rest.
 */
#pragma once
#include "core/ISceneManager.h"

class CommunityManager : public ISceneManager {
public:
    void StateUpdate() override;
};
