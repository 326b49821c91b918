/*
 * Hands each step of the state to its inherited forwarding call.
 */
#include "park/GameCenterState.h"

void GameCenterState::StateBegin() { ForwardBegin(); }

void GameCenterState::StateEnd() { ForwardEnd(); }

void GameCenterState::StateUpdate() { ForwardUpdate(); }
