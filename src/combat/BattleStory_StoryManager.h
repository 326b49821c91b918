#pragma once

namespace engine {
class CanvasGroup;
}
class StoryControlManager;
class UIEventManager;

namespace Quorvale::Battle {

// Starts the level's story: shows the result canvas and readies the story driver.
class BattleStory_StoryManager {
public:
    BattleStory_StoryManager(UIEventManager* uiEvents, StoryControlManager* story,
                             engine::CanvasGroup* resultCG)
        : _uIEventManager(uiEvents), storyControl(story), _resultCG(resultCG) {}
    static constexpr float kFade = 0.25f;
    void InitialStory();

    UIEventManager* _uIEventManager;
    StoryControlManager* storyControl;
    engine::CanvasGroup* _resultCG;
};

}  // namespace Quorvale::Battle
