#pragma once
#include <cstdint>

// Scene states, with the scene each one loads (SceneStateController::GetSceneName).
enum class SceneStateType : int32_t {
    Null = -1,
    InitedState = 0,
    LoginState = 1,
    SelectPlayerState = 2,
    MainLobbyState = 3,
    BattleStoryState = 4,
    EntertainmentState = 5,
    SlotState = 28,
    GuessState = 29,
    LoadingState = 90,
    StartGameState = 99,
};

const char* SceneStateTypeName(SceneStateType type);
