#pragma once
#include <stdexcept>

#include "core/DataBaseEquipped.h"
#include "core/IDataBase.h"
#include "core/IDataBaseInventoryItem.h"

namespace Quorvale {

// A comparer that nothing uses: every comparison but the one with a record is not implemented.
class IComparerToName {
public:
    int Compare(const void* x, const void* y) const;
    int Compare(const DataBaseEquipped& x, const DataBaseEquipped& y) const;
    int Compare(const IDataBaseInventoryItem& x, const IDataBaseInventoryItem& y) const;
    int CompareTo(const IDataBase& other) const;
};

}  // namespace Quorvale
