#include "shop/StoreShopSystem.h"

void StoreShopSystem::Initialize() { initialized_ = true; }
