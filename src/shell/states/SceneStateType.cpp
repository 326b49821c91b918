/*
 * Turns a scene state type into its name, which the controller puts in its log messages. The names
 * are string literals, so the returned pointer stays valid and must not be freed.
 */
#include "shell/states/SceneStateType.h"

const char* SceneStateTypeName(SceneStateType type) {
    switch (type) {
        case SceneStateType::Null:
            return "Null";
        case SceneStateType::InitedState:
            return "InitedState";
        case SceneStateType::LoginState:
            return "LoginState";
        case SceneStateType::SelectPlayerState:
            return "SelectPlayerState";
        case SceneStateType::MainLobbyState:
            return "MainLobbyState";
        case SceneStateType::BattleStoryState:
            return "BattleStoryState";
        case SceneStateType::EntertainmentState:
            return "EntertainmentState";
        case SceneStateType::SlotState:
            return "SlotState";
        case SceneStateType::GuessState:
            return "GuessState";
        case SceneStateType::LoadingState:
            return "LoadingState";
        case SceneStateType::StartGameState:
            return "StartGameState";
    }
    // Reached by a number cast to the type that matches no enumerator, such as 7.
    return "Unknown";
}
