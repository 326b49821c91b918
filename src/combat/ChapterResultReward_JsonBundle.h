#pragma once
#include <cstdint>

#include "engine/json/JsonRecord.h"

namespace Quorvale::Battle {

// One reward of a level's result: an item or pet-template ID, how many, and whether it is the
// first one owned.
struct ChapterResultReward_JsonBundle {
    int32_t ID = 0;
    int32_t Quantity = 0;
    bool IsNew = false;

    static constexpr auto JsonFields() {
        using R = ChapterResultReward_JsonBundle;
        return engine::JsonFields(engine::Field("ID", &R::ID), engine::Field("Quantity", &R::Quantity),
                                  engine::Field("IsNew", &R::IsNew));
    }
};

}  // namespace Quorvale::Battle
