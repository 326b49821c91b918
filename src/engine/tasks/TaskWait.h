#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tasks/Task.h"

namespace engine {

class AsyncLoad;

// What a suspended task waits for.
struct TaskWait {
    enum class Kind : uint8_t {
        Ready,
        NextFrame,
        EndOfFrame,
        ScaledTime,
        UnscaledTime,
        Until,
        TaskDone,
        Load
    };
    TaskWait() = default;
    TaskWait(Kind k) : kind(k) {}  // NOLINT: waits are spelt {Kind::X}

    Kind kind = Kind::Ready;
    int64_t durationNs = 0;
    std::function<bool()> predicate;
    bool invert = false;  // over when the predicate is false (WaitWhile)
    TaskHandle other;
    bool ownsOther = false;  // a sub-task started by co_await: it stops with its awaiter
    std::shared_ptr<AsyncLoad> load;
};

}  // namespace engine
