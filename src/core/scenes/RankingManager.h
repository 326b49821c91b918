/*
 * A scene manager with its own update and a way back.
 */
#pragma once
#include "core/ISceneManager.h"

class RankingManager : public ISceneManager {
public:
    void StateUpdate() override;
    void BackToMainlobby();
};
