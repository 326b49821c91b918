#pragma once
#include <memory>
#include <string>

#include "data/tables/IDataBase.h"

namespace Quorvale {

// A named reference to a record. No operation reads it.
class IDataBaseIndex {
public:
    std::string ID;
    std::shared_ptr<IDataBase> database;
};

}  // namespace Quorvale
