/*
 * A scene manager with its own update and inherited start-up.
 */
#pragma once
#include "core/ISceneManager.h"

class FriendManager : public ISceneManager {
public:
    void StateUpdate() override;
};
