#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Object;
class ScenarioEngine;
}  // namespace engine
class StoryControlManager;

// The story-battle scene manager's methods that a scenario may call by name, registered with a
// script player. The hand-back (BattleStoryAction) is taken once per run of the scenario (a jump
// or a resume starts one) and only while the scene says a story step waits for it; any other is
// logged and ignored, so content cannot start the battle twice or report early. A hand-back that
// is taken runs in the next frame, never inside the scene's own step.
class BattleStoryScenarioCalls {
public:
    static constexpr const char* kObjectName = "SceneManager_BattleStory";

    struct Targets {
        std::function<void()> BattleStoryAction;
        std::function<void(bool)> SetIsSkipStory;
        std::function<void()> ResumeStory;
        std::function<void(const std::string&)> SetHowToBeAGodInfo;
        std::function<void(int, int)> CountExp;
        // True while a story or resume step waits for the hand-back; none: always.
        std::function<bool()> storyStepWaits;
    };

    // sceneManager is the object the calls name (its name is the call's first cell).
    static void Register(engine::ScenarioEngine& player, engine::Object* sceneManager, Targets targets);

    // The scene's resume step: resumes the paused scenario, or, when nothing was paused, runs the
    // hand-back in the next frame, so a scenario without its pause cannot leave the player in an
    // empty scene. False when nothing was resumed.
    static bool ResumeOrGoOn(StoryControlManager& driver, std::function<void()> battleStoryAction);
};
