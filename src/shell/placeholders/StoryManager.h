/*
 * Defines a scene manager that behaves exactly as ISceneManager does.
 */
#pragma once
#include "shell/states/ISceneManager.h"

class StoryManager : public ISceneManager {
public:
};
