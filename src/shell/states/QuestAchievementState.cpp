/*
 * Relays begin, end and update to the scene's manager.
 */
#include "shell/states/QuestAchievementState.h"

void QuestAchievementState::StateBegin() { ForwardBegin(); }

void QuestAchievementState::StateEnd() { ForwardEnd(); }

void QuestAchievementState::StateUpdate() { ForwardUpdate(); }
