#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class ScenarioEngine;
class ScenarioView;
}  // namespace engine

// The chapter loader of the story-battle scene: loads one chapter file into the script player, has
// it download the files the chapter uses, and jumps to the chapter's start label once the
// load-wait view closes.
class SampleChapter0 : public engine::Component {
public:
    engine::Ref<engine::ScenarioEngine> engine;
    engine::Ref<engine::ScenarioView> title;
    engine::Ref<engine::ScenarioView> loadWait;
    engine::Ref<engine::ScenarioView> mainGame;
    std::vector<std::string> chapterUrlList;
    std::vector<std::string> startLabel;
    // Raised when a load cannot go on (an index outside the lists, a chapter that did not load),
    // so the scene is not left waiting for a story that never comes. Always in a later frame than
    // the start of the load.
    engine::UiEvent<const std::string&> onLoadFailed;

    // The load task, for the caller to start on this loader.
    virtual engine::Task LoadChaptersAsync(int chapterIndex);
    void OnClickDownLoadChpater(int chapterIndex);
    // The engine reference; when not set, the first script player of the loaded scenes, kept.
    engine::ScenarioEngine* Engine();

private:
    void Fail(const std::string& why);
};
