/*
 * Checks when tasks, the coroutines a component or scheduler starts, run, wait, resume and end. A
 * task runs inside the start call up to its first wait, then the scheduler resumes it during frame
 * steps. The coroutines here write frame numbers, counters or strings through pointers, so what
 * those point at must live as long as the task does. Expected frame counts rest on 30 frames a
 * second, except where the scheduler is stepped by hand. The later tests mostly end tasks in the
 * middle of a wait and check what is released.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Time.h"
#include "engine/tasks/Waits.h"
#include "support/EngineTest.h"

using engine::Task;
using engine::TaskHandle;

namespace {

class Host : public engine::Component {};

// Starts a task from inside the frame step, as game code does.
class Starter : public engine::Component {
public:
    std::function<Task()> make;

protected:
    void OnFrame() override {
        // The factory is moved out before it is called, so a given task starts on one frame only
        // and the next frames find make empty.
        if (make) StartTask(std::exchange(make, nullptr)());
    }
};

struct Recorder {
    std::vector<int64_t> frames;
    void Mark() { frames.push_back(engine::Time::frameCount()); }
};

class TaskTest : public qvtest::EngineTest {
protected:
    TaskTest() {
        LoadEmptyScene();
        host = world().CreateObject("Host")->AddComponent<Host>();
        startFrame = world().clock().frameCount();
    }
    Host* host = nullptr;
    int64_t startFrame = 0;
    // Tasks still alive at teardown write here, so these outlive the world.
    int steps = 0;
    int alive = 0;
};

enum class WaitCase {
    NextFrame,
    EndOfFrame,
    HalfSecond,
    TenthSecond,
    ZeroSeconds,
    UntilTrueAtOnce,
    UntilAfter5
};

// Marks the frame before and after a single wait, so the difference between the two marks is what
// the wait cost. The first step runs at once in the frame that starts the task.
Task WaitOnce(Recorder* rec, WaitCase which, int* counter) {
    rec->Mark();
    switch (which) {
        case WaitCase::NextFrame:
            co_await engine::NextFrame{};
            break;
        case WaitCase::EndOfFrame:
            co_await engine::EndOfFrame{};
            break;
        case WaitCase::HalfSecond:
            co_await engine::WaitSeconds(0.5f);
            break;
        case WaitCase::TenthSecond:
            co_await engine::WaitSecondsRealtime(0.1f);
            break;
        case WaitCase::ZeroSeconds:
            co_await engine::WaitSeconds(0.f);
            break;
        case WaitCase::UntilTrueAtOnce:
            co_await engine::WaitUntil([] { return true; });
            break;
        case WaitCase::UntilAfter5:
            co_await engine::WaitUntil([counter] { return ++*counter >= 5; });
            break;
    }
    rec->Mark();
}

struct WaitRow {
    WaitCase which;
    int64_t framesLater;  // frame of the second step minus frame of the first
    const char* name;
};

TEST_F(TaskTest, EachWaitResumesAtItsFrame) {
    const WaitRow rows[] = {
        {WaitCase::NextFrame, 1, "next frame"},
        {WaitCase::EndOfFrame, 0, "end of this frame"},
        {WaitCase::HalfSecond, 15, "0.5 s at 30 fps"},
        {WaitCase::TenthSecond, 3, "0.1 s unscaled"},
        {WaitCase::ZeroSeconds, 1, "zero seconds still yields"},
        {WaitCase::UntilTrueAtOnce, 0, "true condition costs no frame"},
        // Tested at once (1), then once per frame: true on the 5th test, 4 frames later.
        {WaitCase::UntilAfter5, 4, "condition true on 5th test"},
    };
    auto* starter = world().CreateObject("Starter")->AddComponent<Starter>();
    for (const auto& row : rows) {
        Recorder rec;
        int counter = 0;
        // Starting inside a frame step lets the end-of-frame row resume with the same frame
        // number.
        starter->make = [&] { return WaitOnce(&rec, row.which, &counter); };
        // 20 frames outlast the longest wait of 15, so the task is over before rec and counter go
        // out of scope.
        stepFrames(20);
        ASSERT_EQ(rec.frames.size(), 2u) << row.name;
        EXPECT_EQ(rec.frames[1] - rec.frames[0], row.framesLater) << row.name;
    }
}

Task Loop(std::vector<int64_t>* frames, engine::WaitSeconds* wait) {
    for (int i = 0; i < 3; ++i) {
        // Awaiting the same object again starts a full new wait; it does not keep the earlier
        // deadline.
        co_await *wait;
        frames->push_back(engine::Time::frameCount());
    }
}

TEST_F(TaskTest, WaitObjectsCanBeReused) {
    std::vector<int64_t> frames;
    engine::WaitSeconds wait(0.2f);  // 6 frames
    // The first await begins inside StartTask, so its 0.2 s count from startFrame; each later one
    // counts from the resume before it, giving 6, 12 and 18.
    host->StartTask(Loop(&frames, &wait));
    stepFrames(30);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], startFrame + 6);
    EXPECT_EQ(frames[1], startFrame + 12);
    EXPECT_EQ(frames[2], startFrame + 18);
}

Task FirstStepThenFrame(std::vector<std::string>* log) {
    log->push_back("first");
    co_await engine::NextFrame{};
    log->push_back("second");
}

TEST_F(TaskTest, FirstStepRunsInsideStart) {
    std::vector<std::string> log;
    host->StartTask(FirstStepThenFrame(&log));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

Task ScaledWait(bool* done) {
    co_await engine::WaitSeconds(1.f);
    *done = true;
}
Task UnscaledWait(bool* done) {
    co_await engine::WaitSecondsRealtime(1.f);
    *done = true;
}

TEST_F(TaskTest, TimeScaleAppliesToScaledWaitsOnly) {
    world().clock().setTimeScale(2.f);
    bool scaled = false, unscaled = false;
    host->StartTask(ScaledWait(&scaled));
    host->StartTask(UnscaledWait(&unscaled));
    // 15 frames are 0.5 s of real time but 1 s at scale 2, so only the scaled wait is due; the
    // other needs 30 frames.
    stepFrames(15);
    EXPECT_TRUE(scaled);
    EXPECT_FALSE(unscaled);
    stepFrames(15);
    EXPECT_TRUE(unscaled);
}

// Counts live instances; placed in a coroutine, its destructor shows the moment the coroutine's
// frame is destroyed.
struct Tracked {
    int* alive;
    explicit Tracked(int* a) : alive(a) { ++*alive; }
    ~Tracked() { --*alive; }
};

Task Forever(int* steps, int* alive) {
    Tracked t(alive);
    for (;;) {
        ++*steps;
        co_await engine::NextFrame{};
    }
}

TEST_F(TaskTest, StoppedTaskNeverRunsAgainAndFreesItsFrame) {
    TaskHandle h = host->StartTask(Forever(&steps, &alive));
    stepFrames(2);
    // One step inside StartTask and one on each of the 2 frames.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(world().tasks().IsRunning(h));
    host->StopTask(h);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(world().tasks().IsRunning(h));
    stepFrames(3);
    EXPECT_EQ(steps, 3);
}

TEST_F(TaskTest, TaskDiesWithItsHost) {
    host->StartTask(Forever(&steps, &alive));
    world().Destroy(host->object());
    EXPECT_EQ(alive, 0);  // at once, not at the end of the frame
    stepFrames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(world().tasks().liveCount(), 0u);
}

TEST_F(TaskTest, TaskStopsWhenItsObjectIsDeactivated) {
    host->StartTask(Forever(&steps, &alive));
    host->object()->SetActive(false);
    EXPECT_EQ(alive, 0);
    // alive staying at 0 shows that the refused task's body was never entered; the handle that
    // comes back tests false.
    EXPECT_FALSE(host->StartTask(Forever(&steps, &alive)));  // inactive: nothing starts
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(log().Contains("inactive"));
}

Task Throws(int* steps) {
    ++*steps;
    co_await engine::NextFrame{};
    // Thrown on the second step, so the scheduler's frame step has to catch it rather than
    // StartTask.
    throw std::runtime_error("boom");
}

TEST_F(TaskTest, ThrowingTaskEndsAloneAndIsLogged) {
    int throwSteps = 0;
    TaskHandle bad = host->StartTask(Throws(&throwSteps));
    TaskHandle good = host->StartTask(Forever(&steps, &alive));
    stepFrames(3);
    EXPECT_FALSE(world().tasks().IsRunning(bad));
    EXPECT_TRUE(world().tasks().IsRunning(good));
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "boom"));
    EXPECT_TRUE(log().Contains("Host"));
}

Task Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await engine::WaitSeconds(0.1f);
    log->push_back("child end");
}

Task Parent(std::vector<std::string>* log, std::vector<int64_t>* frames) {
    log->push_back("parent start");
    co_await Child(log);
    frames->push_back(engine::Time::frameCount());
    log->push_back("parent end");
}

TEST_F(TaskTest, AwaitingASubTaskResumesWhenItReturns) {
    std::vector<std::string> log;
    std::vector<int64_t> frames;
    host->StartTask(Parent(&log, &frames));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    stepFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    ASSERT_EQ(frames.size(), 1u);
    // The child's 0.1 s is 3 frames at 30 a second, and the return to the parent adds none.
    EXPECT_EQ(frames[0], startFrame + 3);  // same frame as the child's end
}

Task WaitFor(TaskHandle other, bool* done) {
    co_await other;
    *done = true;
}

TEST_F(TaskTest, AwaitingAStoppedTaskGoesOnNextFrame) {
    bool done = false;
    TaskHandle target = host->StartTask(Forever(&steps, &alive));
    // Awaiting a handle only watches the task: the waiter goes on when the target ends, even by
    // being stopped.
    host->StartTask(WaitFor(target, &done));
    stepFrames(2);
    EXPECT_FALSE(done);
    host->StopTask(target);
    EXPECT_FALSE(done);  // never inside the Stop call
    stepFrames(1);
    EXPECT_TRUE(done);
}

Task StopsItself(engine::Component* host, TaskHandle* self, int* steps) {
    ++*steps;
    // The wait comes first because *self is filled in only once StartTask has returned; stopping
    // in the first step would use an empty handle.
    co_await engine::NextFrame{};
    host->StopTask(*self);
    ++*steps;  // the step that asked to stop runs to its next wait
    co_await engine::NextFrame{};
    ++*steps;
}

TEST_F(TaskTest, TaskCanStopItself) {
    TaskHandle self;
    self = host->StartTask(StopsItself(host, &self, &steps));
    stepFrames(4);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(world().tasks().IsRunning(self));
}

Task Ordered(std::vector<int>* order, int id) {
    for (;;) {
        co_await engine::NextFrame{};
        order->push_back(id);
    }
}

TEST_F(TaskTest, TasksResumeInSuspensionOrder) {
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) host->StartTask(Ordered(&order, i));
    stepFrames(2);
    // The tasks suspend again in the order they ran, so the second frame repeats the order of the
    // first.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
}

Task LoopOn(engine::TaskScheduler* scheduler, std::vector<int64_t>* frames) {
    engine::WaitSeconds wait(0.1f);
    for (int i = 0; i < 3; ++i) {
        co_await wait;
        frames->push_back(scheduler->frame());
    }
}

TEST(TaskSchedulerStandalone, RunsWithoutAnyWorld) {
    engine::TaskScheduler scheduler;
    std::vector<int64_t> frames;
    scheduler.Start(LoopOn(&scheduler, &frames));
    // Hand-stepped at 10 ms a frame.
    for (int64_t f = 1; f <= 40; ++f) {
        // The time must be set before the phase runs, since waits are compared with it. The two
        // equal values are nanoseconds: 0.1 s is 100'000'000, reached at frame 10 and again at 20
        // and 30.
        scheduler.SetTime(f, f * 10'000'000, f * 10'000'000);
        scheduler.RunFramePhase();
    }
    EXPECT_EQ(frames, (std::vector<int64_t>{10, 20, 30}));
    EXPECT_EQ(scheduler.liveCount(), 0u);
}

}  // namespace

namespace {

Task Outer(int* steps, int* alive) { co_await Forever(steps, alive); }

TEST_F(TaskTest, StoppingATaskStopsTheSubTaskItAwaits) {
    TaskHandle outer = host->StartTask(Outer(&steps, &alive));
    stepFrames(2);
    EXPECT_EQ(alive, 1);
    // Only the outer handle is known; stopping it must destroy the inner coroutine too, which
    // alive shows at once.
    host->StopTask(outer);
    EXPECT_EQ(alive, 0);
    int before = steps;
    stepFrames(2);
    EXPECT_EQ(steps, before);
    EXPECT_EQ(world().tasks().liveCount(), 0u);
}

}  // namespace

namespace {

// Waits that own something, stopped while suspended: each owned object is released once
// (checked by the use counts here and by the sanitizer build).
Task OwningConditionWait(std::weak_ptr<int>* watch) {
    auto owned = std::make_shared<int>(7);
    *watch = owned;
    // The value stays 7, so the condition never holds and the task can only be stopped. The named
    // wait owns one more reference through its capture.
    engine::WaitUntil zero([owned] { return *owned == 0; });
    co_await zero;
}

Task OwningLoadWait(std::shared_ptr<engine::AsyncLoad> load) { co_await load; }

TEST_F(TaskTest, StoppingTasksInOwningWaitsReleasesOnce) {
    std::weak_ptr<int> watch;
    TaskHandle a = host->StartTask(OwningConditionWait(&watch));
    stepFrames(1);
    host->StopTask(a);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(watch.use_count(), 0);

    // Built by hand and never advanced here, so the task is still waiting on it when it is
    // stopped.
    auto load = std::make_shared<engine::AsyncLoad>("Nowhere", 9, 1);
    TaskHandle b = host->StartTask(OwningLoadWait(load));
    EXPECT_EQ(load.use_count(), 3);  // the caller, the task's parameter, the scheduler's wait
    host->StopTask(b);
    EXPECT_EQ(load.use_count(), 1);
}

}  // namespace

namespace {

// Conditions that own their captures go into named waits (a temporary one does not compile); a
// stopped task releases them once, and so does a task that goes on.
Task NamedUntil(std::shared_ptr<int> owned) {
    engine::WaitUntil zero([owned] { return *owned == 0; });
    co_await zero;
}
// The opposite test of NamedUntil: both wait as long as the value is not 0, so one test can drive
// either form.
Task NamedWhile(std::shared_ptr<int> owned) {
    engine::WaitWhile nonZero([owned] { return *owned != 0; });
    co_await nonZero;
}

TEST_F(TaskTest, OwningConditionIsReleasedOnce) {
    for (bool whileForm : {false, true}) {
        SCOPED_TRACE(whileForm ? "WaitWhile" : "WaitUntil");
        auto owned = std::make_shared<int>(1);
        TaskHandle stopped = host->StartTask(whileForm ? NamedWhile(owned) : NamedUntil(owned));
        stepFrames(2);
        EXPECT_EQ(owned.use_count(), 4);  // here, the task's parameter, the named wait, the scheduler's copy
        host->StopTask(stopped);
        EXPECT_EQ(owned.use_count(), 1);

        // The second round lets the condition end the wait instead of stopping the task; the count
        // must drop to 1 either way.
        TaskHandle finished = host->StartTask(whileForm ? NamedWhile(owned) : NamedUntil(owned));
        stepFrames(2);
        *owned = 0;
        stepFrames(1);
        EXPECT_FALSE(world().tasks().IsRunning(finished));
        EXPECT_EQ(owned.use_count(), 1);
    }
}

// Conditions that own nothing may be awaited as temporaries, also by a task stopped meanwhile.
Task TemporaryConditions(int* value, int* reached) {
    co_await engine::WaitUntil([value] { return *value == 1; });
    ++*reached;
    co_await engine::WaitWhile([value] { return *value == 1; });
    ++*reached;
}

TEST_F(TaskTest, NonOwningConditionsCanBeAwaitedAsTemporaries) {
    int value = 0;
    int reached = 0;
    TaskHandle stopped = host->StartTask(TemporaryConditions(&value, &reached));
    stepFrames(2);
    // Stopped while value is still 0, so this task adds nothing to reached and the counts below
    // belong to the second one.
    host->StopTask(stopped);
    TaskHandle finished = host->StartTask(TemporaryConditions(&value, &reached));
    value = 1;
    stepFrames(2);
    EXPECT_EQ(reached, 1);
    value = 2;
    stepFrames(2);
    EXPECT_EQ(reached, 2);
    EXPECT_FALSE(world().tasks().IsRunning(finished));
}

Task UntilTwice(std::vector<int64_t>* frames, int* counter) {
    // The counter is shared by both awaits: test 3 comes true at startFrame + 2, test 4 follows at
    // once in that same frame, and test 6 falls at startFrame + 4.
    engine::WaitUntil third([counter] { return ++*counter % 3 == 0; });
    co_await third;
    frames->push_back(engine::Time::frameCount());
    co_await third;
    frames->push_back(engine::Time::frameCount());
}

TEST_F(TaskTest, NamedConditionCanBeAwaitedAgain) {
    std::vector<int64_t> frames;
    int counter = 0;
    host->StartTask(UntilTwice(&frames, &counter));
    stepFrames(10);
    // Tested at once and then once a frame: true on the 3rd and the 6th test.
    EXPECT_EQ(frames, (std::vector<int64_t>{startFrame + 2, startFrame + 4}));
}

// A condition that ends its own task or host must stay alive until it returns.
struct SelfEnding {
    std::function<void()> end;
    bool armed = false;  // not in the first test, inside StartTask
    bool ended = false;
    // Cleared by Sentinel's destructor, so it turns false when the last holder of the sentinel is
    // gone.
    bool conditionAlive = true;
    // Set inside the condition right after end() returns; true would mean its captures were
    // destroyed under it.
    bool freedWhileRunning = false;
};
// Global so that the destructor and the condition can reach the record without capturing it; null
// between the cases.
SelfEnding* g_selfEnding = nullptr;

struct Sentinel {
    ~Sentinel() {
        if (g_selfEnding) g_selfEnding->conditionAlive = false;
    }
};

Task WaitOnSelfEndingCondition() {
    auto sentinel = std::make_shared<Sentinel>();
    engine::WaitUntil ends([sentinel] {
        // s is a local copy of the pointer, so the lines after end() do not touch the captures,
        // even if those were gone.
        SelfEnding* s = g_selfEnding;
        if (s->armed && !s->ended) {
            s->ended = true;
            s->end();
            s->freedWhileRunning = !s->conditionAlive;
        }
        return false;
    });
    co_await ends;
}

TEST_F(TaskTest, ConditionThatEndsItsOwnTaskOrHostIsNotFreedWhileItRuns) {
    enum class End { StopTask, DestroyHostObject, DeactivateHostObject, DestroyHost, StopAllOfHost };
    for (End how : {End::StopTask, End::DestroyHostObject, End::DeactivateHostObject, End::DestroyHost,
                    End::StopAllOfHost}) {
        SCOPED_TRACE(static_cast<int>(how));
        engine::Ref<engine::Object> object(world().CreateObject("SelfEndingHost"));
        auto* h = object->AddComponent<Host>();
        SelfEnding s;
        g_selfEnding = &s;
        TaskHandle task;
        s.end = [&] {
            switch (how) {
                case End::StopTask:
                    h->StopTask(task);
                    break;
                case End::DestroyHostObject:
                    world().Destroy(h->object());
                    break;
                case End::DeactivateHostObject:
                    h->object()->SetActive(false);
                    break;
                case End::DestroyHost:
                    world().Destroy(h);
                    break;
                case End::StopAllOfHost:
                    h->StopAllTasks();
                    break;
            }
        };
        // The condition is tested once inside this call, while task is still unassigned; arming
        // afterwards leaves the ending to the next frame step.
        task = h->StartTask(WaitOnSelfEndingCondition());
        s.armed = true;
        stepFrames(2);
        EXPECT_TRUE(s.ended);
        EXPECT_FALSE(s.freedWhileRunning);
        EXPECT_FALSE(s.conditionAlive);  // released once it returned
        EXPECT_FALSE(world().tasks().IsRunning(task));
        // Cleared before s goes out of scope, so a late Sentinel destructor would not write to it.
        g_selfEnding = nullptr;
        // Destroying the host's object has already emptied the reference in one case; in the
        // others the object is still there and is removed here, before the next round.
        if (object) world().Destroy(object.get());
        stepFrames(1);
    }
    EXPECT_EQ(world().tasks().liveCount(), 0u);
}

}  // namespace
