/*
 * Declares a scene manager that replaces only ISceneManager's StateUpdate.
 */
#pragma once
#include "shell/states/ISceneManager.h"

class FriendManager : public ISceneManager {
public:
    void StateUpdate() override;
};
