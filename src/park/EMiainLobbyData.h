#pragma once
#include <string>

#include "engine/json/JsonRecord.h"

// One card of the park's carousel, as edited with the game. The picture is named by its sprite.
struct EMiainLobbyData {
    std::string strGameName;
    std::string strGameName_0;
    std::string objKanban;
    std::string strAPI;
    bool isInteractable = true;
    std::string strIntroduction;
    std::string strIntroduction_0;

    static constexpr auto JsonFields() {
        using R = EMiainLobbyData;
        return engine::JsonFields(
            engine::Field("strGameName", &R::strGameName), engine::Field("strGameName_0", &R::strGameName_0),
            engine::Field("objKanban", &R::objKanban), engine::Field("strAPI", &R::strAPI),
            engine::Field("isInteractable", &R::isInteractable),
            engine::Field("strIntroduction", &R::strIntroduction),
            engine::Field("strIntroduction_0", &R::strIntroduction_0));
    }
};
