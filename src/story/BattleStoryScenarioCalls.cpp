/*
 * Binds names that a scenario script calls to callbacks of the scene, and offers a resume step
 * that falls back to the hand-back when nothing was paused. The registered handlers share one heap
 * copy of the targets, which therefore outlives Register. Both ways to the hand-back pass through
 * a small task that waits one frame first.
 */
#include "story/BattleStoryScenarioCalls.h"

#include <charconv>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/scenario/ChapterData.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/tasks/Waits.h"
#include "story/StoryControlManager.h"

using engine::Log;
using engine::ScenarioCommand;

namespace {

// The whole cell must be a number: "12" passes, while "12x", " 12" and an empty cell fail. After a
// failure out may already hold the leading digits, so callers must not use it.
bool ReadInt(const std::string& cell, int& out) {
    auto [ptr, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), out);
    return !cell.empty() && ec == std::errc() && ptr == cell.data() + cell.size();
}

// The function is taken by value, so the coroutine keeps its own copy across the wait.
engine::Task NextFrameThen(std::function<void()> action) {
    co_await engine::NextFrame();
    if (action) action();
}

}  // namespace

void BattleStoryScenarioCalls::Register(engine::ScenarioEngine& player, engine::Object* sceneManager,
                                        Targets targets) {
    auto t = std::make_shared<Targets>(std::move(targets));
    // The run whose hand-back was taken; none yet.
    auto takenRun = std::make_shared<uint64_t>(0);
    engine::Ref<engine::ScenarioEngine> self(&player);
    player.RegisterCall(sceneManager, "BattleStoryAction", [t, takenRun, self](const ScenarioCommand& c) {
        engine::ScenarioEngine* p = self.get();
        if (p == nullptr || !t->BattleStoryAction) return;
        const bool waits = !t->storyStepWaits || t->storyStepWaits();
        // The serial is stored only on acceptance, so a call refused because no step was waiting
        // can still succeed later in the same run.
        if (*takenRun == p->runSerial() || !waits) {
            Log::Warning("Scenario hand-back at line " + std::to_string(c.line) +
                         " ignored: no story step waits for it");
            return;
        }
        *takenRun = p->runSerial();
        // Next frame: the scene's step driver may be the one that resumed this scenario, and it
        // moves to its next step only after the resume returns.
        p->StartTask(NextFrameThen(t->BattleStoryAction));
    });
    player.RegisterCall(sceneManager, "SetIsSkipStory", [t](const ScenarioCommand& c) {
        if (t->SetIsSkipStory) t->SetIsSkipStory(StoryControlManager::ReadBoolCell(c.cell(2)));
    });
    player.RegisterCall(sceneManager, "ResumeStory", [t](const ScenarioCommand&) {
        if (t->ResumeStory) t->ResumeStory();
    });
    player.RegisterCall(sceneManager, "SetHowToBeAGodInfo", [t](const ScenarioCommand& c) {
        if (t->SetHowToBeAGodInfo) t->SetHowToBeAGodInfo(c.cell(2));
    });
    player.RegisterCall(sceneManager, "CountExp", [t](const ScenarioCommand& c) {
        int from = 0, to = 0;
        // Both cells are read before the callback is reached, so one bad number stops the whole
        // call.
        if (!ReadInt(c.cell(2), from) || !ReadInt(c.cell(3), to)) {
            Log::Warning("Scenario call CountExp at line " + std::to_string(c.line) +
                         " wants two numbers; ignored");
            return;
        }
        if (t->CountExp) t->CountExp(from, to);
    });
}

bool BattleStoryScenarioCalls::ResumeOrGoOn(StoryControlManager& driver,
                                            std::function<void()> battleStoryAction) {
    if (driver.ResumeScenario()) return true;
    Log::Warning("Nothing to resume; the scene goes on to its next step");
    // This route does not touch the record of the run whose hand-back was taken.
    driver.StartTask(NextFrameThen(std::move(battleStoryAction)));
    return false;
}
