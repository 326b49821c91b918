#pragma once
#include "data/tables/IDataBase.h"

namespace Quorvale::common {

// Marks an item record's kind in the item table; adds no field.
class DataBaseCurrency : public IDataBase {};

}  // namespace Quorvale::common
