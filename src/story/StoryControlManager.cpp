#include "story/StoryControlManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"
#include "story/ScenarioCallable.h"

void StoryControlManager::Initialize() { initialized_ = true; }

void StoryControlManager::ResumeScenario() {
    ++resumes_;
    StartTask(HandBack());
}

void StoryControlManager::PlayScenario(const std::string& label) {
    ++plays_;
    lastLabel_ = label;
    StartTask(HandBack());
}

engine::Task StoryControlManager::HandBack() {
    co_await engine::NextFrame{};
    ScenarioCallable::Call(world(), handBackObject, handBackMethod);
}
