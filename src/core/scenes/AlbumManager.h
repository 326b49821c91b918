#pragma once
#include "core/ISceneManager.h"

class AlbumManager : public ISceneManager {
public:
    // Back to the lobby directly, without the loading scene.
    void BackToMainLobby();
};
