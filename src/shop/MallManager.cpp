#include "shop/MallManager.h"

void MallManager::Initialize() { initialized_ = true; }
