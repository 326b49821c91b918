/*
 * Drives a battle in frames of a thirtieth of a second and checks what time does to it: waits,
 * power pools, gauges, cooldowns, the opening clips and the order in which tasks resume. A test
 * builds a battle, posts commands and then steps, because the effect of a command is looked for
 * after the next step. Battle time runs at SpeedRate times real time, so expected durations are
 * divided by that rate. The battle and the event sink belong to the fixture; loops that build
 * several battles rebuild or reset the battle and clear the sink where they count events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "engine/tasks/Waits.h"

namespace combattest {
namespace {

// The caller sets endedAt to a negative value first, which means "not ended yet". The task writes
// through the pointer when it resumes, so the variable must outlive the task.
engine::Task WaitThenMark(BattleStory_BattleManager* b, float t, double* endedAt) {
    co_await b->BattleWait(t);
    *endedAt = b->realSeconds();
}

// The clip name is taken by value so that it lives in the coroutine frame; a reference to the
// caller's temporary could dangle after a suspension.
engine::Task ClipThenMark(BattleStory_BattleManager* b, std::string clip, double* endedAt) {
    co_await b->ClipWait(std::move(clip), "Unit");
    *endedAt = b->realSeconds();
}

class Clock : public BattleFixture {
protected:
    // Hides the Running of the base fixture. Clips of zero length let a single step take the
    // battle from Start to playing.
    BattleStory_BattleManager& Running(Episode_JsonBundle e = SampleEpisode()) {
        BattleStory_BattleManager& b = Build(std::move(e), Clips(0, 0));
        b.Post({BattleCommand::Kind::Start});
        Step();
        EXPECT_TRUE(b.IsPlaying);
        return b;
    }

    // Steps until the mark is set; the real seconds it took from now.
    double StepUntilMarked(const double& mark, double from) {
        // Gives up after 600 frames, 20 seconds. If the mark was already set inside StartTask, no
        // step is taken.
        for (int i = 0; i < 600 && mark < 0; ++i) Step();
        EXPECT_GE(mark, 0) << "the wait never ended";
        return mark - from;
    }
};

TEST_F(Clock, BattleWaitsEndWithinAFrame) {
    for (bool spedUp : {false, true}) {
        for (float t : {1.2f, 0.5f}) {
            SCOPED_TRACE(std::to_string(t) + (spedUp ? " sped up" : ""));
            BattleStory_BattleManager& b = Build(SampleEpisode());
            // SpeedUpBattle takes no wanted state and the setting is saved, so a later build may
            // already run at the wanted speed. Calling it regardless could switch the speed the
            // wrong way.
            if (b.IsBattleSpeedUp != spedUp) b.SpeedUpBattle();
            double mark = -1;
            double from = b.realSeconds();
            b.StartTask(WaitThenMark(&b, t, &mark));
            double took = StepUntilMarked(mark, from);
            // At the faster rate of 1.6, 1.2 battle seconds take 0.75 real seconds and 0.5 take
            // 0.3125.
            double expected = t / b.SpeedRate;
            EXPECT_GE(took, expected - 1e-6) << std::setprecision(10) << took;
            // A wait can only end on a frame, so it may run over by up to one; it may not end
            // early beyond rounding.
            EXPECT_LE(took, expected + kFrame + 1e-6) << std::setprecision(10) << took;
        }
    }
}

TEST_F(Clock, ClipWaitIsLengthOverRateInBattleTime) {
    AnimatorClips clips;
    clips.Set({{"Unit", "Anim_One", 1.f}});
    BattleStory_BattleManager& b = Build(SampleEpisode(), clips);
    b.SpeedUpBattle();
    // The last argument chooses between the length divided by the rate, 1 / 1.6 = 0.625, and the
    // plain clip length.
    EXPECT_FLOAT_EQ(b.GetAnimatorPlayTime("Anim_One", "Unit", false), 0.625f);
    EXPECT_FLOAT_EQ(b.GetAnimatorPlayTime("Anim_One", "Unit", true), 1.f);
    EXPECT_EQ(b.GetAnimatorPlayTime("Anim_None", "Unit", false), 0.f);
    double mark = -1;
    double from = b.realSeconds();
    b.StartTask(ClipThenMark(&b, "Anim_One", &mark));
    double took = StepUntilMarked(mark, from);
    // The rate counts twice: the clip's 0.625 is waited in battle time, which gives 0.625 / 1.6 =
    // 0.390625 real seconds.
    EXPECT_GE(took, 0.390625 - 1e-6);
    EXPECT_LE(took, 0.390625 + kFrame + 1e-6);
    // A clip the animator lacks ends inside the starting call.
    double none = -1;
    b.StartTask(ClipThenMark(&b, "Anim_None", &none));
    // No step has run since StartTask, so equal times prove that the wait ended without suspending
    // until a later frame.
    EXPECT_EQ(none, b.realSeconds());
}

TEST_F(Clock, PauseDoesNotLengthenARunningWait) {
    BattleStory_BattleManager& b = Build(SampleEpisode());
    double mark = -1;
    double from = b.realSeconds();
    b.StartTask(WaitThenMark(&b, 1.2f, &mark));
    Step(10);
    b.Post({BattleCommand::Kind::Pause});
    double took = StepUntilMarked(mark, from);
    // Still paused when the wait ends, so the wait finished during the pause and not after a
    // resume.
    EXPECT_TRUE(b.IsPause);
    EXPECT_LE(took, 1.2 + kFrame + 1e-6);
}

TEST_F(Clock, PoolStopsAtTenAndTheGaugeAtFull) {
    Episode_JsonBundle e = SampleEpisode();
    // Leaves 0.01 to gain, so the cap is reached within the first few steps; the 30 steps after
    // that must not carry the pool past 10.
    e.PlayerPower = 9.99f;
    BattleStory_BattleManager& b = Running(e);
    Step(3);
    EXPECT_FLOAT_EQ(b._petBattleInfo.PowerValue, 10);
    Step(30);
    EXPECT_FLOAT_EQ(b._petBattleInfo.PowerValue, 10);
}

TEST_F(Clock, GaugeFillsIn50BattleSeconds) {
    for (bool spedUp : {false, true}) {
        SCOPED_TRACE(spedUp ? "sped up" : "normal");
        Episode_JsonBundle e = SampleEpisode();
        // The count below relies on the gauge starting empty.
        e.PlayerPower = 0;
        BattleStory_BattleManager& b = Build(e, Clips(0, 0));
        if (b.IsBattleSpeedUp != spedUp) b.SpeedUpBattle();
        b.Post({BattleCommand::Kind::Start});
        Step();
        // Each tick adds dt * 0.1 / 5 * rate; count the ticks to full.
        const Gauge& fill = b._petBattleInfo.PetPowerFill;
        double battleSeconds = 0;
        int ticks = 0;
        // At 0.02 per battle second a full gauge takes 1500 ticks at normal speed and about 938 at
        // rate 1.6. The limit of 5000 only stops a gauge that never fills.
        while (fill.fill() < 1 && ticks < 5000) {
            Step();
            ++ticks;
        }
        battleSeconds = ticks * kFrame * b.SpeedRate;
        // Two ticks of tolerance cover the starting step and the rounding up to a whole tick.
        EXPECT_NEAR(battleSeconds, 50, 2 * kFrame * b.SpeedRate);
        EXPECT_FLOAT_EQ(fill.fill(), 1);
        // Both b and fill refer into this battle, so neither may be used after this line.
        battle.reset();
    }
}

TEST_F(Clock, EnemyPoolGrowsOnlyWhileItsEnemyLives) {
    BattleStory_BattleManager& b = Running();
    float before = b._enemyBattleInfo.PowerValue;
    Step(30);
    float alive = b._enemyBattleInfo.PowerValue;
    // The pool gains a fifth of a point per second, so 30 frames add 0.2.
    EXPECT_NEAR(alive - before, 30 * kFrame / 5, 1e-4);
    // Marks just the first enemy of wave 0; the test leaves the second one alone. From here the
    // pool and the cooldown gauge must hold exactly, hence the comparisons without tolerance.
    b._enemyBattleInfo._enemyBattleData[0][0].IsDead = true;
    float cd = b._enemyBattleInfo.EnemyCDFill.fill();
    Step(30);
    EXPECT_EQ(b._enemyBattleInfo.PowerValue, alive);
    EXPECT_EQ(b._enemyBattleInfo.EnemyCDFill.fill(), cd);
}

TEST_F(Clock, NothingRunsWhileCirclingOrPaused) {
    Episode_JsonBundle e = SampleEpisode();
    // Gives the pet a cooldown to run down, so a clock that fails to stop would show in its ATKCD.
    e.Pet[0].AttackCD = 4;
    BattleStory_BattleManager& b = Running(e);
    Step(5);
    auto snapshot = [&] {
        return std::vector<float>{b._petBattleInfo.PowerValue,
                                  b._enemyBattleInfo.PowerValue,
                                  b._petBattleInfo._petBattleData[0].ATKCD,
                                  b._enemyBattleInfo._enemyBattleData[0][0].ATKCD,
                                  b._enemyBattleInfo.EnemyCDFill.fill(),
                                  b._petBattleInfo.PetPowerFill.fill()};
    };
    // Set directly, so it holds at once. The pause below is a posted command and needs a step
    // first, which is why its snapshot is taken after that step.
    b._isCircling = true;
    auto held = snapshot();
    Step(30);
    EXPECT_EQ(snapshot(), held);
    b._isCircling = false;
    b.Post({BattleCommand::Kind::Pause});
    Step();
    held = snapshot();
    Step(30);
    EXPECT_EQ(snapshot(), held);
    // The same command again ends the pause.
    b.Post({BattleCommand::Kind::Pause});
    Step();
    EXPECT_GT(b._petBattleInfo.PowerValue, held[0]);
}

TEST_F(Clock, CooldownsRunDownAtTheRate) {
    Episode_JsonBundle e = SampleEpisode();
    e.Pet[0].AttackCD = 3;
    BattleStory_BattleManager& b = Running(e);
    b.SpeedUpBattle();
    const PetBattleData& pet = b._petBattleInfo._petBattleData[0];
    float start = pet.ATKCD;
    Step(30);
    // 30 frames are one real second, or 1.6 battle seconds.
    EXPECT_NEAR(start - pet.ATKCD, 1.6f, 1e-4);
    Step(60);
    // 60 more frames would take off another 3.2, more than is left of the 3, so the cooldown must
    // stop at exactly zero instead of going negative.
    EXPECT_EQ(pet.ATKCD, 0);
}

TEST_F(Clock, SkillButtonTable) {
    struct Case {
        const char* name;
        float pool;
        bool cooling, dead, asleep;
        bool pressable;
    } cases[] = {
        {"covered", 5, false, false, false, true}, {"exactly covered", 3, false, false, false, true},
        {"short", 2, false, false, false, false},  {"cooling", 5, true, false, false, false},
        {"fallen", 5, false, true, false, false},  {"asleep", 5, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Episode_JsonBundle e = SampleEpisode();
        e.PlayerPower = c.pool;
        BattleStory_BattleManager& b = Running(e);
        PetBattleData& pet = b._petBattleInfo._petBattleData[0];
        pet.IsCD_Normal = c.cooling;
        pet.IsDead = c.dead;
        // Sleep is given through the status list alone, without setting a flag on the pet.
        if (c.asleep) pet.Status.push_back({"E0026A", 1, 2, Buff::kNoEffect});
        // The steps inside Running have already added to the pool, so it is put back. One more
        // step adds far less than the point that "short" lacks against the skill cost of 3.
        b._petBattleInfo.PowerValue = c.pool;
        Step();
        EXPECT_EQ(pet.SkillBtn, c.pressable);
        EXPECT_EQ(pet.skillFrameState,
                  c.pressable ? PetBattleData::kSkillFrameGlow : PetBattleData::kSkillFrameIdle);
        battle.reset();
    }
}

TEST_F(Clock, BossIntroOnlyForABossAtWaveZeroSlotZero) {
    struct Case {
        const char* name;
        int wave, slot;
        bool intro;
    } cases[] = {
        {"first enemy", 0, 0, true}, {"second of wave 0", 0, 1, false}, {"first of wave 1", 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sink outlives each battle; without this, the intro of the first case would be
        // counted in the later ones.
        sink.events.clear();
        Episode_JsonBundle e = SampleEpisode();
        e.Monster[static_cast<size_t>(c.wave)][static_cast<size_t>(c.slot)].Boss = true;
        BattleStory_BattleManager& b = Build(e, Clips(1.f, 2.f));
        b.Post({BattleCommand::Kind::Start});
        int frames = 0;
        while (!b.IsPlaying && frames < 300) {
            Step();
            ++frames;
        }
        EXPECT_EQ(sink.Count(BattleEvent::Kind::AnimTrigger, "BattleStartAnim", "PlayBoss"), c.intro ? 1 : 0);
        EXPECT_EQ(sink.Count(BattleEvent::Kind::Sound, "SoundEffect", "3"), c.intro ? 1 : 0);
        // The step that starts the battle, then each clip wait within a frame of its length.
        double expected = c.intro ? 3.0 : 1.0;
        EXPECT_GE(frames * kFrame, expected);
        // One frame for the step that takes the Start command plus one for each clip wait: three
        // with the intro, two without.
        EXPECT_LE(frames * kFrame, expected + (c.intro ? 3 : 2) * kFrame + 1e-6);
        battle.reset();
    }
}

TEST_F(Clock, IsPlayingOnlyAfterTheClipWaits) {
    BattleStory_BattleManager& b = Build(SampleEpisode(), Clips(1.f, 2.f));
    EXPECT_FALSE(b.IsPlaying);
    b.Post({BattleCommand::Kind::Start});
    Step();
    // The door opens in the same step that takes the Start command, before play begins.
    EXPECT_EQ(sink.Count(BattleEvent::Kind::AnimTrigger, "BattleStartAnim", "PlayDoorOpen"), 1);
    EXPECT_EQ(sink.Count(BattleEvent::Kind::Sound, "Music", "2"), 1);
    EXPECT_EQ(b._battleBackground, "bg/wave0");
    Step(27);  // 28 frames: short of one second
    EXPECT_FALSE(b.IsPlaying);
    float pool = b._petBattleInfo.PowerValue;
    // 33 frames in all are 1.1 seconds, past the one-second door clip.
    Step(5);
    EXPECT_TRUE(b.IsPlaying);
    Step();
    EXPECT_GT(b._petBattleInfo.PowerValue, pool);
}

// Tasks resume in the order they were started, whatever each waits on.
engine::Task Loop(BattleStory_BattleManager* b, std::vector<std::string>* log) {
    // Never returns by itself, so whoever starts it has to stop it.
    for (;;) {
        co_await engine::NextFrame{};
        log->push_back("loop@" + std::to_string(b->frame()));
    }
}

engine::Task Timed(BattleStory_BattleManager* b, std::vector<std::string>* log) {
    // 0.2 real seconds are 6 frames, well inside the 12 steps of the test.
    co_await engine::WaitSecondsRealtime(0.2f);
    log->push_back("timed@" + std::to_string(b->frame()));
}

TEST_F(Clock, TasksResumeInCreationOrder) {
    BattleStory_BattleManager& b = Build(SampleEpisode());
    std::vector<std::string> log;
    engine::TaskHandle loop = b.StartTask(Loop(&b, &log));
    b.StartTask(Timed(&b, &log));
    Step(12);
    // The loop writes to a local log, so it must not be resumed once the test has returned.
    b.StopTask(loop);
    EXPECT_FALSE(b.IsTaskRunning(loop));
    auto timed =
        std::find_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("timed", 0) == 0; });
    ASSERT_NE(timed, log.end());
    std::string frame = timed->substr(timed->find('@'));
    // Guards the step back to the previous entry below, which would be invalid at the start of the
    // log.
    ASSERT_NE(timed, log.begin());
    EXPECT_EQ(*(timed - 1), "loop" + frame);  // the loop of the same frame came first
}

TEST_F(Clock, SeededRunsReplayExactly) {
    // Creates its battle by hand because Build offers no seed. Every run must start from the same
    // state, or a difference would say nothing about the seed.
    auto run = [&](uint64_t seed) {
        std::filesystem::remove(SettingsPath());  // the speed-up below saves it
        sink.events.clear();
        BattleStory_BattleManager::Inputs in;
        in.episode = SampleEpisode();
        in.tables = tables.get();
        in.clips = Clips(0.5f, 0.5f);
        in.sink = &sink;
        in.seed = seed;
        auto built = BattleStory_BattleManager::Create(std::move(in));
        auto& b = *built.battle;
        b.Post({BattleCommand::Kind::Start});
        std::vector<float> trace;
        for (int i = 0; i < 90; ++i) {
            if (i == 40) b.Post({BattleCommand::Kind::SpeedUp});
            // Calls Advance directly, since Step works on the fixture's own battle, which this
            // test never sets.
            b.Advance(kFrame);
            trace.push_back(b._petBattleInfo.PowerValue);
            // A draw from the battle's own generator each frame shows whether both runs have used
            // up the same number of random values so far.
            trace.push_back(b.random().NextValue());
        }
        trace.push_back(static_cast<float>(sink.events.size()));
        return trace;
    };
    EXPECT_EQ(run(7), run(7));
    // Without this check, a battle that ignored its seed would pass.
    EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace combattest
