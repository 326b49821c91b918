#pragma once
#include <array>
#include <optional>

#include "shop/PurchaseData_JsonBundle.h"

// One row of the buy shop's list: three offer slots, left to right; a slot past a tab's end is empty.
struct PurchaseDataGroup_JsonBundle {
    std::array<std::optional<PurchaseData_JsonBundle>, 3> purchaseData_JsonBundles;
};
