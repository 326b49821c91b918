#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class ScenarioEngine;
class ScenarioTapReceiver;
struct ScenarioCommand;
}  // namespace engine

// The game's driver of the script player: hands the current role to the story as scenario
// parameters, starts, resumes and ends scenarios, and switches the background tap receiver. Its
// two scenario targets are registered with its engine when it is created.
class StoryControlManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "StoryControlManager";

    engine::Ref<engine::ScenarioEngine> scenarioEngine;
    engine::Ref<engine::ScenarioTapReceiver> backgroundTapReceiver;

    // Waits for the engine's parameter store, then sets the role's parameters.
    void Initialize();
    virtual void StateBegin() {}
    virtual void StateUpdate() {}
    virtual void StateEnd() {}
    virtual void SetChapterKey(const std::string& key);
    virtual void JumpScenario();
    // True when a paused scenario went on (the receiver is switched on then).
    virtual bool ResumeScenario();
    void EndScenario();
    void SetBackgroundTapReceiverEnable(bool flag);
    virtual void SetStoryBackgroundTapReceiverEnable(const engine::ScenarioCommand& command);
    void TestScenarioBegin();

    // A call's value cell as a boolean: "true" or "1" in any case is true; an empty cell is false;
    // other text is false and logged.
    static bool ReadBoolCell(const std::string& cell);

protected:
    void OnCreate() override;

private:
    engine::Task InitializeTask();
    void InitializeData();
};
