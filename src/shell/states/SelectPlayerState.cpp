/*
 * Passes begin and update on to ForwardBegin and ForwardUpdate.
 */
#include "shell/states/SelectPlayerState.h"

void SelectPlayerState::StateBegin() { ForwardBegin(); }

void SelectPlayerState::StateUpdate() { ForwardUpdate(); }
