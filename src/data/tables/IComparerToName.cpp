/*
 * Implements the comparer: the Compare overloads throw std::logic_error whatever they are given,
 * and CompareTo alone returns a result.
 */
#include "data/tables/IComparerToName.h"

namespace Quorvale {

int IComparerToName::Compare(const void*, const void*) const {
    throw std::logic_error("IComparerToName.Compare is not implemented");
}

int IComparerToName::Compare(const DataBaseEquipped&, const DataBaseEquipped&) const {
    throw std::logic_error("IComparerToName.Compare is not implemented");
}

int IComparerToName::Compare(const IDataBaseInventoryItem&, const IDataBaseInventoryItem&) const {
    throw std::logic_error("IComparerToName.Compare is not implemented");
}

// Zero for every record means all records count as equal, so this gives no order.
int IComparerToName::CompareTo(const IDataBase&) const { return 0; }

}  // namespace Quorvale
