#include "lobby/NewsManager.h"

void NewsManager::Initialize() { initialized_ = true; }
