/*
 * Forwards begin to the scene manager; updates just log a line.
 */
#include "shell/states/AlbumState.h"

#include "engine/platform/Log.h"

void AlbumState::StateBegin() { ForwardBegin(); }

void AlbumState::StateUpdate() { engine::Log::Info("AlbumState StateUpdate"); }
