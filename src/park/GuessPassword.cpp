/*
 * Keeps the last four numbers entered as text and, on Confirm, runs a count-down that ends in a
 * random answer. Confirm sets Lock and GameProcess clears it, on its early exit as well as after
 * the count; while it is set, new input and a second Confirm are ignored.
 */
#include "park/GuessPassword.h"

#include <charconv>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Label.h"

namespace {

// A lone "-" has no digits and fails, which is how a slot still holding kEmptySlot is noticed.
bool ReadsAsInteger(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && next == end;
}

void Show(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.get()) l->text = text;
}

}  // namespace

void GuessPassword::OnFirstFrame() { Show(txt_history, ""); }

void GuessPassword::inputNumber(int value) {
    if (Lock) return;
    // The oldest entry drops out on the left: with 1 2 3 4 held, entering 5 leaves 2 3 4 5.
    for (int i = 0; i + 1 < kSlots; ++i) currentN[i] = currentN[i + 1];
    currentN[kSlots - 1] = std::to_string(value);
    UpdateTxt();
}

void GuessPassword::UpdateTxt() {
    std::string joined;
    for (const std::string& slot : currentN) joined += slot;
    Show(txt_input, joined);
}

// Picks the other rule by its position, so consoleRules must stay in the order of the Rules
// values.
void GuessPassword::SwitchMode() { SwitchMode(currentRules == Rules::OrderValue ? 1 : 0); }

void GuessPassword::SwitchMode(int value) {
    if (value < 0 || value >= static_cast<int>(consoleRules.size())) {
        engine::Log::Error("GuessPassword.SwitchMode: no rule " + std::to_string(value));
        return;
    }
    const ConsoleRules& entry = consoleRules[static_cast<size_t>(value)];
    currentRules = entry.rules;
    Show(txt_Rules, entry.discribe);
}

void GuessPassword::Confirm() {
    if (Lock) return;
    Lock = true;
    StartTask(GameProcess());
}

engine::Task GuessPassword::GameProcess() {
    for (const std::string& slot : currentN) {
        if (!ReadsAsInteger(slot)) {
            // Without this the console would stay locked after a Confirm with unfilled slots.
            Lock = false;
            co_return;
        }
    }
    // Shows 5, 4, 3, 2, 1, 0 with a wait before each, so six waits of kTickSeconds pass, about six
    // seconds, before the answer appears.
    int count = kCountFrom;
    co_await engine::WaitSeconds(kTickSeconds);
    while (true) {
        Show(txt_counter, std::to_string(count));
        --count;
        if (count < 0) break;
        co_await engine::WaitSeconds(kTickSeconds);
    }
    Lock = false;
    std::string answer;
    for (int i = 0; i < kSlots; ++i) answer += std::to_string(engine::Random::Range(0, 10));
    Show(txt_answer, answer);
    if (engine::Label* history = txt_history.get()) history->text += answer + "\n";
}

void GuessPassword::QuitConsole() { world().Destroy(object()); }
