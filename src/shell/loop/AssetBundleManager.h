#pragma once
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

// Loads the asset bundles a scene needs and raises _isLoadDone for the state machine.
// This stand-in reports the bundles of any scene loaded after framesUntilDone frames.
class AssetBundleManager : public engine::Component {
public:
    static AssetBundleManager* instance();

    void LoadEvent(int sceneSort);

    bool _isLoadDone = false;
    int SceneSort = -1;
    int framesUntilDone = 2;

protected:
    void OnCreate() override;

private:
    engine::Task LoadRoutine();
};
