/*
 * Adds one object pointer to ISceneManager, and no behaviour.
 */
#pragma once
#include "shell/states/ISceneManager.h"

namespace engine {
class Object;
}

class CampWebManager : public ISceneManager {
public:
    engine::Object* webviewCanvas = nullptr;  // not read
};
