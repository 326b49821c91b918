#pragma once
#include <string>

#include "engine/json/JsonRecord.h"

namespace Quorvale::Battle {

// Body of PUT "home/chapter": the level's outcome, "2" won or story completed, "4" lost.
struct ChapterResultState_JsonBundle {
    std::string Type;

    static constexpr auto JsonFields() {
        using R = ChapterResultState_JsonBundle;
        return engine::JsonFields(engine::Field("Type", &R::Type));
    }
};

}  // namespace Quorvale::Battle
