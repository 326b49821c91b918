/*
 * Connects the script player with the game's state. Initialize starts a task that waits for the
 * parameter store and then writes the player's values into it. Starting a story takes two calls in
 * order: SetChapterKey stores the label in the engine, and JumpScenario jumps to it and turns on
 * the tap receiver. Scenario scripts reach this component through the calls registered in
 * OnCreate, which needs scenarioEngine to be set by then.
 */
#include "story/StoryControlManager.h"

#include <array>
#include <cstdint>

#include "data/store/Infoinspector.h"
#include "engine/platform/Log.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/scenario/ScenarioTapReceiver.h"
#include "engine/tasks/Waits.h"

using engine::Log;

namespace {
// Indexed by the player's ethnicity number, so the order must follow those values: 0 gives "EB", 3
// gives "WG".
constexpr std::array<const char*, 6> kEthnicityNames{"EB", "EG", "WB", "WG", "AB", "AG"};
}  // namespace

void StoryControlManager::OnCreate() {
    engine::ScenarioEngine* e = scenarioEngine.get();
    if (e == nullptr) return;
    // The engine keeps these callbacks, so they hold a checked reference and do nothing once this
    // component is gone.
    engine::Ref<StoryControlManager> self(this);
    e->RegisterCall(object(), "SetStoryBackgroundTapReceiverEnable",
                    [self](const engine::ScenarioCommand& c) {
                        if (StoryControlManager* s = self.get()) s->SetStoryBackgroundTapReceiverEnable(c);
                    });
    e->RegisterCall(object(), "TestScenarioBegin", [self](const engine::ScenarioCommand&) {
        if (StoryControlManager* s = self.get()) s->TestScenarioBegin();
    });
}

void StoryControlManager::Initialize() { StartTask(InitializeTask()); }

engine::Task StoryControlManager::InitializeTask() {
    co_await engine::WaitUntil([this] {
        // Read afresh at each check, so the engine may also be assigned after Initialize was
        // called.
        engine::ScenarioEngine* e = scenarioEngine.get();
        return e != nullptr && e->parameters().isInitialized();
    });
    InitializeData();
}

void StoryControlManager::InitializeData() {
    engine::ScenarioParameters& params = scenarioEngine->parameters();
    auto player = Quorvale::Infoinspector::GetCurrentPlayer();
    std::string name = player ? player->Name : std::string();
    int32_t ethnicity = player ? static_cast<int32_t>(player->ethnicity) : 0;
    // A number outside the table, such as 6, gives an empty name while the number itself is still
    // passed on. With no current player the number is 0, so the story gets an empty player name
    // and "EB".
    std::string ethnicityName = ethnicity >= 0 && ethnicity < static_cast<int32_t>(kEthnicityNames.size())
                                    ? kEthnicityNames[ethnicity]
                                    : "";
    auto set = [&](const std::string& key, const engine::ScenarioValue& value) {
        // Logged before and after the set, so a value that did not take shows as two equal lines.
        Log::Info(key + " = " + params.GetText(key));
        params.TrySet(key, value);
        Log::Info(key + " = " + params.GetText(key));
    };
    set("flag1", true);
    set("playerName", name);
    set("CharacterName_Player", ethnicityName);
    set("ethnicity_Number", ethnicity);
}

void StoryControlManager::SetChapterKey(const std::string& key) {
    // Without an engine the key is not kept anywhere; a later JumpScenario will not find it.
    if (engine::ScenarioEngine* e = scenarioEngine.get()) e->startLabel = key;
    Log::Error("StartScenarioLabel = " + key);
}

void StoryControlManager::JumpScenario() {
    engine::ScenarioEngine* e = scenarioEngine.get();
    if (e == nullptr) {
        Log::Error("StoryControlManager: no script player");
        return;
    }
    Log::Info("StartScenarioLabel = " + e->startLabel);
    e->JumpToStartLabel();
    SetBackgroundTapReceiverEnable(true);
}

bool StoryControlManager::ResumeScenario() {
    engine::ScenarioEngine* e = scenarioEngine.get();
    // When nothing resumes, the tap receiver keeps its present state.
    if (e == nullptr || !e->Resume()) return false;
    SetBackgroundTapReceiverEnable(true);
    return true;
}

void StoryControlManager::EndScenario() {
    if (engine::ScenarioEngine* e = scenarioEngine.get()) e->End();
}

void StoryControlManager::SetBackgroundTapReceiverEnable(bool flag) {
    if (engine::ScenarioTapReceiver* r = backgroundTapReceiver.get()) r->SetOn(flag);
}

void StoryControlManager::SetStoryBackgroundTapReceiverEnable(const engine::ScenarioCommand& command) {
    SetBackgroundTapReceiverEnable(ReadBoolCell(command.cell(2)));
}

void StoryControlManager::TestScenarioBegin() { Log::Error("Begin Scenario"); }

bool StoryControlManager::ReadBoolCell(const std::string& cell) {
    if (cell.empty()) return false;
    std::string lower;
    // Lowers ASCII letters only, whatever the locale: "TRUE" becomes "true", and other bytes pass
    // unchanged.
    for (char c : cell) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true" || lower == "1") return true;
    // Only text that is neither form is worth a warning: "0" is quietly false, "yes" is false with
    // a log line.
    if (lower != "false" && lower != "0")
        Log::Warning("Scenario cell \"" + cell + "\" is not a boolean; read as false");
    return false;
}
