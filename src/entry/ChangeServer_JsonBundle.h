#pragma once
#include <string>

#include "engine/json/JsonRecord.h"

// Reply of the change call that enters the game with a role; Token replaces the login token.
struct ChangeServer_JsonBundle {
    bool Result = false;
    std::string Token;

    // Which fields the last read took no value for (not part of the reply).
    engine::JsonNotes jsonNotes;

    static constexpr auto JsonFields() {
        using R = ChangeServer_JsonBundle;
        return engine::JsonFields(engine::Field("Result", &R::Result), engine::Field("Token", &R::Token));
    }
};
