#pragma once
// The things a Task can co_await. Every wait object can be kept and awaited again.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/platform/Clock.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/TaskWait.h"

namespace engine {

namespace detail {
inline bool SuspendOn(Task::Handle h, TaskWait wait) {
    return h.promise().scheduler->Suspend(h.promise().self, std::move(wait));
}
template <class F>
bool SuspendOnCondition(Task::Handle h, const F& condition, bool invert) {
    TaskWait w{TaskWait::Kind::Until};
    w.predicate = condition;
    w.invert = invert;
    return SuspendOn(h, std::move(w));
}
}  // namespace detail

// Resumes in the task phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle h) const { return detail::SuspendOn(h, {TaskWait::Kind::NextFrame}); }
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after tweens, before deferred destruction.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle h) const { return detail::SuspendOn(h, {TaskWait::Kind::EndOfFrame}); }
    void await_resume() const noexcept {}
};

// Waits this many scaled seconds (the time scale applies; scale 0 waits for ever).
struct WaitSeconds {
    float seconds = 0.f;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle h) const {
        TaskWait w{TaskWait::Kind::ScaledTime};
        w.durationNs = Clock::SecondsToNs(seconds);
        return detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Waits this many unscaled seconds.
struct WaitSecondsRealtime {
    float seconds = 0.f;
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle h) const {
        TaskWait w{TaskWait::Kind::UnscaledTime};
        w.durationNs = Clock::SecondsToNs(seconds);
        return detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Tests the condition at once (true costs no frame), then once per frame in the task phase.
// F is the condition's own type (deduced), so a temporary wait can be checked: see below.
template <class F>
struct WaitUntil {
    F condition;
    explicit WaitUntil(F c) : condition(std::move(c)) {}
    bool await_ready() { return static_cast<bool>(condition()); }
    bool await_suspend(Task::Handle h) const { return detail::SuspendOnCondition(h, condition, false); }
    void await_resume() const noexcept {}
};

template <class F>
struct WaitWhile {
    F condition;
    explicit WaitWhile(F c) : condition(std::move(c)) {}
    bool await_ready() { return !condition(); }
    bool await_suspend(Task::Handle h) const { return detail::SuspendOnCondition(h, condition, true); }
    void await_resume() const noexcept {}
};

// GCC 12 destroys a co_await temporary twice (once at a wrong address) when its task is stopped
// while it waits; the condition's closure is such a temporary. A condition that owns something (a
// shared_ptr, a string, a std::function) is therefore awaited through a named wait, and awaiting
// it as a temporary does not compile. Conditions that own nothing may be awaited either way.
template <class F>
requires(!std::is_trivially_destructible_v<F>) void operator co_await(WaitUntil<F>&& wait) = delete;
template <class F>
requires(!std::is_trivially_destructible_v<F>) void operator co_await(WaitWhile<F>&& wait) = delete;

// co_await handle: waits until that task has ended (finished, failed or stopped).
struct TaskHandleAwaiter {
    TaskHandle other;
    bool await_ready() const noexcept { return !other; }
    bool await_suspend(Task::Handle h) const {
        TaskWait w{TaskWait::Kind::TaskDone};
        w.other = other;
        return detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};
inline TaskHandleAwaiter operator co_await(TaskHandle handle) { return {handle}; }

// co_await SubTask(): starts it on the same host and scheduler, resumes when it has ended.
struct NestedTaskAwaiter {
    Task task;
    bool await_ready() const noexcept { return !task.valid(); }
    bool await_suspend(Task::Handle h) {
        TaskScheduler& scheduler = *h.promise().scheduler;
        TaskHandle child = scheduler.Start(std::move(task), scheduler.HostOf(h.promise().self));
        TaskWait w{TaskWait::Kind::TaskDone};
        w.other = child;
        w.ownsOther = true;
        return scheduler.Suspend(h.promise().self, std::move(w));
    }
    void await_resume() const noexcept {}
};
inline NestedTaskAwaiter operator co_await(Task&& task) { return {std::move(task)}; }

}  // namespace engine
