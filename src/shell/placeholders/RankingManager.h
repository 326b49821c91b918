#pragma once
#include "shell/states/ISceneManager.h"

class RankingManager : public ISceneManager {
public:
    void StateUpdate() override;
    void BackToMainlobby();
};
