/*
 * Logs numbered lines to show how tasks and plain calls are ordered, one situation for each of the
 * keys 1 to 7. Situations A, B and F start tasks side by side, C and G await them in turn, and D
 * and E call ordinary functions that finish before returning. The order of the log lines is the
 * result to look at.
 */
#include "shell/devtools/TestCoroutine.h"

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Waits.h"

using engine::Log;

void TestCoroutine::OnFrame() {
    engine::Input& input = world().input();
    // Separate tests, so two keys in one frame start two situations, and a repeated key starts
    // another run beside one still going. Those that return a Task need StartTask; the others are
    // called directly.
    if (input.GetKeyDown("1")) Situation_A();
    if (input.GetKeyDown("2")) Situation_B();
    if (input.GetKeyDown("3")) StartTask(Situation_C());
    if (input.GetKeyDown("4")) StartTask(Situation_D());
    if (input.GetKeyDown("5")) Situation_E();
    if (input.GetKeyDown("6")) Situation_F();
    if (input.GetKeyDown("7")) StartTask(Situation_G());
}

// Only logs a heading; it starts no task.
void TestCoroutine::Start(const char* letter) {
    Log::Warning(std::string("-----Situation_") + letter + " Start-----");
}

void TestCoroutine::Situation_A() {
    Start("A");
    Log::Info("Situation_A-1");
    // StartTask does not wait for the task to end, so both timers overlap and "B-2" (1 second) is
    // logged before "A-2" (3 seconds).
    StartTask(TaskA());
    Log::Info("Situation_A-2");
    StartTask(TaskB());
    Log::Info("Situation_A-3");
}

void TestCoroutine::Situation_B() {
    Start("B");
    Log::Info("Situation_B-1");
    StartTask(TaskA());
    Log::Info("Situation_B-2");
    StartTask(TaskB());
    Log::Info("Situation_B-3");
}

engine::Task TestCoroutine::Situation_C() {
    Start("C");
    Log::Info("Situation_C-1");
    // Awaiting holds this task until TaskA ends: "A-2" comes after about 3 seconds and "B-2" about
    // 1 second later, 4 in all.
    co_await TaskA();
    Log::Info("Situation_C-2");
    co_await TaskB();
    Log::Info("Situation_C-3");
}

engine::Task TestCoroutine::Situation_D() {
    Start("D");
    Log::Info("Situation_D-1");
    CountingC();
    // CountingC has already returned by now; this wait alone moves "D-2" to a later frame.
    co_await engine::NextFrame{};
    Log::Info("Situation_D-2");
}

void TestCoroutine::Situation_E() {
    Start("E");
    Log::Info("Situation_E-1");
    // Nothing here suspends, so E1-0 to E1-9 are all logged before "E-2", within one frame.
    CountingD("E1");
    Log::Info("Situation_E-2");
    CountingD("E2");
    Log::Info("Situation_E-3");
}

void TestCoroutine::Situation_F() {
    Start("F");
    Log::Info("Situation_F-1");
    // The two counts advance together, each logging one line per frame.
    StartTask(TaskE("F1"));
    Log::Info("Situation_F-2");
    StartTask(TaskE("F2"));
    Log::Info("Situation_F-3");
}

engine::Task TestCoroutine::Situation_G() {
    Start("G");
    Log::Info("Situation_G-1");
    // Unlike F, the G2 count starts only once all ten G1 steps and their frame waits are over.
    co_await TaskE("G1");
    Log::Info("Situation_G-2");
    co_await TaskE("G2");
    Log::Info("Situation_G-3");
}

engine::Task TestCoroutine::TaskA() {
    Log::Info("A-1");
    co_await engine::WaitSeconds(3.f);
    Log::Info("A-2,3sec");
}

engine::Task TestCoroutine::TaskB() {
    Log::Info("B-1");
    co_await engine::WaitSeconds(1.f);
    Log::Info("B-2,1sec");
}

int TestCoroutine::CountingC() {
    Log::Info("C-1");
    return 69;
}

int TestCoroutine::CountingD(const std::string& name) {
    for (int i = 0; i < 10; ++i) Log::Info(name + "-" + std::to_string(i) + "次");
    return 69;
}

// The name is taken by value so the coroutine keeps its own copy; a reference to the caller's
// temporary would dangle after the first wait.
engine::Task TestCoroutine::TaskE(std::string name) {
    for (int i = 0; i < 10; ++i) {
        Log::Info(name + "-" + std::to_string(i) + "次");
        co_await engine::NextFrame{};
    }
}
