#pragma once
#include <string>

#include "engine/json/JsonRecord.h"

// The reply of an item use: what the server says was gained.
struct GetItemResponse_JsonBundle {
    std::string Title;
    std::string Memo;

    static constexpr auto JsonFields() {
        using R = GetItemResponse_JsonBundle;
        return engine::JsonFields(engine::Field("Title", &R::Title), engine::Field("Memo", &R::Memo));
    }
};
