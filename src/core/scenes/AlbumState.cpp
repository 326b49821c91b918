/*
 * Forwards the state's begin and logs a line per update.
 */
#include "core/scenes/AlbumState.h"

#include "engine/Log.h"

void AlbumState::StateBegin() { ForwardBegin(); }

void AlbumState::StateUpdate() {
    engine::Log::Info("AlbumState StateUpdate");
}
