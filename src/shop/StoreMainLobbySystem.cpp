#include "shop/StoreMainLobbySystem.h"

void StoreMainLobbySystem::Initialize() { initialized_ = true; }
