#pragma once
#include <string>

// One card of the park's carousel, as edited with the game. The picture is named by its sprite.
struct EMiainLobbyData {
    std::string strGameName;
    std::string strGameName_0;
    std::string objKanban;
    std::string strAPI;
    bool isInteractable = true;
    std::string strIntroduction;
    std::string strIntroduction_0;
};
