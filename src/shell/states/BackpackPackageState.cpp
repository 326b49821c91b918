/*
 * Hands begin, end and update on to the attached scene manager.
 */
#include "shell/states/BackpackPackageState.h"

void BackpackPackageState::StateBegin() { ForwardBegin(); }

void BackpackPackageState::StateEnd() { ForwardEnd(); }

void BackpackPackageState::StateUpdate() { ForwardUpdate(); }
