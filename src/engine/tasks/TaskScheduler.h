#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/SlotTable.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskWait.h"

namespace engine {

class AsyncLoad;

// Steps frame-stepped tasks. A plain object: the world owns one; a simulation that runs without
// any scene owns and steps its own.
//
// Within a phase, tasks resume in the order they suspended; a task that waits again during the
// phase resumes in a later frame. A task that ends (returns, throws or is stopped) is never
// resumed again and its frame is freed; an exception ends that task alone and is logged.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task's first step inside this call. host: the component it lives and dies with.
    TaskHandle Start(Task task, EntityId host = {});
    void Stop(TaskHandle handle);
    void StopAllOfHost(EntityId host);
    void StopAll();
    bool IsRunning(TaskHandle handle) const;
    EntityId HostOf(TaskHandle handle) const;
    size_t liveCount() const { return slots_.liveCount(); }

    // Time as the scheduler's waits see it; set once per frame before the phases run.
    void SetTime(int64_t frame, int64_t scaledNs, int64_t unscaledNs);
    int64_t frame() const { return frame_; }

    // Within a phase, tasks resume in the order they suspended (the world's), or in the order
    // they were started, for a simulation that must replay exactly whatever its tasks wait on.
    enum class ResumeOrder : uint8_t { Suspension, Creation };
    void SetResumeOrder(ResumeOrder order) { order_ = order; }

    // Task phase: resumes every task whose frame wait (next frame, seconds, until) is over.
    void RunFramePhase();
    // End-of-frame phase.
    void RunEndOfFrame();
    // Scene-load phase: resumes the tasks that await this load.
    void ResumeLoadWaiters(const AsyncLoad* load);

    // Tells whether a host may still run tasks; a task whose host is gone is stopped, not resumed.
    void SetHostCheck(std::function<bool(EntityId)> check) { hostAlive_ = std::move(check); }
    // Names a host for log lines.
    void SetHostDescriber(std::function<std::string(EntityId)> describe) {
        describeHost_ = std::move(describe);
    }

    // For wait objects: records the wait; false when it is already over (no suspension).
    bool Suspend(TaskHandle self, TaskWait wait);

private:
    struct Record {
        Task::Handle h;
        EntityId host;
        TaskWait wait;
        int64_t suspendFrame = 0;
        int64_t untilNs = 0;
        std::vector<TaskHandle> waiters;
        bool running = false;
        bool stopRequested = false;
    };

    Record* Find(TaskHandle handle);
    const Record* Find(TaskHandle handle) const;
    void Resume(TaskHandle handle);
    // Frees a task that is not on the resume stack; natural: it returned or threw.
    void End(TaskHandle handle, bool natural);
    enum class FrameWait { Waiting, Over, Failed, Ended };
    FrameWait CheckFrameWait(TaskHandle handle);
    // Tests an until/while condition outside the record: the condition may end its own task.
    FrameWait TestCondition(TaskHandle handle);
    bool HostAlive(const Record& r) const;
    void LogFailure(EntityId host, const std::string& what) const;

    SlotTable<Record, TaskHandle> slots_;
    std::vector<TaskHandle> frameList_;
    std::vector<TaskHandle> endList_;
    std::vector<TaskHandle> loadList_;
    std::unordered_map<uint64_t, std::vector<TaskHandle>> byHost_;
    ResumeOrder order_ = ResumeOrder::Suspension;
    int64_t frame_ = 0;
    int64_t scaledNs_ = 0;
    int64_t unscaledNs_ = 0;
    std::function<bool(EntityId)> hostAlive_;
    std::function<std::string(EntityId)> describeHost_;
};

}  // namespace engine
