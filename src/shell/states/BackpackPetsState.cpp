/*
 * Relays all three steps to the manager attached by the scene.
 */
#include "shell/states/BackpackPetsState.h"

void BackpackPetsState::StateBegin() { ForwardBegin(); }

void BackpackPetsState::StateEnd() { ForwardEnd(); }

void BackpackPetsState::StateUpdate() { ForwardUpdate(); }
