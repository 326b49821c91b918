/*
 * Declares a scene manager with a back button, wired in StateBegin.
 */
#pragma once
#include "engine/core/Ref.h"
#include "shell/states/ISceneManager.h"

namespace engine {
class Button;
}

class PlayerInfoManager : public ISceneManager {
public:
    engine::Ref<engine::Button> btnBack;

    void StateBegin() override;
    void StateUpdate() override;
};
