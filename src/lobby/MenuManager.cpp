#include "lobby/MenuManager.h"

void MenuManager::Initail() { initialized_ = true; }
