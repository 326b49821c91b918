#pragma once
#include <stdexcept>

#include "data/tables/DataBaseEquipped.h"
#include "data/tables/IDataBase.h"
#include "data/tables/IDataBaseInventoryItem.h"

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
