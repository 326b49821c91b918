#pragma once
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

// The reply of "home/news".
struct News_JsonBundle {
    std::string Title;
    std::string NewsContent;
    std::string NewsDate;         // shown one character to a label
    std::string ExcBtnState;      // "1" offers the exchange events
    int32_t EventBtn = 0;         // 1 the slot machine, 2 the number game, 0 or less none
    engine::JsonNotes jsonNotes;  // a field of another type fails the reply

    static constexpr auto JsonFields() {
        using R = News_JsonBundle;
        return engine::JsonFields(
            engine::Field("Title", &R::Title), engine::Field("NewsContent", &R::NewsContent),
            engine::Field("NewsDate", &R::NewsDate), engine::Field("ExcBtnState", &R::ExcBtnState),
            engine::Field("EventBtn", &R::EventBtn));
    }
};
