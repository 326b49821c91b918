#pragma once
#include "data/tables/IDataBase.h"

namespace Quorvale {

// Marks an item record's kind in the item table; adds no field.
class DataBaseDailyReward : public IDataBase {};

}  // namespace Quorvale
