#include "lobby/SystemSettingManager.h"

void SystemSettingManager::Initial() { initialized_ = true; }
