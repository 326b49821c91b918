/*
 * An empty scene manager that takes its behaviour from ISceneManager.
 */
#pragma once
#include "core/ISceneManager.h"

class AdventureManager : public ISceneManager {
public:
};
