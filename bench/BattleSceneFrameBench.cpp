// One frame of the story-battle scene in automatic play, four pets against waves of four enemies,
// every skill effect placed from loaded bundles and playing as the hits come, against the 33.3 ms
// frame: the counter budget_percent is the mean frame's share of it (the target is at most 1).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "combat/BattleStory_BattleManager.h"
#include "combat/SceneManager_BattleStory.h"
#include "data/prefs/QZVJsonManager.h"
#include "data/prefs/UserLangData.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/standins/ParticleSystem.h"
#include "gameserver/LocalGameServer.h"
#include "net/config/ServerConfigData.h"
#include "net/http/HttpConnection.h"
#include "net/tcp/TCPconnection.h"
#include "scenes/GameScenes.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"

namespace {

using Http = Quorvale::HttpConnection::HttpConnection;
using Json = nlohmann::json;
constexpr double kFrameBudgetNs = 1e9 / 30.0;
constexpr const char* kSkills[] = {"E0001", "E0007", "E0026", "E0032"};

Json Pawn(int id, int hp, const char* skill, int targetType) {
    return {{"ID", id},
            {"HPMax", hp},
            {"HP", hp},
            {"AttackCD", 0},
            {"Status", Json::array()},
            {"Attack", 2},
            {"Speed", 60},
            {"AtkType", 1},
            {"Floor", "floor/grass"},
            {"IDSkill", skill},
            {"SkillTargetType", targetType},
            {"SkillCost", 2},
            {"Boss", false},
            {"IDNormal", ""}};
}

// Chapter 0 level 1: ten waves of four sturdy enemies, four pets with four kinds of skill.
std::string EpisodeBody() {
    Json waves = Json::array();
    for (int w = 0; w < 10; ++w) {
        Json wave = Json::array();
        const int ids[] = {103, 202, 203, 302};
        for (int k = 0; k < 4; ++k) wave.push_back(Pawn(ids[k], 3000, kSkills[k], 0));
        waves.push_back(wave);
    }
    Json pets = Json::array();
    const int petIds[] = {101, 102, 201, 301};
    for (int i = 0; i < 4; ++i) pets.push_back(Pawn(petIds[i], 100000, kSkills[i], 0));
    Json bbg = Json::array();
    for (int w = 0; w < 10; ++w) bbg.push_back("battle/bg_1");
    return Json{{"Chapter", 0},     {"Level", 1},        {"Team", 0},        {"PlayerPower", 10},
                {"EnemyPower", 10}, {"Resurrection", 0}, {"Monster", waves}, {"Pet", pets},
                {"SkillCount", 0},  {"BBG", bbg}}
        .dump();
}

std::shared_ptr<engine::AssetBundle> Effect(const std::string& id, bool loop) {
    std::string lower = id;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return engine::AssetBundle::Create(
        "effect/fx_" + lower, {{engine::AssetBundle::Kind::Effect, "FX_" + id,
                                std::string("loop=") + (loop ? "1" : "0") + "\nduration=0.8\nspeed=1\n"}});
}

class BattleScene {
public:
    BattleScene() {
        engine::Application::Reset();
        dir_ = std::filesystem::temp_directory_path() / ("qv-battle-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::Application::Current().persistentDataPath = dir_.string();
        engine::Application::Current().dataPath = dir_.string();
        server_.start();
        engine::HttpClient::SetExtraCaFile(server_.caFile().string());
        server_.setReply("GET", "/home/episode", qvtools::ScriptedReply{200, EpisodeBody(), {}});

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
        for (const char* id : {"E0000", "E0001", "E0007", "E0026", "E0032"}) {
            auto b = Effect(id, false);
            bundles_[b->name()] = b;
        }
        for (const char* id : {"E0026A", "E0032A"}) {
            auto b = Effect(id, true);
            bundles_[b->name()] = b;
        }
        AssetBundleManager::instance()->_Assetbundle = &bundles_;
        Quorvale::Infoinspector::SetCurrentPlayer(std::make_shared<Quorvale::DataBasePlayer>());
        TCPconnection::Token = "token";
        GameLoop::Instance()->ScenceTransform("BattleStory");
        for (int i = 0; i < 3000 && (manager() == nullptr || manager()->battle() == nullptr); ++i)
            world_->Step();
        if (manager() == nullptr || manager()->battle() == nullptr) return;
        AssetBundleManager::instance()->_Assetbundle = nullptr;
        if (!manager()->battle()->View().isAuto()) manager()->AutoBattle();
        // Past the door and into the fight.
        for (int i = 0; i < 30 * 20; ++i) world_->Step();
        ok_ = manager()->battle()->View().isPlaying() && !manager()->battle()->HasResult();
    }
    ~BattleScene() {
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
    engine::World& world() { return *world_; }
    Quorvale::Battle::SceneManager_BattleStory* manager() {
        return world_->FindFirstComponent<Quorvale::Battle::SceneManager_BattleStory>();
    }

private:
    std::filesystem::path dir_;
    qvtools::LocalGameServer server_;
    AssetBundleManager::BundleMap bundles_;
    std::unique_ptr<engine::World> world_;
    bool ok_ = false;
};

void BM_BattleSceneFrame(benchmark::State& state) {
    BattleScene scene;
    if (!scene.ok()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    int64_t frames = 0;
    double ns = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scene.world().Step();
        ns += static_cast<double>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                .count());
        ++frames;
    }
    int played = 0;
    for (auto* ps : scene.world().FindAllComponents<engine::ParticleSystem>(true)) played += ps->playCount();
    state.counters["budget_percent"] =
        frames > 0 ? 100.0 * ns / static_cast<double>(frames) / kFrameBudgetNs : 0;
    state.counters["effect_plays"] = played;
    if (played == 0) state.SkipWithError("no effect played");
}
BENCHMARK(BM_BattleSceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
