#include "lobby/GameEventManager.h"

void GameEventManager::Initialize() { initialized_ = true; }

void GameEventManager::SetEventReward() {}
