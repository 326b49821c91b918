#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class TaskScheduler;

// Identifies a started task; generation-checked, so a finished or stopped task reads as not running.
struct TaskHandle {
    uint32_t index = 0;
    uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    bool operator==(const TaskHandle&) const = default;
};

// A frame-stepped task: a C++20 coroutine that a scheduler steps once per frame phase.
// Move-only; it owns its coroutine frame until it is started, then the scheduler owns it.
// A Task that is never started frees its frame without running a step.
// Write task bodies as member or free functions; a capturing lambda coroutine would outlive
// its captures.
class Task {
public:
    struct promise_type {
        Task get_return_object() noexcept {
            return Task{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        TaskScheduler* scheduler = nullptr;
        TaskHandle self;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (h_) h_.destroy();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

}  // namespace engine
