/*
 * Binds the JSON keys "content" and "date" to two strings; the date stays plain text, unparsed
 * here.
 */
#pragma once
#include <string>

#include "engine/json/JsonRecord.h"

// One announcement of the "login/annc" reply.
struct contentData {
    std::string content;
    std::string date;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("content", &contentData::content),
                                  engine::Field("date", &contentData::date));
    }
};
