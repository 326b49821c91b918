#include "lobby/ModelDisplayManager.h"

void ModelDisplayManager::Initialize() { initialized_ = true; }
