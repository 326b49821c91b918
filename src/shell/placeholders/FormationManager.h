/*
 * Defines a scene manager that behaves exactly as ISceneManager does.
 */
#pragma once
#include "shell/states/ISceneManager.h"

class FormationManager : public ISceneManager {
public:
};
