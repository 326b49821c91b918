/*
 * Sets up and tears down a whole client around a local server for the benchmarks. The constructor
 * prepares the folders, the server and its CA file; Boot then creates the world, and Enter moves
 * it to a scene. world() and Enter need Boot first, because the world pointer is null until then.
 */
#include "BenchClient.h"

#include <unistd.h>

#include <system_error>
#include <utility>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/Application.h"
#include "net/config/ServerConfigData.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "scenes/GameScenes.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"

BenchClient::BenchClient(const std::string& name) {
    engine::Application::Reset();
    // The process id keeps runs at the same time apart: battle in process 4242 uses
    // qv-battle-bench-4242.
    dir_ = std::filesystem::temp_directory_path() / ("qv-" + name + "-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::Application::Current().persistentDataPath = dir_.string();
    engine::Application::Current().dataPath = dir_.string();
    server_.start();
    engine::HttpClient::SetExtraCaFile(server_.caFile().string());
}

BenchClient::~BenchClient() {
    // The world goes first, while the server, the static data and the folder its components may
    // use still exist.
    world_.reset();
    server_.stop();
    engine::HttpClient::SetExtraCaFile("");
    TCPconnection::Token.clear();
    Quorvale::Infoinspector::Reset();
    Quorvale::DataBaseManager::ResetStatics();
    engine::Application::Reset();
    // With ec a failed removal cannot throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void BenchClient::Reply(const char* path, std::string body) {
    server_.setReply("GET", path, qvtools::ScriptedReply{200, std::move(body), {}});
}

void BenchClient::Boot() {
    world_ = std::make_unique<engine::World>(engine::Clock::Mode::Virtual);
    GameScenes::RegisterAll(*world_, false);
    world_->scenes().LoadScene(0);
    world_->Step();
    // The first step brings up the boot scene; these two roots are then switched on by name, and
    // the step after the server address is set runs them against the local server.
    for (auto* o : world_->roots()) {
        if (o->name() == "GameLoop" || o->name() == "HttpConnection") o->SetActive(true);
    }
    ServerConfigData local;
    local.IPServer = "127.0.0.1";
    local.PortServer = std::to_string(server_.port());
    Quorvale::HttpConnection::HttpConnection::instance()->SetUrlOfServer(local);
    world_->Step();
    UserLangData lang;
    lang.userLang = "0";
    QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", lang).Save();
    world_->CreateObject("DataBaseManager", GameLoop::Instance()->object())
        ->AddComponent<Quorvale::DataBaseManager>();
    AssetBundleManager::instance()->framesUntilDone = 2;
}

// settled is tested before each step, so a scene that is already settled is not stepped. The last
// call also counts a scene that settles on the final allowed frame.
bool BenchClient::Enter(const char* scene, const std::function<bool()>& settled, int maxFrames) {
    TCPconnection::Token = "token";
    GameLoop::Instance()->ScenceTransform(scene);
    for (int i = 0; i < maxFrames && !settled(); ++i) world_->Step();
    return settled();
}
