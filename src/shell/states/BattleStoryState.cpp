/*
 * Forwards begin, end and update to the attached scene manager.
 */
#include "shell/states/BattleStoryState.h"

void BattleStoryState::StateBegin() { ForwardBegin(); }

void BattleStoryState::StateEnd() { ForwardEnd(); }

void BattleStoryState::StateUpdate() { ForwardUpdate(); }
