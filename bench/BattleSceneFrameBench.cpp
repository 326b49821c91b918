// One frame of the story-battle scene in automatic play, four pets against waves of four enemies,
// every skill effect placed from loaded bundles and playing as the hits come, against the 33.3 ms
// frame: the counter budget_percent is the mean frame's share of it (the target is at most 1).
#include <benchmark/benchmark.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "BenchClient.h"
#include "combat/BattleStory_BattleManager.h"
#include "combat/SceneManager_BattleStory.h"
#include "data/store/Infoinspector.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/World.h"
#include "engine/standins/ParticleSystem.h"
#include "shell/loop/AssetBundleManager.h"

namespace {

using Json = nlohmann::json;
// 1e9 / 30 is about 33,333,333 ns, so a mean frame of 333,333 ns comes out as 1 percent.
constexpr double kFrameBudgetNs = 1e9 / 30.0;
// Slot k of the enemies and slot k of the pets both use entry k. BattleScene lists the same ids
// again to make their effect bundles, so the two lists must change together.
constexpr const char* kSkills[] = {"E0001", "E0007", "E0026", "E0032"};

// HP and HPMax both take hp, so a pawn starts at full health. Callers vary the id, health and
// skill; the remaining values are the same for both sides.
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
    // Ten waves of four give 40 enemies. Slot 2, for example, is enemy 203 with skill E0026 in
    // every wave.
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
    // One BBG entry per wave, so this count follows the ten of the wave loop.
    Json bbg = Json::array();
    for (int w = 0; w < 10; ++w) bbg.push_back("battle/bg_1");
    return Json{{"Chapter", 0},     {"Level", 1},        {"Team", 0},        {"PlayerPower", 10},
                {"EnemyPower", 10}, {"Resurrection", 0}, {"Monster", waves}, {"Pet", pets},
                {"SkillCount", 0},  {"BBG", bbg}}
        .dump();
}

// The bundle name is in lower case while the effect inside keeps the id's case: E0026A gives
// bundle effect/fx_e0026a holding FX_E0026A. The settings are lines of text, with loop written as
// 1 or 0.
std::shared_ptr<engine::AssetBundle> Effect(const std::string& id, bool loop) {
    std::string lower = id;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return engine::AssetBundle::Create(
        "effect/fx_" + lower, {{engine::AssetBundle::Kind::Effect, "FX_" + id,
                                std::string("loop=") + (loop ? "1" : "0") + "\nduration=0.8\nspeed=1\n"}});
}

// The story-battle scene entered from the booted shell, the fight under way in automatic play.
class BattleScene {
public:
    // The order matters: the episode answer is scripted before anything can ask for it, and the
    // bundles and the player are in place before the scene is entered. ok_ stays false unless
    // every step works.
    BattleScene() : client_("battle") {
        client_.Reply("/home/episode", EpisodeBody());
        client_.Boot();
        for (const char* id : {"E0000", "E0001", "E0007", "E0026", "E0032"}) {
            auto b = Effect(id, false);
            bundles_[b->name()] = b;
        }
        // These two ids loop, unlike the ones above, which play once.
        for (const char* id : {"E0026A", "E0032A"}) {
            auto b = Effect(id, true);
            bundles_[b->name()] = b;
        }
        // The manager gets a plain pointer to the member map, not a copy, so the effects can be
        // found while the battle is set up.
        AssetBundleManager::instance()->_Assetbundle = &bundles_;
        Quorvale::Infoinspector::SetCurrentPlayer(std::make_shared<Quorvale::DataBasePlayer>());
        // The manager is tested first because it is null until the scene exists; its battle may
        // come later still.
        const bool started = client_.Enter(
            "BattleStory", [this] { return manager() != nullptr && manager()->battle() != nullptr; });
        if (!started) return;
        AssetBundleManager::instance()->_Assetbundle = nullptr;
        if (!manager()->battle()->View().isAuto()) manager()->AutoBattle();
        // Past the door and into the fight.
        for (int i = 0; i < 30 * 20; ++i) world().Step();
        // After 600 steps, 20 seconds at 30 frames a second, the fight must still be on; otherwise
        // the benchmark would time a scene with no battle going.
        ok_ = manager()->battle()->View().isPlaying() && !manager()->battle()->HasResult();
    }
    bool ok() const { return ok_; }
    engine::World& world() { return client_.world(); }
    Quorvale::Battle::SceneManager_BattleStory* manager() {
        return world().FindFirstComponent<Quorvale::Battle::SceneManager_BattleStory>();
    }

private:
    // Declared before client_, so it is destroyed after it and the map outlives the client's
    // world.
    AssetBundleManager::BundleMap bundles_;
    BenchClient client_;
    bool ok_ = false;
};

void BM_BattleSceneFrame(benchmark::State& state) {
    // Booting and entering the scene happen outside the timed loop, so they do not count towards
    // the frame time.
    BattleScene scene;
    if (!scene.ok()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    int64_t frames = 0;
    double ns = 0;
    for (auto _ : state) {
        // Timed by hand as well, because the budget counter needs the sum in nanoseconds inside
        // this function.
        auto start = std::chrono::steady_clock::now();
        scene.world().Step();
        ns += static_cast<double>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                .count());
        ++frames;
    }
    // Adds up the plays of all particle systems found. A total of zero marks the run as an error,
    // since its frames would leave out the effect work this benchmark is meant to include.
    int played = 0;
    for (auto* ps : scene.world().FindAllComponents<engine::ParticleSystem>(true)) played += ps->playCount();
    state.counters["budget_percent"] =
        frames > 0 ? 100.0 * ns / static_cast<double>(frames) / kFrameBudgetNs : 0;
    state.counters["effect_plays"] = played;
    if (played == 0) state.SkipWithError("no effect played");
}
// At least two seconds of measuring spreads the mean over many frames, those with hits and effects
// as well as quiet ones.
BENCHMARK(BM_BattleSceneFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
