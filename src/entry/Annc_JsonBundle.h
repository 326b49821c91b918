#pragma once
#include <vector>

#include "engine/json/JsonRecord.h"
#include "entry/contentData.h"

// The reply of "login/annc"; only the first entry is shown.
struct Annc_JsonBundle {
    std::vector<contentData> list;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("list", &Annc_JsonBundle::list));
    }
};
