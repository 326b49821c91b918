// The number-guessing console of the game centre: the digit slots, the rule label, and the guess's
// count-down from 5 to 0 a second apart that ends with an answer added to the history.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "park/GuessPassword.h"
#include "scenes/GameCenterScene.h"
#include "support/EngineTest.h"

namespace {

// Builds the console from the scene's template alone, without the game-centre scene or its
// manager.
class GuessPasswordTest : public qvtest::EngineTest {
protected:
    GuessPasswordTest() {
        LoadEmptyScene();
        root = GameCenterScene::GuessPasswordTemplate().Instantiate(world());
        guess = root->GetComponent<GuessPassword>();
        // Set before the first frame, so the first test can see the console empty it on its first
        // run.
        guess->txt_history->text = "left by the editor";
        stepFrames(1);
    }
    // The scene's buttons, as a player presses them.
    void Press(const std::string& name) {
        engine::Object* o = root->Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<engine::Button>()->Press();
    }
    void Type(const std::string& digits) {
        for (char d : digits) Press(std::string("BtnNumber") + d);
    }
    std::string Input() const { return guess->txt_input->text; }
    std::string Counter() const { return guess->txt_counter->text; }
    std::string Answer() const { return guess->txt_answer->text; }
    std::string History() const { return guess->txt_history->text; }
    // Runs a guess to its end, noting each counter change and its second after the confirm.
    std::vector<std::pair<std::string, double>> RunCountDown() {
        std::vector<std::pair<std::string, double>> shown;
        // Starts from the text already shown. On a second guess that is the "0" of the first,
        // which is therefore not noted as a change.
        std::string last = Counter();
        // Eight seconds at 30 frames a second outlast the six-second count, so a late or extra
        // change would be noted too.
        for (int frame = 1; frame <= 8 * 30; ++frame) {
            stepFrames(1);
            if (Counter() != last) {
                last = Counter();
                shown.emplace_back(last, frame / 30.0);
                if (last == "0") {
                    // The lock opens in the same frame as the 0 appears, so the console can take a
                    // new guess at once.
                    EXPECT_FALSE(guess->Lock);
                    EXPECT_NE(Answer(), "") << "the answer comes with the 0";
                }
            }
        }
        return shown;
    }

    engine::Object* root = nullptr;
    GuessPassword* guess = nullptr;
};

TEST_F(GuessPasswordTest, DigitsFillTheSlotsFromTheRightAndAFifthKeepsTheLastFour) {
    EXPECT_EQ(History(), "") << "emptied when the console first runs";
    EXPECT_EQ(Input(), "----");
    const struct {
        const char* typed;
        // Each row goes on from the one before. From "1239", typing 0 gives "2390" and then 5
        // gives "3905".
        const char* shown;
    } steps[] = {{"7", "---7"}, {"12", "-712"}, {"3", "7123"}, {"9", "1239"}, {"05", "3905"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        Type(s.typed);
        EXPECT_EQ(Input(), s.shown);
    }
}

TEST_F(GuessPasswordTest, AGuessWithAnEmptySlotDoesNothingAndLeavesTheConsoleReady) {
    Type("123");
    Press("BtnConfirm");
    EXPECT_FALSE(guess->Lock);
    // Longer than a whole count-down, so one started by mistake would have changed the counter and
    // the history by now.
    stepSeconds(7.0);
    EXPECT_EQ(Counter(), "");
    EXPECT_EQ(Answer(), "");
    EXPECT_EQ(History(), "");
    Type("4");
    EXPECT_EQ(Input(), "1234") << "still taking digits";
    Press("BtnConfirm");
    EXPECT_TRUE(guess->Lock);
}

TEST_F(GuessPasswordTest, AGuessCountsDownFiveToZeroASecondApartThenAddsTheAnswerToTheHistory) {
    Type("2468");
    Press("BtnConfirm");
    ASSERT_TRUE(guess->Lock);
    Type("1");
    Press("BtnConfirm");  // neither a digit nor a second guess while one runs
    EXPECT_EQ(Input(), "2468");
    const auto shown = RunCountDown();
    const std::vector<std::pair<std::string, double>> expected = {{"5", 1.0}, {"4", 2.0}, {"3", 3.0},
                                                                  {"2", 4.0}, {"1", 5.0}, {"0", 6.0}};
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown[i].first, expected[i].first);
        // Allows one and a half frames, 0.05 seconds, for the rounding of each second to whole
        // frames.
        EXPECT_NEAR(shown[i].second, expected[i].second, 1.5 / 30.0);
    }
    const std::string first = Answer();
    // The answer differs from run to run, so only its form is checked: four digits, leading zeros
    // included.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9]{4}"))) << first;
    EXPECT_EQ(History(), first + "\n");

    // The next guess adds a line under the first.
    Type("1");
    // The last guess stays in the slots after the count, so 1 pushes out the 2 of "2468" and
    // leaves "4681".
    EXPECT_EQ(Input(), "4681");
    Press("BtnConfirm");
    RunCountDown();
    EXPECT_EQ(History(), first + "\n" + Answer() + "\n");
}

TEST_F(GuessPasswordTest, TheRuleButtonSwitchesBetweenTheTwoRulesAndTheirLabels) {
    EXPECT_EQ(guess->currentRules, GuessPassword::Rules::OnlyValue);
    EXPECT_EQ(guess->txt_Rules->text, "數字相同");
    const struct {
        GuessPassword::Rules rules;
        const char* label;
    } after[] = {{GuessPassword::Rules::OrderValue, "數字組合"},
                 {GuessPassword::Rules::OnlyValue, "數字相同"},
                 {GuessPassword::Rules::OrderValue, "數字組合"}};
    for (const auto& a : after) {
        Press("BtnSwitchMode");
        EXPECT_EQ(guess->currentRules, a.rules);
        EXPECT_EQ(guess->txt_Rules->text, a.label);
    }
    // 2 names neither rule. The last press left OrderValue, and it has to stay while the error is
    // logged.
    guess->SwitchMode(2);
    EXPECT_EQ(guess->currentRules, GuessPassword::Rules::OrderValue);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "GuessPassword.SwitchMode"));
}

TEST_F(GuessPasswordTest, QuittingDuringACountDownRemovesTheConsole) {
    Type("1111");
    Press("BtnConfirm");
    // Two seconds in, the counter has reached 4 and the count is still running when the console
    // quits.
    stepSeconds(2.0);
    Press("BtnQuit");
    // Runs past the moment at which the count would have ended, so a count that outlived its
    // console would have time to show itself.
    stepSeconds(6.0);
    EXPECT_EQ(world().FindFirstComponent<GuessPassword>(), nullptr);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, ""));
}

}  // namespace
