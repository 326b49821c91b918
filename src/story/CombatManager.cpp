#include "story/CombatManager.h"

void CombatManager::Initialize() { initialized_ = true; }
