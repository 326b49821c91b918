#include "core/GameLoop.h"

#include <algorithm>
#include <cctype>

#include "core/scenes/LoadingState.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/StaticReset.h"
#include "engine/World.h"
#include "net/HttpConnection.h"
#include "net/TCPconnection.h"
#include "story/StoryControlManager.h"

namespace {
engine::Ref<GameLoop> g_instance;
engine::StaticReset g_reset([] { g_instance.reset(); });
}  // namespace

GameLoop* GameLoop::Instance() { return g_instance.get(); }

void GameLoop::OnCreate() {
    if (world().FindObjectsWithTag("GameLoop").size() <= 1) {
        g_instance = engine::Ref<GameLoop>(this);
        world().DontDestroyOnLoad(object());
    }
    loadEffectPackage.LoadingCanvas = LoadingCanvas;
    loadEffectPackage.ConnectAction = [this](bool s) { ConnectEffect(s); };
    loadEffectPackage.LoadingAction = [this](bool s) { LoadEffect(s); };
    sceneStateController_ = std::make_unique<SceneStateController>(this, loadEffectPackage);
    sceneStateController_->SetupSceneStateController();
    sceneStateController_->storyControlManager = object()->GetComponentInChildren<StoryControlManager>(true);
    engine::Application::setTargetFrameRate(30);
}

void GameLoop::OnFirstFrame() { engine::Application::Current().sleepTimeout = -1; }

void GameLoop::OnFrame() {
    if (sceneStateController_) sceneStateController_->StateUpdate();
}

void GameLoop::OnQuit() { LogOut(); }

void GameLoop::ScenceTransform(const std::string& nextScene) {
    // "GuessNumber" has a state type but no scene: refusing it here keeps the loading canvas from
    // covering the screen for ever.
    if (nextScene == "GuessNumber") {
        engine::Log::Warning("ScenceTransform: GuessNumber has no scene; request ignored");
        return;
    }
    nextScene_ = nextScene;
    sceneStateController_->SetState(std::make_unique<LoadingState>(sceneStateController_.get()),
                                    SceneStateType::LoadingState);
}

void GameLoop::LogOut() {
    const std::string& token = TCPconnection::Token;
    if (std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isspace(c) != 0; })) return;
    using namespace Quorvale::HttpConnection;
    HttpConnection* http = HttpConnection::instance();
    if (http == nullptr) {
        engine::Log::Warning("GameLoop.LogOut: no HTTP client; logout not sent");
        return;
    }
    // The token stays: nothing clears it on logout.
    http->SendData(
        http->Url_Server, http->GetAPI(APICode::Logout), HttpMethod::GET, nullptr,
        [](const Message_JsonBundle& error) { engine::Log::Info("Memo : " + error.Memo + "\nErr : " + error.Err); },
        {{"Authorization", token}});
}
void GameLoop::ConnectEffect(bool) {}
void GameLoop::LoadEffect(bool) {}
