#pragma once
#include <cstdint>

#include "engine/json/JsonRecord.h"

// One chapter of the chapter reply: the server's chapter number and whether it is unlocked.
struct Chapter_JsonBundle {
    int32_t Chapter = 0;
    bool Interactive = false;

    static constexpr auto JsonFields() {
        using R = Chapter_JsonBundle;
        return engine::JsonFields(engine::Field("Chapter", &R::Chapter),
                                  engine::Field("Interactive", &R::Interactive));
    }
};
