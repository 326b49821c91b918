/*
 * Registers the game's scenes with the world and builds the boot scene's objects. Registration
 * only stores a builder under a name and a build index; the objects come into being when a builder
 * is run with a world. The boot builder sets up the shell with its helpers as children, and the
 * HTTP client as a separate object.
 */
#include "core/GameScenes.h"

#include <string>

#include "core/AssetBundleManager.h"
#include "core/GameLoop.h"
#include "core/ISceneManager.h"
#include "core/scenes/LoadingManager.h"
#include "engine/World.h"
#include "net/HttpConnection.h"
#include "story/StoryControlManager.h"

namespace {

// A scene whose own manager has not been built yet: its behaviour is the base manager's.
void BuildBaseScene(engine::World& w, const std::string& managerName) {
    w.CreateObject(managerName)->AddComponent<ISceneManager>();
}

}  // namespace

void GameScenes::BuildBootScene(engine::World& w) {
    // The shell starts inactive; the boot manager activates it.
    engine::Object* shell = w.CreateObject("GameLoop");
    // GameLoop::OnCreate counts objects by this tag to notice a second shell, so the two strings
    // must stay the same.
    shell->setTag("GameLoop");
    shell->SetActive(false);
    engine::Object* loadingCanvas = w.CreateObject("LoadingCanvas", shell);
    auto* loop = shell->AddComponent<GameLoop>();
    // GameLoop::OnCreate copies this pointer into its load package, so it must be set before the
    // shell is activated.
    loop->LoadingCanvas = loadingCanvas;
    shell->AddComponent<AssetBundleManager>();
    w.CreateObject("StoryControlManager", shell)->AddComponent<StoryControlManager>();
    // The HTTP client too waits for the boot manager.
    engine::Object* http = w.CreateObject("HttpConnection");
    http->SetActive(false);
    http->AddComponent<Quorvale::HttpConnection::HttpConnection>();
}

void GameScenes::RegisterAll(engine::World& world) {
    auto& scenes = world.scenes();
    // Each index equals the number in front of the scene's name, as with 28 for "28.SlotMachine".
    // Index 0 must remain the boot scene, because ISceneManager::OnCreate loads it by that number.
    scenes.Register("00.SceneBoot", 0, [](engine::World& w) { BuildBootScene(w); });
    scenes.Register("01.SceneLogin", 1, [](engine::World& w) { BuildBaseScene(w, "LoginManager"); });
    scenes.Register("02.SceneSelectPlayer", 2, [](engine::World& w) { BuildBaseScene(w, "SelectPlayerManager"); });
    scenes.Register("03.SceneMainLobby", 3, [](engine::World& w) { BuildBaseScene(w, "MainLobbyManager"); });
    scenes.Register("04.SceneBattle", 4, [](engine::World& w) { BuildBaseScene(w, "SceneManager_BattleStory"); });
    scenes.Register("05.SceneEntertainment", 5, [](engine::World& w) { BuildBaseScene(w, "EntertainmentManager"); });
    scenes.Register("28.SlotMachine", 28, [](engine::World& w) { BuildBaseScene(w, "SlotMachineManager"); });
    scenes.Register("90.SceneLoadingPage", 90, [](engine::World& w) {
        w.CreateObject("LoadingManager")->AddComponent<LoadingManager>();
    });
    scenes.Register("99.SceneStartGame", 99, [](engine::World& w) { BuildBaseScene(w, "StartGameManager"); });
}
