/*
 * A scene manager that uses the base behaviour without changes.
 */
#pragma once
#include "core/ISceneManager.h"

class StoryManager : public ISceneManager {
public:
};
