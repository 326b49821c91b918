// Seeded auto battles of 1, 10 and 100 waves of four enemies, stepped headless at 30 fps with the
// speed-up on until the end is declared: battle-seconds simulated per wall second, and the cost
// of one step. The second argument 1 gives both sides skills of every kind from the sample table.
// The enemies last long enough to strike and cast several times each, by every targeting rule,
// so target choice, enemy skills and the kill chance are in the measure (the counters say how
// often).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "combat/BattleStory_BattleManager.h"
#include "data/tables/DataBaseCombatLevel.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseNewPets.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace {

using namespace Quorvale::Battle;

// This thread's CPU time: on a shared machine the wall clock also counts other people's work.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const int g_quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});

class EndSink : public BattleEventSink {
public:
    void OnBattleEvent(const BattleEvent& event) override {
        if (event.kind == BattleEvent::Kind::Result) ended = true;
        // Every hit on a pet: the enemies' attacks and skill damage.
        if (event.kind == BattleEvent::Kind::Number && event.side == BattleEvent::Side::Pet &&
            event.name == "DamageText" && event.value < 0)
            ++petHits;
    }
    bool ended = false;
    int64_t petHits = 0;
};

Pawn_JsonBundle Pawn(int id, float hp, float attack, float speed) {
    Pawn_JsonBundle p;
    p.ID = id;
    p.HPMax = hp;
    p.HP = hp;
    p.Attack = attack;
    p.Speed = speed;
    p.AtkType = 1;
    p.IDSkill = "E0001";
    p.SkillCost = 3;
    return p;
}

class Tables {
public:
    Tables() {
        engine::Application::Reset();
        folder_ = std::filesystem::temp_directory_path() / "qv-bench-battle";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::Application::Current().persistentDataPath = folder_.string();
        Quorvale::DataBaseManager::ResetStatics();
        db = std::make_unique<Quorvale::DataBaseManager>();
        for (int id : {101, 201}) {
            auto pet = std::make_shared<Quorvale::DataBaseNewPets>();
            pet->ID = id;
            pet->Level = 3;
            db->NewPetInfoList.push_back(pet);
        }
        for (int t = 0; t < 2; ++t) {
            auto table = std::make_shared<DataBaseCombatLevel>();
            table->combatLevelDatas.emplace_back();
            db->ListDataBaseCombatLevel.push_back(table);
        }
        db->SetContentLoaded();
    }
    ~Tables() {
        db.reset();
        Quorvale::DataBaseManager::ResetStatics();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::unique_ptr<Quorvale::DataBaseManager> db;

private:
    std::filesystem::path folder_;
};

std::vector<SkillEffectData> SampleSkills() {
    std::ifstream file(engine::Application::ContentFile("combat/skill_table.json"));
    std::stringstream text;
    text << file.rdbuf();
    std::vector<SkillEffectData> rows;
    if (!engine::JsonReader::ReadArray(text.str(), rows)) rows.clear();
    return rows;
}

void BM_AutoBattle(benchmark::State& state) {
    const int waves = static_cast<int>(state.range(0));
    const bool skills = state.range(1) != 0;
    Tables tables;
    const std::vector<SkillEffectData> table = skills ? SampleSkills() : std::vector<SkillEffectData>{};
    if (skills && table.empty()) {
        state.SkipWithError("no sample skill table");
        return;
    }
    // One id of each kind, in kind order.
    std::vector<std::string> kinds;
    for (int t = 0; t <= 22; ++t)
        for (const auto& r : table)
            if (static_cast<int>(r.skillType) == t) {
                kinds.push_back(r.skillId);
                break;
            }
    // A template for every skill, lasting status and the default normal attack, so the effects
    // are placed at set-up and played by handle.
    std::vector<std::string> templates{"FX_E0000"};
    for (const auto& r : table) {
        templates.push_back("FX_" + r.skillId);
        if (auto lasting = BattleStory_BattleManager::IfExistConstSkillEffect(r.skillId); !lasting.empty())
            templates.push_back("FX_" + lasting);
    }
    AnimatorClips clips;
    clips.Set({{"BattleStartAnim", "Anim_DoorOpen", 1.f},
               {"EnemyUnitAnim", "Anim_EnemyShake", 0.5f},
               {"EnemyUnitAnim", "Anim_EnemyDie", 0.75f},
               {"EnemyCirShaAnim", "Anim_PetCircle", 0.5f}});
    constexpr float kStep = 1.f / 30.f;
    double wallSeconds = 0, cpuSeconds = 0, battleSeconds = 0;
    int64_t steps = 0, petHits = 0, killDraws = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        Episode_JsonBundle e;
        e.Level = 1;
        e.EnemyPower = 10;
        for (int w = 0; w < waves; ++w) {
            auto& line = e.Monster.emplace_back();
            for (int k = 0; k < 4; ++k) {
                // Enough to stand a few of its own turns against the pets, so each enemy acts.
                line.push_back(Pawn(201, skills ? 3000 : 200, 2, 40));
                line.back().AtkType = (w + k) % 4;
                if (skills) {
                    line.back().IDSkill = kinds[static_cast<size_t>(w * 4 + k) % kinds.size()];
                    // Dear enough that the pool lets it cast about one turn in three.
                    line.back().SkillCost = 3;
                }
            }
            e.BBG.emplace_back();
        }
        for (int i = 0; i < 4; ++i) {
            e.Pet.push_back(Pawn(101, 1e6f, 10, 100));
            if (skills) {
                // The enemies heal and shield themselves, and last some turns against hard hits.
                e.Pet.back().Attack = 120;
                e.Pet.back().IDSkill = kinds[static_cast<size_t>(i * 6 + 2) % kinds.size()];
                e.Pet.back().SkillCost = 1;
            }
        }
        EndSink sink;
        BattleStory_BattleManager::Inputs in;
        in.episode = std::move(e);
        in.tables = tables.db.get();
        in.clips = clips;
        in.skillTable = table;
        in.effectTemplates = templates;
        in.seed = seed++;
        in.sink = &sink;
        auto built = BattleStory_BattleManager::Create(std::move(in));
        if (!built.battle) {
            state.SkipWithError(built.refusal.c_str());
            return;
        }
        BattleStory_BattleManager& b = *built.battle;
        if (!b.IsAuto) b.Post({BattleCommand::Kind::Auto});
        if (!b.IsBattleSpeedUp) b.Post({BattleCommand::Kind::SpeedUp});
        b.Post({BattleCommand::Kind::Start});
        // Generous: each wave takes well under three minutes of battle time.
        const int64_t maxSteps = static_cast<int64_t>(waves) * 180 * 30 + 600;
        auto t0 = std::chrono::steady_clock::now();
        const double c0 = CpuSeconds();
        int64_t n = 0;
        while (!sink.ended && n < maxSteps) {
            b.Advance(kStep);
            ++n;
        }
        const double c1 = CpuSeconds();
        auto t1 = std::chrono::steady_clock::now();
        if (!sink.ended) {
            state.SkipWithError("the battle did not end");
            return;
        }
        wallSeconds += std::chrono::duration<double>(t1 - t0).count();
        cpuSeconds += c1 - c0;
        battleSeconds += b.realSeconds() * b.SpeedRate;
        steps += n;
        petHits += sink.petHits;
        killDraws += b.KillChanceDraws();
    }
    state.counters["battle_s_per_wall_s"] = battleSeconds / wallSeconds;
    state.counters["ns_per_step"] = wallSeconds * 1e9 / static_cast<double>(steps);
    state.counters["cpu_ns_per_step"] = cpuSeconds * 1e9 / static_cast<double>(steps);
    const double battles = static_cast<double>(state.iterations());
    state.counters["steps"] = static_cast<double>(steps) / battles;
    state.counters["pet_hits_per_wave"] = static_cast<double>(petHits) / battles / waves;
    state.counters["kill_draws"] = static_cast<double>(killDraws) / battles;
}
BENCHMARK(BM_AutoBattle)
    ->ArgsProduct({{1, 10, 100}, {0, 1}})
    ->ArgNames({"waves", "skills"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
