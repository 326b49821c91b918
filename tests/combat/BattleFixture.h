#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "combat/BattleStory_BattleManager.h"
#include "data/tables/DataBaseManager.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Application.h"
#include "support/EngineTest.h"

namespace combattest {

using namespace Quorvale::Battle;

// Keeps every presentation event.
class RecordingSink : public BattleEventSink {
public:
    void OnBattleEvent(const BattleEvent& event) override {
        events.push_back(event);
        at.push_back(clock != nullptr ? clock->realSeconds() : 0);
    }
    // Real seconds at which each event came, by its index.
    std::vector<double> When(BattleEvent::Kind kind, BattleEvent::Side side, const std::string& name,
                             const std::string& text = {}) const {
        std::vector<double> out;
        for (size_t i = 0; i < events.size(); ++i) {
            const auto& e = events[i];
            if (e.kind == kind && e.side == side && e.name == name && (text.empty() || e.text == text))
                out.push_back(at[i]);
        }
        return out;
    }
    // Index of the first such event at or after from, or -1.
    int Find(BattleEvent::Kind kind, const std::string& name, const std::string& text = {},
             size_t from = 0) const {
        for (size_t i = from; i < events.size(); ++i) {
            const auto& e = events[i];
            if (e.kind == kind && e.name == name && (text.empty() || e.text == text))
                return static_cast<int>(i);
        }
        return -1;
    }
    const BattleEvent* Result() const {
        for (const auto& e : events)
            if (e.kind == BattleEvent::Kind::Result) return &e;
        return nullptr;
    }
    int Count(BattleEvent::Kind kind, const std::string& name, const std::string& text = {}) const {
        int n = 0;
        for (const auto& e : events)
            if (e.kind == kind && e.name == name && (text.empty() || e.text == text)) ++n;
        return n;
    }
    std::vector<BattleEvent> events;
    std::vector<double> at;
    const BattleStory_BattleManager* clock = nullptr;
};

inline Pawn_JsonBundle Pawn(int id, float hp, float attackCD = 0, float speed = 50) {
    Pawn_JsonBundle p;
    p.ID = id;
    p.HPMax = hp;
    p.HP = hp;
    p.AttackCD = attackCD;
    p.Attack = 10;
    p.Speed = speed;
    p.IDSkill = "E0001";
    p.SkillCost = 3;
    return p;
}

// Pet templates 101 and 201, a boss template 901, one level table with a row for chapter 0 level 1.
class BattleFixture : public qvtest::EngineTest {
protected:
    static constexpr float kFrame = 1.f / 30.f;

    void SetUp() override {
        Quorvale::DataBaseManager::ResetStatics();
        tables = std::make_unique<Quorvale::DataBaseManager>();
        for (int id : {101, 201, 901}) {
            auto pet = std::make_shared<Quorvale::DataBaseNewPets>();
            pet->ID = id;
            pet->Level = 3;
            pet->Skill_Sound = "sound/skill" + std::to_string(id);
            pet->NormalATK_Sound = "sound/attack" + std::to_string(id);
            pet->Pet_Sound = "sound/voice" + std::to_string(id);
            tables->NewPetInfoList.push_back(pet);
        }
        for (int t = 0; t < 2; ++t) {
            auto table = std::make_shared<DataBaseCombatLevel>();
            CombatLevelData row;
            row.BattleBackground = "bg/level";
            table->combatLevelDatas.push_back(row);
            tables->ListDataBaseCombatLevel.push_back(table);
        }
        tables->SetContentLoaded();
    }

    void TearDown() override {
        sink.clock = nullptr;
        battle.reset();
        tables.reset();
        Quorvale::DataBaseManager::ResetStatics();
    }

    // Two waves (two enemies, then one), two pets; level 1 of chapter 0.
    static Episode_JsonBundle SampleEpisode() {
        Episode_JsonBundle e;
        e.Chapter = 0;
        e.Level = 1;
        e.PlayerPower = 2;
        e.EnemyPower = 1;
        e.Monster = {{Pawn(101, 100), Pawn(201, 80)}, {Pawn(901, 300)}};
        e.Pet = {Pawn(101, 120), Pawn(201, 90)};
        e.BBG = {"bg/wave0", "bg/missing"};
        return e;
    }

    static AnimatorClips Clips(float door = 1.f, float boss = 2.f) {
        AnimatorClips clips;
        clips.Set({{"BattleStartAnim", "Anim_DoorOpen", door}, {"BattleStartAnim", "Anim_Boss", boss}});
        return clips;
    }

    // Builds the battle; a refusal fails the test.
    BattleStory_BattleManager& Build(Episode_JsonBundle episode, AnimatorClips clips = Clips()) {
        BattleStory_BattleManager::Inputs in;
        in.episode = std::move(episode);
        in.tables = tables.get();
        in.clips = std::move(clips);
        in.sink = &sink;
        in.floorSprites = {"floor/a"};
        in.battleBgSprites = {"bg/wave0"};
        in.skillTable = skillTable;
        // A test may have dropped the last battle; events of the build carry no time.
        sink.clock = nullptr;
        auto built = BattleStory_BattleManager::Create(std::move(in));
        EXPECT_TRUE(built.battle) << built.refusal;
        battle = std::move(built.battle);
        sink.clock = battle.get();
        return *battle;
    }

    // A fresh battle (no saved settings), started and stepped until it runs.
    BattleStory_BattleManager& Running(Episode_JsonBundle episode, AnimatorClips clips = Clips(0, 0),
                                       bool spedUp = false) {
        std::filesystem::remove(SettingsPath());
        sink.events.clear();
        sink.at.clear();
        BattleStory_BattleManager& b = Build(std::move(episode), std::move(clips));
        if (spedUp) b.SpeedUpBattle();
        b.Post({BattleCommand::Kind::Start});
        for (int i = 0; i < 300 && !b.IsPlaying; ++i) Step();
        EXPECT_TRUE(b.IsPlaying);
        return b;
    }

    // Steps until done() holds (tested before each step); false when it never did.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
            if (::testing::Test::HasFatalFailure()) return false;
        }
        return done();
    }

    // At least that long: one frame more than the quotient, for the rounding of the sums.
    void StepBattleSeconds(float seconds) {
        int frames = static_cast<int>(std::ceil(seconds / (kFrame * battle->SpeedRate))) + 1;
        Step(frames);
    }

    // Battle-seconds per real second, for turning recorded real times into battle time.
    double Rate() const { return battle->SpeedRate; }

    // One step at 30 fps, then the ranges that hold after every step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            battle->Advance(kFrame);
            CheckRanges();
        }
    }

    void CheckRanges() const {
        const auto& p = battle->_petBattleInfo;
        const auto& e = battle->_enemyBattleInfo;
        ASSERT_GE(p.PowerValue, 0.f);
        ASSERT_LE(p.PowerValue, 10.f);
        ASSERT_GE(e.PowerValue, 0.f);
        ASSERT_LE(e.PowerValue, 10.f);
        for (float g : {p.PetPowerFill.fill(), e.EnemyCDFill.fill(), e.EnemyHPFill.fill()}) {
            ASSERT_GE(g, 0.f);
            ASSERT_LE(g, 1.f);
        }
        for (const auto& c : p._petBattleData) {
            ASSERT_GE(c.IconCoolDownImg.fill(), 0.f);
            ASSERT_LE(c.IconCoolDownImg.fill(), 1.f);
        }
        // A pet waits in the queue once at most; the end is declared once at most.
        const auto& queue = battle->PlayerAttackSortList;
        for (size_t i = 0; i < queue.size(); ++i) {
            if (queue[i] < 0) continue;
            ASSERT_EQ(std::count(queue.begin(), queue.end(), queue[i]), 1) << "pet " << queue[i] << " twice";
        }
        ASSERT_LE(sink.Count(BattleEvent::Kind::Result, "BattleResult"), 1);
    }

    // An enemy that never acts in a test: asleep for more rounds than any test uses, each turn
    // passing asleep.
    static void KeepAsleep(EnemyBattleData& enemy) {
        enemy.Is_Sleep = true;
        enemy.Status.push_back(Buff{"E0026A", 1, 1000000, Buff::kNoEffect});
    }

    std::string SettingsPath() const {
        return dataDir() + "/persistent/" + BattleStory_BattleManager::kSettingsFolder + "/" +
               BattleStory_BattleManager::kSettingsFile + ".json";
    }

    // The sample skill table that the content ships, as the sample levels read it.
    static std::vector<SkillEffectData> SampleSkills() {
        std::ifstream file(engine::Application::ContentFile("combat/skill_table.json"));
        std::stringstream text;
        text << file.rdbuf();
        std::vector<SkillEffectData> rows;
        EXPECT_TRUE(engine::JsonReader::ReadArray(text.str(), rows));
        return rows;
    }

    std::unique_ptr<Quorvale::DataBaseManager> tables;
    // The rows the next Build hands the battle.
    std::vector<SkillEffectData> skillTable;
    RecordingSink sink;
    std::unique_ptr<BattleStory_BattleManager> battle;
};

}  // namespace combattest
