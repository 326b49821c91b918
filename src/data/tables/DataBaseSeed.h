#pragma once
#include <memory>
#include <string>

#include "data/tables/DataBaseCrops.h"
#include "data/tables/IDataBase.h"

namespace Quorvale::common {

// A seed item. The crop it grows into is a reference to another table record, so it is not in the
// member table; the content names it by item ID.
class DataBaseSeed : public IDataBase {
public:
    std::string SeedModel;
    std::shared_ptr<DataBaseCrops> dataBaseCrops;
    float needTime = 0;

    static constexpr auto JsonFields() {
        using R = DataBaseSeed;
        return std::tuple_cat(IDataBase::JsonFields(),
                              engine::JsonFields(engine::Field("SeedModel", &R::SeedModel),
                                                 engine::Field("needTime", &R::needTime)));
    }
};

}  // namespace Quorvale::common
