#include "lobby/SignRewardManager.h"

void SignRewardManager::Initialize() { initialized_ = true; }
