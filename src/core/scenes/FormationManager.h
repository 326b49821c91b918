/*
 * A scene manager that adds nothing to the base manager.
 */
#pragma once
#include "core/ISceneManager.h"

class FormationManager : public ISceneManager {
public:
};
