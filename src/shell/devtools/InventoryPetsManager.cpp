#include "shell/devtools/InventoryPetsManager.h"
