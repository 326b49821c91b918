// Drawing one 1080 x 1920 screen off-screen, against the 33.3 ms frame: the boot scene, and the
// main lobby with its sign-in calendar open (the lobby entered against the local game server); each
// also with the PNG encoding that the driver's shot command adds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "gameserver/LocalGameServer.h"
#include "lobby/MainLobbyManager.h"
#include "lobby/SignRewardManager.h"
#include "lobby/WatchUIManager.h"
#include "net/config/ServerConfigData.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "scenes/GameScenes.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"

namespace {

using Http = Quorvale::HttpConnection::HttpConnection;

void BootScene(engine::World& world) {
    GameScenes::RegisterAll(world, false);
    world.scenes().LoadScene(0);
    for (int i = 0; i < 5; ++i) world.Step();
}

std::string Bag(int seeds) {
    std::string json = R"({"Props":[)";
    for (int i = 0; i < seeds; ++i) {
        if (i) json += ",";
        json += R"({"ItemType":"15","ItemID":)" + std::to_string(2001 + i % 3) + R"(,"Quantity":)" +
                std::to_string(i % 4) +
                R"(,"GainTime":"g","EditTime":"e","Rare":1,"Level":1,"IsConsumption":true})";
    }
    return json + R"(],"Equip":[]})";
}

// The shell booted, the lobby entered against the local game server, every reply handled.
class Lobby {
public:
    Lobby() {
        engine::Application::Reset();
        dir_ = std::filesystem::temp_directory_path() / ("qv-render-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::Application::Current().persistentDataPath = dir_.string();
        engine::Application::Current().dataPath = dir_.string();
        server_.start();
        engine::HttpClient::SetExtraCaFile(server_.caFile().string());
        auto reply = [&](const char* path, std::string body) {
            server_.setReply("GET", path, qvtools::ScriptedReply{200, std::move(body), {}});
        };
        reply("/home/farm",
              R"({"CropList":[{"Index":0,"UUID":1,"ItemID":2001,"ActivitySec":30,"Status":4}]})");
        reply("/home/player",
              R"({"Level":12,"Coin":890,"GCoin":1234567,"Exp":50,"Fatigue":10,"TotalExp":200,)"
              R"("TotalFatigue":20,"NextSec":2,"FatigueSec":300})");
        reply("/home/bag", Bag(12));
        reply("/home/pet", R"({"List":[{"UUID":11,"PetID":101,"Level":1}]})");
        reply("/home/team", R"({"Team":[[11,-1,-1,-1]]})");
        // A calendar with today (the 15th) unsigned: the sign-in page opens by itself.
        std::string calendar = R"({"SignList":[)";
        for (int d = 1; d <= 31; ++d) {
            calendar += (d > 1 ? "," : "") + std::string(R"({"Day":)") + std::to_string(d) +
                        R"(,"ItemType":"item","ItemID":2001,"Count":2,"Status":")" +
                        (d < 15    ? "Y"
                         : d == 15 ? "A"
                                   : "F") +
                        "\"}";
        }
        reply("/home/calendar", calendar + "]}");

        world_ = std::make_unique<engine::World>(engine::Clock::Mode::Virtual);
        GameScenes::RegisterAll(*world_, false);
        world_->scenes().LoadScene(0);
        world_->Step();
        for (auto* o : world_->roots()) {
            if (o->name() == "GameLoop" || o->name() == "HttpConnection") o->SetActive(true);
        }
        ServerConfigData local;
        local.IPServer = "127.0.0.1";
        local.PortServer = std::to_string(server_.port());
        Http::instance()->SetUrlOfServer(local);
        world_->Step();
        UserLangData lang;
        lang.userLang = "0";
        QZV_Script::QZVJsonManager<UserLangData>("Scripts/00.Core/JsonData", "userLang", lang).Save();
        world_->CreateObject("DataBaseManager", GameLoop::Instance()->object())
            ->AddComponent<Quorvale::DataBaseManager>();
        AssetBundleManager::instance()->framesUntilDone = 2;
        auto role = std::make_shared<Quorvale::DataBasePlayer>();
        role->RoleID = 3;
        Quorvale::Infoinspector::SetCurrentPlayer(role);
        TCPconnection::Token = "token";
        GameLoop::Instance()->ScenceTransform("MainLobby");
        for (int i = 0; i < 3000 && !Settled(); ++i) world_->Step();
        ok_ = Settled();
    }
    ~Lobby() {
        world_.reset();
        server_.stop();
        engine::HttpClient::SetExtraCaFile("");
        TCPconnection::Token.clear();
        Quorvale::Infoinspector::Reset();
        Quorvale::DataBaseManager::ResetStatics();
        engine::Application::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }
    WatchUIManager* hub() { return world_->FindFirstComponent<WatchUIManager>(); }
    engine::World& world() { return *world_; }
    Quorvale::MainLobbyManager* lobby() { return world_->FindFirstComponent<Quorvale::MainLobbyManager>(); }

private:
    bool Settled() {
        auto* hub = world_->FindFirstComponent<WatchUIManager>();
        return hub != nullptr && hub->_petBackageManager != nullptr && Http::instance()->apiList().empty() &&
               lobby() != nullptr && !lobby()->seedList.empty();
    }

    std::filesystem::path dir_;
    qvtools::LocalGameServer server_;
    std::unique_ptr<engine::World> world_;
    bool ok_ = false;
};

void Render(benchmark::State& state, engine::World& world, bool encode) {
    engine::RenderTexture target(1080, 1920, 24);
    size_t bytes = 0;
    for (auto _ : state) {
        bool ok = engine::UiRenderer::RenderScreen(world, target);
        benchmark::DoNotOptimize(ok);
        if (encode) {
            auto png = engine::ImageCodec::EncodePng(target.ReadRgba());
            bytes = png.size();
            benchmark::DoNotOptimize(png.data());
        }
    }
    if (encode) state.counters["png_bytes"] = static_cast<double>(bytes);
}

void BM_RenderBootScreen(benchmark::State& state) {
    engine::Application::Reset();
    engine::World world;
    BootScene(world);
    Render(state, world, state.range(0) != 0);
}
BENCHMARK(BM_RenderBootScreen)->ArgName("png")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RenderLobbyWithSignIn(benchmark::State& state) {
    Lobby lobby;
    if (!lobby.ok()) {
        state.SkipWithError("the lobby did not settle");
        return;
    }
    SignRewardManager* sign = lobby.hub() ? lobby.hub()->GetSignRewardManager() : nullptr;
    for (int i = 0; i < 90; ++i) lobby.world().Step();
    if (sign == nullptr || sign->_SignRewardCG == nullptr || sign->_SignRewardCG->alpha() < 1.f) {
        state.SkipWithError("the sign-in page is not open");
        return;
    }
    Render(state, lobby.world(), state.range(0) != 0);
}
BENCHMARK(BM_RenderLobbyWithSignIn)->ArgName("png")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
