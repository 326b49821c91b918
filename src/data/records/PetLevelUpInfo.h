#pragma once
#include <vector>

#include "data/records/PetRareInfo.h"
#include "data/tables/IDataBase.h"

namespace Quorvale {

// A level-up cost table that no operation reads: the costs come with each owned pet.
class PetLevelUpInfo : public IDataBase {
public:
    std::vector<PetRareInfo> _petRareInfo;

    static constexpr auto JsonFields() {
        return std::tuple_cat(IDataBase::JsonFields(), engine::JsonFields(engine::Field(
                                                           "_petRareInfo", &PetLevelUpInfo::_petRareInfo)));
    }
};

}  // namespace Quorvale
