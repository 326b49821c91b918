/*
 * Builds the game centre: a carousel of cards, a back button and a manager that holds the
 * templates of two consoles, the prize wheel and the number-guessing game. A card's click passes
 * its mode to the manager. Each template builds a whole console on a canvas of its own, puts the
 * console's component on the root, stores the parts it works with in its fields and binds the
 * buttons to its methods. Listeners go through a Ref, so a click does nothing once the Ref yields
 * null.
 */
#include "scenes/GameCenterScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"
#include "park/GameCenterManager.h"
#include "park/GuessPassword.h"
#include "park/TurnTable.h"
#include "shell/widgets/CarouselView.h"

namespace {

using engine::UiBuilder;

constexpr int kConsoleSortingOrder = 10;
constexpr engine::Vector2 kCardSize{600.f, 800.f};
constexpr float kWheelRadius = 400.f;
// Puts the centres of the numbers 100 inside the rim; the pointer, 320 long from the wheel's
// centre, reaches just past them.
constexpr float kSectorLabelRadius = 300.f;

engine::Label* Text(engine::Object* parent, const std::string& name, const std::string& text,
                    engine::Vector2 at, engine::Vector2 size, float fontSize) {
    engine::Label* label = UiBuilder::CreateLabel(parent, name, text, at, size);
    label->raycastTarget = false;
    label->fontSize = fontSize;
    label->alignment = engine::TextAlignment::MiddleCenter;
    return label;
}

// A console's root: a canvas above the scene's own, with a backdrop that takes every pointer so
// the carousel below cannot be reached while the console is open.
engine::Object* ConsoleRoot(engine::World& w, const std::string& name) {
    engine::Object* root = UiBuilder::CreateCanvas(w, name, kConsoleSortingOrder)->object();
    engine::UiStyle::SetBackdrop(root->AddComponent<engine::Image>());
    return root;
}

// Binds a button to an action on a console. The action takes the console as a parameter instead of
// capturing it, so the check of the Ref stands in one place and the lambdas passed in need no
// pointer of their own.
template <class Console, class Action>
void Wire(engine::Button* button, Console* console, Action action) {
    engine::Ref<Console> self(console);
    button->onClick.AddSceneListener([self, action] {
        if (Console* c = self.get()) action(*c);
    });
}

}  // namespace

void GameCenterScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kSceneName, kBuildIndex, [](engine::World& w) { Build(w); });
}

engine::ObjectTemplate GameCenterScene::TurnTableTemplate() {
    // The whole tree is built inside the lambda, so the pointers stored in the component and in
    // the listeners belong to the same instance, however often the template is used.
    return engine::ObjectTemplate("TurnTable", [](engine::World& w) {
        engine::Object* root = ConsoleRoot(w, "TurnTable");
        auto* table = root->AddComponent<TurnTable>();
        table->gameConsoleMode = GameConsoleMode::Turntable;
        // The same constant drives the loop that draws the numbers below, which keeps the
        // component's division of the circle equal to what the player sees.
        table->Segmentatioin = kWheelSectors;
        Text(root, "Title", "Prize wheel", {0.f, 780.f}, {900.f, 100.f}, 56.f);
        engine::Object* wheel =
            UiBuilder::CreateImage(root, "Wheel", {0.f, 120.f}, {2 * kWheelRadius, 2 * kWheelRadius},
                                   "gamecenter/wheel")
                ->object();
        wheel->GetComponent<engine::Image>()->raycastTarget = false;
        engine::UiStyle::SetSurface(wheel, engine::UiStyle::Surface::Inset);
        // Sector i is where the pointer, upright at rest, ends after turning clockwise to the
        // sector's middle.
        const float width = 360.f / static_cast<float>(kWheelSectors);
        for (int i = 0; i < kWheelSectors; ++i) {
            // The angle runs clockwise from upright, hence sine for x and cosine for y. With eight
            // sectors, for example, each is 45 degrees wide, and sector 0, labelled "1", has its
            // middle at 22.5 degrees, at about (115, 277).
            const float middle = (static_cast<float>(i) + 0.5f) * width * std::numbers::pi_v<float> / 180.f;
            Text(wheel, "Sector" + std::to_string(i), std::to_string(i + 1),
                 {kSectorLabelRadius * std::sin(middle), kSectorLabelRadius * std::cos(middle)},
                 {120.f, 80.f}, 40.f);
        }
        engine::UiRect* pointer = UiBuilder::CreateRect(wheel, "Pointer", {0.f, 0.f}, {40.f, 320.f});
        // With the pivot at the middle of its lower end, the pointer stands on the wheel's centre
        // and turns about it; a central pivot would make it spin around its own middle.
        pointer->pivot = {0.5f, 0.f};
        auto* needle = pointer->object()->AddComponent<engine::Image>();
        needle->color = engine::UiStyle::palette().accent;
        needle->raycastTarget = false;
        table->point = pointer->object();
        engine::Button* start =
            UiBuilder::CreateButton(root, "BtnStart", "Start", {0.f, -520.f}, {360.f, 140.f});
        engine::UiStyle::SetButton(start, engine::UiStyle::Tone::Confirm);
        table->btn_start = start;
        Wire(start, table, [](TurnTable& t) { t.StartGame(); });
        engine::Button* quit =
            UiBuilder::CreateButton(root, "BtnQuit", "Quit", {-400.f, 840.f}, {200.f, 100.f});
        engine::UiStyle::SetButton(quit, engine::UiStyle::Tone::Danger);
        Wire(quit, table, [](TurnTable& t) { t.QuitConsole(); });
        return root;
    });
}

engine::ObjectTemplate GameCenterScene::GuessPasswordTemplate() {
    return engine::ObjectTemplate("GuessPassword", [](engine::World& w) {
        engine::Object* root = ConsoleRoot(w, "GuessPassword");
        auto* guess = root->AddComponent<GuessPassword>();
        guess->gameConsoleMode = GameConsoleMode::GuessPassword;
        Text(root, "Title", "Guess the number", {0.f, 780.f}, {900.f, 100.f}, 56.f);
        // The first rule text comes from the component's own table and current rule, so the label
        // is right before SwitchMode is ever pressed.
        guess->txt_Rules =
            Text(root, "TxtRules", guess->consoleRules[static_cast<size_t>(guess->currentRules)].discribe,
                 {-180.f, 640.f}, {480.f, 80.f}, 40.f);
        Wire(UiBuilder::CreateButton(root, "BtnSwitchMode", "Rule", {300.f, 640.f}, {240.f, 90.f}), guess,
             [](GuessPassword& g) { g.SwitchMode(); });
        guess->txt_input = Text(root, "TxtInput", "----", {0.f, 500.f}, {600.f, 120.f}, 80.f);
        guess->txt_counter = Text(root, "TxtCounter", "", {-300.f, 340.f}, {240.f, 120.f}, 72.f);
        guess->txt_answer = Text(root, "TxtAnswer", "", {200.f, 340.f}, {440.f, 120.f}, 72.f);
        engine::Label* history = Text(root, "TxtHistory", "", {300.f, -300.f}, {360.f, 900.f}, 36.f);
        // Overrides the centring done by Text, so that entries fill the tall column from its top
        // down.
        history->alignment = engine::TextAlignment::UpperCenter;
        guess->txt_history = history;
        // The keypad: 1-9 in three rows, 0 below the middle column.
        for (int digit = 0; digit <= 9; ++digit) {
            // Cell numbers run row by row, three to a row. Digit 5 is cell 4, so column 1 and row
            // 1, at (-240, -30). Digit 0 takes cell 10, so column 1 and row 3, at (-240, -370);
            // cell 9 stays empty.
            const int cell = digit == 0 ? 10 : digit - 1;
            const engine::Vector2 at{-420.f + 180.f * static_cast<float>(cell % 3),
                                     140.f - 170.f * static_cast<float>(cell / 3)};
            // The digit is captured by value, so each key keeps its own number after the loop has
            // moved on.
            Wire(UiBuilder::CreateButton(root, "BtnNumber" + std::to_string(digit), std::to_string(digit), at,
                                         {160.f, 150.f}),
                 guess, [digit](GuessPassword& g) { g.inputNumber(digit); });
        }
        engine::Button* confirm =
            UiBuilder::CreateButton(root, "BtnConfirm", "Confirm", {-240.f, -700.f}, {520.f, 140.f});
        engine::UiStyle::SetButton(confirm, engine::UiStyle::Tone::Confirm);
        Wire(confirm, guess, [](GuessPassword& g) { g.Confirm(); });
        engine::Button* quit =
            UiBuilder::CreateButton(root, "BtnQuit", "Quit", {-400.f, 840.f}, {200.f, 100.f});
        engine::UiStyle::SetButton(quit, engine::UiStyle::Tone::Danger);
        Wire(quit, guess, [](GuessPassword& g) { g.QuitConsole(); });
        return root;
    });
}

void GameCenterScene::Build(engine::World& w) {
    engine::Object* cameraObject = w.CreateObject("Main Camera");
    cameraObject->setTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();

    engine::Object* canvas = UiBuilder::CreateCanvas(w, "GameCenterCanvas")->object();
    engine::UiStyle::SetBackdrop(canvas->AddComponent<engine::Image>());
    auto* manager = w.CreateObject("GameCenterManager")->AddComponent<GameCenterManager>();
    // Entry 0 is an empty template; it keeps the wheel at index 1 and the guessing game at index
    // 2, so dropping it would shift both.
    manager->gameconsoleList = {engine::ObjectTemplate(), TurnTableTemplate(), GuessPasswordTemplate()};
    Text(canvas, "Title", "Game centre", {0.f, 780.f}, {900.f, 100.f}, 56.f);

    engine::Object* row = UiBuilder::CreateRect(canvas, "Carousel", {0.f, 0.f}, kCardSize)->object();
    engine::Ref<GameCenterManager> self(manager);
    const struct {
        const char* name;
        const char* caption;
        GameConsoleMode mode;
    } cards[] = {{"CardTurntable", "Prize wheel", GameConsoleMode::Turntable},
                 {"CardGuessPassword", "Guess the number", GameConsoleMode::GuessPassword}};
    for (const auto& card : cards) {
        engine::Button* button = UiBuilder::CreateButton(row, card.name, card.caption, {0.f, 0.f}, kCardSize);
        // Copied to an int so that the listener holds no reference to the cards array, which ends
        // with Build.
        const int mode = static_cast<int>(card.mode);
        button->onClick.AddSceneListener([self, mode] {
            if (GameCenterManager* m = self.get()) m->SetGameConsoleMode(mode);
        });
    }
    // Added after the loop, so the cards are already children of the row when the carousel view is
    // created. The cards were all made at the same position, and nothing here spaces them.
    manager->carouselView = row->AddComponent<CarouselView>();

    engine::Button* back =
        UiBuilder::CreateButton(canvas, "BtnBack", "Back", {-440.f, 880.f}, {180.f, 100.f});
    back->onClick.AddSceneListener([self] {
        if (GameCenterManager* m = self.get()) m->BackToMainLobby();
    });
}
