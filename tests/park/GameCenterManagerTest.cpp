// The game-centre scene, loaded by its build index as a developer would: its state begins it, the
// carousel's current card opens its console at the top of the scene over everything, a swipe
// reaches the other card, a quit removes the console, and the back button returns to the lobby.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "lobby/LobbyFixture.h"
#include "park/GameCenterManager.h"
#include "park/GameCenterState.h"
#include "park/GuessPassword.h"
#include "park/TurnTable.h"
#include "scenes/GameCenterScene.h"
#include "shell/states/LoadingManager.h"
#include "shell/widgets/CarouselView.h"

namespace {

// Begins the scene's state by hand, since LoadingManager has no route to it. The fixture owns that
// state, and the controller is only passed to it.
class GameCenterManagerTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        world().scenes().LoadScene(GameCenterScene::kBuildIndex);
        // The manager appears some frames after the load, and it must exist before it can be
        // handed to the state below.
        ASSERT_TRUE(stepUntil([&] { return manager() != nullptr; }, 30));
        state = std::make_unique<GameCenterState>(controller());
        state->SetSceneManager(manager());
        state->StateBegin();
        stepFrames(1);
    }
    // Looked up on each call, so a test never holds a manager from a scene that has gone. It is
    // null until the scene has loaded.
    GameCenterManager* manager() { return world().FindFirstComponent<GameCenterManager>(); }
    CarouselView* carousel() { return manager()->carouselView.get(); }
    void Settle() {
        ASSERT_TRUE(stepUntil([&] { return !driver().busy(); }, 600));
    }
    // Fails when the driver cannot press the path, for example when something covers it, and
    // otherwise waits for the press to finish. A fatal failure leaves only this helper, which is
    // why the tests wrap their calls in ASSERT_NO_FATAL_FAILURE.
    void PressNow(const std::string& path) {
        engine::UiDriver::Result r = driver().Press(path);
        ASSERT_TRUE(r.ok) << r.error;
        Settle();
    }

    std::unique_ptr<GameCenterState> state;
};

TEST_F(GameCenterManagerTest, NoRouteLeadsHereAndTheStateBeginsTheScene) {
    EXPECT_FALSE(LoadingManager::Routes("GameCenter"));
    EXPECT_TRUE(state->GetIsInitialize());
    EXPECT_EQ(state->StateName(), "GameCenterState");
    const std::string dump = driver().Dump();
    for (const char* shown : {"CardTurntable", "CardGuessPassword", "BtnBack"})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown << "\n" << dump;
}

TEST_F(GameCenterManagerTest, TheCurrentCardOpensItsConsoleOverTheSceneAndQuitRemovesIt) {
    ASSERT_NO_FATAL_FAILURE(PressNow("GameCenterCanvas/Carousel/CardTurntable"));
    TurnTable* table = world().FindFirstComponent<TurnTable>();
    ASSERT_NE(table, nullptr);
    // Having no parent puts the console outside GameCenterCanvas, so the button paths below start
    // at "TurnTable(Clone)".
    EXPECT_EQ(table->object()->parent(), nullptr) << "a copy at the top of the scene";
    EXPECT_EQ(table->GetGameConsoleMode(), GameConsoleMode::Turntable);
    EXPECT_EQ(manager()->GetGameConsoleMode(), GameConsoleMode::Turntable);
    // Opening by the card switches the carousel off, while setting the mode from code leaves it
    // on, as a later test checks.
    EXPECT_FALSE(carousel()->enabled());
    EXPECT_EQ(manager()->GetCurrentGameConsole(), nullptr) << "the copy is not kept";
    EXPECT_FALSE(driver().Press("GameCenterCanvas/Carousel/CardTurntable").ok) << "covered by the console";

    ASSERT_NO_FATAL_FAILURE(PressNow("TurnTable(Clone)/BtnStart"));
    ASSERT_NO_FATAL_FAILURE(PressNow("TurnTable(Clone)/BtnQuit"));
    // Gives the removal a frame to take effect before the lookup.
    stepFrames(1);
    EXPECT_EQ(world().FindFirstComponent<TurnTable>(), nullptr);
    // The same card opens the wheel again.
    ASSERT_NO_FATAL_FAILURE(PressNow("GameCenterCanvas/Carousel/CardTurntable"));
    EXPECT_NE(world().FindFirstComponent<TurnTable>(), nullptr);
}

TEST_F(GameCenterManagerTest, ASwipeMakesTheGuessingCardCurrentAndItOpensTheGuessingConsole) {
    EXPECT_FALSE(driver().Press("GameCenterCanvas/Carousel/CardGuessPassword").ok) << "not the current card";
    // Dragging 300 to the left brings in the next card, moving the index from 0 to 1.
    ASSERT_TRUE(driver().Drag("GameCenterCanvas/Carousel/CardTurntable", {-300.f, 0.f}).ok);
    Settle();
    // The driver being idle need not mean that the carousel has come to rest, so more time passes
    // before the index is read.
    stepSeconds(0.5);
    EXPECT_EQ(carousel()->GetIndex(), 1);
    ASSERT_NO_FATAL_FAILURE(PressNow("GameCenterCanvas/Carousel/CardGuessPassword"));
    GuessPassword* guess = world().FindFirstComponent<GuessPassword>();
    ASSERT_NE(guess, nullptr);
    EXPECT_EQ(manager()->GetGameConsoleMode(), GameConsoleMode::GuessPassword);
    // Four digits fill all four slots, which a guess needs before it will start.
    for (const char* key : {"BtnNumber4", "BtnNumber0", "BtnNumber9", "BtnNumber2"})
        ASSERT_NO_FATAL_FAILURE(PressNow(std::string("GuessPassword(Clone)/") + key));
    EXPECT_EQ(guess->txt_input->text, "4092");
    ASSERT_NO_FATAL_FAILURE(PressNow("GuessPassword(Clone)/BtnConfirm"));
    // The counter reaches 0 six seconds after the confirm, so this leaves half a second to spare.
    stepSeconds(6.5);
    EXPECT_EQ(guess->txt_counter->text, "0");
    EXPECT_NE(driver().Dump().find(guess->txt_answer->text), std::string::npos);
}

TEST_F(GameCenterManagerTest, AModeFromCodeKeepsTheCarouselAndAModeWithoutAConsoleMakesNothing) {
    manager()->SetGameConsoleMode(GameConsoleMode::GuessPassword);
    EXPECT_TRUE(carousel()->enabled());
    GuessPassword* guess = world().FindFirstComponent<GuessPassword>();
    ASSERT_NE(guess, nullptr);
    // The first console has to be gone before the loop, or its lookup of any IGameConsole would
    // find this one.
    guess->QuitConsole();
    stepFrames(1);

    for (int mode : {static_cast<int>(GameConsoleMode::Default), 3, -1}) {
        SCOPED_TRACE(mode);
        // Cleared in each round, so that an error from one mode cannot satisfy the check for the
        // next.
        log().Clear();
        manager()->SetGameConsoleMode(mode);
        stepFrames(1);
        // The mode is stored even though no console belongs to it; only the console is left out,
        // and an error is logged.
        EXPECT_EQ(static_cast<int>(manager()->GetGameConsoleMode()), mode);
        EXPECT_EQ(world().FindFirstComponent<IGameConsole>(), nullptr);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "GameCenterManager.SetGameConsoleMode"));
    }
    manager()->SetCurrentGameConsole(nullptr);
    EXPECT_EQ(manager()->GetCurrentGameConsole(), nullptr);
}

TEST_F(GameCenterManagerTest, BackGoesStraightToTheLobby) {
    ASSERT_NO_FATAL_FAILURE(PressNow("GameCenterCanvas/BtnBack"));
    // The controller's state changes at once, whereas the lobby itself needs frames to load, hence
    // the wait that follows.
    EXPECT_EQ(controller()->NowSceneStateType(), SceneStateType::MainLobbyState)
        << "not through the loading scene";
    ASSERT_TRUE(stepUntil([&] { return lobby() != nullptr && controller()->runBegin(); }, 600));
}

}  // namespace
