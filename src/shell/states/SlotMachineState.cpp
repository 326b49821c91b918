/*
 * Passes begin, end and update on to the matching Forward calls.
 */
#include "shell/states/SlotMachineState.h"

void SlotMachineState::StateBegin() { ForwardBegin(); }

void SlotMachineState::StateEnd() { ForwardEnd(); }

void SlotMachineState::StateUpdate() { ForwardUpdate(); }
