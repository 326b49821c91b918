/*
 * Relays begin and update through the helpers of its base class.
 */
#include "core/scenes/SelectPlayerState.h"

void SelectPlayerState::StateBegin() { ForwardBegin(); }

void SelectPlayerState::StateUpdate() { ForwardUpdate(); }
