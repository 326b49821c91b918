/*
 * A scene manager with no members beyond those it inherits.
 */
#pragma once
#include "core/ISceneManager.h"

class GuildManager : public ISceneManager {
public:
};
