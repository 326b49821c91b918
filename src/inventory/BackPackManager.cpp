#include "inventory/BackPackManager.h"

void BackPackManager::InitialBackPack() { initialized_ = true; }

void BackPackManager::SwitchBackPack(BackPackType _bpType) { shownTab_ = _bpType; }
