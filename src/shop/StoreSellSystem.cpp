#include "shop/StoreSellSystem.h"

void StoreSellSystem::Initialize() { initialized_ = true; }
