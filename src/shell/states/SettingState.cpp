/*
 * Passes begin, end and update on to the matching Forward calls.
 */
#include "shell/states/SettingState.h"

void SettingState::StateBegin() { ForwardBegin(); }

void SettingState::StateEnd() { ForwardEnd(); }

void SettingState::StateUpdate() { ForwardUpdate(); }
