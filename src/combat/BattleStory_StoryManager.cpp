/*
 * Fades the result canvas and initializes the story driver without waiting for the fade; a null
 * pointer skips only the step that needs it.
 */
#include "combat/BattleStory_StoryManager.h"

#include "engine/tweens/Easing.h"
#include "shell/ui/UIEventManager.h"
#include "story/StoryControlManager.h"

namespace Quorvale::Battle {

void BattleStory_StoryManager::InitialStory() {
    if (_uIEventManager != nullptr && _resultCG != nullptr)
        _uIEventManager->FadeInOut(_resultCG, true, kFade, engine::Ease::Linear);
    if (storyControl != nullptr) storyControl->Initialize();
}

}  // namespace Quorvale::Battle
