/*
 * Hands begin, end and update to the base class's forwarding calls.
 */
#include "lobby/CustomerServiceState.h"

void CustomerServiceState::StateBegin() { ForwardBegin(); }

void CustomerServiceState::StateEnd() { ForwardEnd(); }

void CustomerServiceState::StateUpdate() { ForwardUpdate(); }
