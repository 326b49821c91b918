#pragma once
#include "engine/core/Component.h"

// A placeholder component: its steps do nothing.
class InventoryPetsManager : public engine::Component {
protected:
    void OnFirstFrame() override {}
    void OnFrame() override {}
};
