#pragma once
#include "shell/states/ISceneManager.h"

class AlbumManager : public ISceneManager {
public:
    // Back to the lobby directly, without the loading scene.
    void BackToMainLobby();
};
