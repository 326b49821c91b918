#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

// The game's driver of the visual-novel script player; a child of the persistent shell.
//
// For now a stand-in without a script player: starting or resuming a scenario plays nothing and,
// one frame later, makes the call that the scenario's last command would make (handBackObject's
// handBackMethod), so a level's story steps hand back at once.
class StoryControlManager : public engine::Component {
public:
    void Initialize();
    void ResumeScenario();
    // The stand-in's scenario for a start label: it hands back as a played one would.
    void PlayScenario(const std::string& label);

    std::string handBackObject = "SceneManager_BattleStory";
    std::string handBackMethod = "BattleStoryAction";

    bool initialized() const { return initialized_; }
    int resumeCount() const { return resumes_; }
    int playCount() const { return plays_; }
    const std::string& lastLabel() const { return lastLabel_; }

private:
    engine::Task HandBack();

    bool initialized_ = false;
    int resumes_ = 0;
    int plays_ = 0;
    std::string lastLabel_;
};
