#pragma once
#include <memory>
#include <string>

#include "core/LoadEffectPackage.h"
#include "core/SceneStateController.h"
#include "engine/Component.h"

// The persistent shell: owns the scene-state machine, shows the loading and connecting overlays,
// turns a scene name into a scene change through the loading scene, and logs out on quit.
class GameLoop : public engine::Component {
public:
    static GameLoop* Instance();

    SceneStateController* sceneStateController() const { return sceneStateController_.get(); }
    const std::string& nextScene() const { return nextScene_; }

    void ScenceTransform(const std::string& nextScene);
    void LogOut();
    void ConnectEffect(bool state);
    void LoadEffect(bool state);

    engine::Object* LoadingCanvas = nullptr;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnQuit() override;

private:
    std::unique_ptr<SceneStateController> sceneStateController_;
    LoadEffectPackage loadEffectPackage;
    std::string nextScene_;
};
