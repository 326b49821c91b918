#pragma once
#include "lobby/WatchUIManager.h"

// What tests reach of the hub that the game itself never calls.
class WatchUIManagerTestAccess {
public:
    static void InitializeMallManager(WatchUIManager& hub) { hub.InitializeMallManager(); }
};
