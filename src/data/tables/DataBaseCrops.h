#pragma once
#include <string>
#include <vector>

#include "data/records/CropReward.h"
#include "data/records/ItemType.h"
#include "data/tables/IDataBase.h"

namespace Quorvale {

// A crop; an ornamental tree has cropType Tree and is treated apart by the farm.
class DataBaseCrops : public IDataBase {
public:
    std::string Model;
    ItemType cropType = ItemType::Crop;
    std::vector<CropReward> rewards;

    static constexpr auto JsonFields() {
        using R = DataBaseCrops;
        return std::tuple_cat(
            IDataBase::JsonFields(),
            engine::JsonFields(engine::Field("Model", &R::Model), engine::Field("cropType", &R::cropType),
                               engine::Field("rewards", &R::rewards)));
    }
};

}  // namespace Quorvale
