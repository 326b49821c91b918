#pragma once
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "park/IGameConsole.h"

namespace engine {
class Label;
}

// The number-guessing console: four digit slots, a count-down from 5, then an answer drawn on the
// device and added to the history. The rule shown is only a label: no guess is compared.
class GuessPassword : public IGameConsole {
public:
    enum class Rules : int32_t { OrderValue = 0, OnlyValue = 1 };
    struct ConsoleRules {
        Rules rules = Rules::OrderValue;
        std::string discribe;
    };
    static constexpr int kSlots = 4;
    static constexpr int kCountFrom = 5;
    static constexpr float kTickSeconds = 1.f;
    static constexpr const char* kEmptySlot = "-";

    void inputNumber(int value);
    void UpdateTxt();
    void SwitchMode();
    void SwitchMode(int value);
    void Confirm();
    engine::Task GameProcess();
    bool isWinSamePosSameValue() const { return false; }
    bool isWinSameValue() const { return false; }
    void QuitConsole();

    engine::Ref<engine::Label> txt_input;
    engine::Ref<engine::Label> txt_history;
    engine::Ref<engine::Label> txt_Rules;
    engine::Ref<engine::Label> txt_answer;
    engine::Ref<engine::Label> txt_counter;
    std::array<std::string, kSlots> currentN{kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot};
    bool Lock = false;
    Rules currentRules = Rules::OnlyValue;
    std::array<ConsoleRules, 2> consoleRules{ConsoleRules{Rules::OrderValue, "數字組合"},
                                             ConsoleRules{Rules::OnlyValue, "數字相同"}};

protected:
    void OnFirstFrame() override;
    void OnFrame() override {}
};
