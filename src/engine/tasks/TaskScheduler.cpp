/*
 * Runs coroutines step by step. Start takes over the coroutine frame, stores it in a slot and runs
 * the first step at once. When a task awaits something, Suspend files its handle in the frame,
 * end-of-frame or load list, or among another task's waiters, and the matching phase or event
 * calls Resume. Tasks that return, throw or are stopped leave through End. The lists may still
 * hold handles of ended tasks, so handles are looked up again before use, and a record pointer
 * must not be kept across code that can start or end tasks.
 */
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/AsyncLoad.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// An exception_ptr can only be read by rethrowing it, and it must not be null here.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

TaskScheduler::TaskScheduler() = default;

// Destroys the frames directly instead of through End, so no waiter is resumed while the scheduler
// goes away.
TaskScheduler::~TaskScheduler() {
    for (uint32_t i = 0; i < slots_.capacity(); ++i) {
        if (Record* r = slots_.Find(slots_.HandleAt(i))) {
            r->h.destroy();
            r->h = {};
        }
    }
}

TaskScheduler::Record* TaskScheduler::Find(TaskHandle handle) { return slots_.Find(handle); }

const TaskScheduler::Record* TaskScheduler::Find(TaskHandle handle) const { return slots_.Find(handle); }

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    const Record* r = Find(handle);
    // A task that was told to stop during its own step already counts as not running, though its
    // record stays until the step returns.
    return r != nullptr && !r->stopRequested;
}

EntityId TaskScheduler::HostOf(TaskHandle handle) const {
    const Record* r = Find(handle);
    return r ? r->host : EntityId{};
}

void TaskScheduler::SetTime(int64_t frame, int64_t scaledNs, int64_t unscaledNs) {
    frame_ = frame;
    scaledNs_ = scaledNs;
    unscaledNs_ = unscaledNs;
}

TaskHandle TaskScheduler::Start(Task task, EntityId host) {
    Task::Handle h = task.release();
    if (!h) return {};
    Record r;
    r.h = h;
    r.host = host;
    TaskHandle handle = slots_.Add(std::move(r));
    // The promise must be filled in before the first step, because the wait objects reach the
    // scheduler and their own handle through it.
    h.promise().scheduler = this;
    h.promise().self = handle;
    if (host) {
        auto& list = byHost_[host.serial];
        // End does not remove handles from this list, so dead ones are swept out when the size is
        // a power of two from 16 up: 16 & 15 is 0 and sweeps, 24 & 23 is 16 and does not. The
        // sweeps stay rare as the list grows.
        if (list.size() >= 16 && (list.size() & (list.size() - 1)) == 0) {
            std::erase_if(list, [this](TaskHandle t) { return Find(t) == nullptr; });
        }
        list.push_back(handle);
    }
    // The task may finish within this step, in which case the returned handle is already stale.
    Resume(handle);
    return handle;
}

void TaskScheduler::Resume(TaskHandle handle) {
    Record* r = Find(handle);
    if (r == nullptr || r->running) return;
    r->running = true;
    // Clears the finished wait, which also drops its predicate, its load and its claim on a
    // sub-task; otherwise End could still act on them.
    r->wait = TaskWait{};
    Task::Handle h = r->h;
    h.resume();
    // Starting tasks inside the step may have moved the slots.
    r = Find(handle);
    // The record is still there, since Stop only marks a running task.
    r->running = false;
    // Completion is checked first, so a task that returns after a stop request still ends
    // naturally and its waiters resume at once.
    if (h.done()) {
        End(handle, true);
    } else if (r->stopRequested) {
        End(handle, false);
    }
}

// A false result makes the coroutine carry on without suspending.
bool TaskScheduler::Suspend(TaskHandle self, TaskWait wait) {
    Record* r = Find(self);
    if (r == nullptr) return false;
    r->suspendFrame = frame_;
    switch (wait.kind) {
        case TaskWait::Kind::Ready:
        case TaskWait::Kind::NextFrame:
        case TaskWait::Kind::Until:
            frameList_.push_back(self);
            break;
        case TaskWait::Kind::ScaledTime:
            // With the clock at 1,000,000,000 ns and a wait of 500,000,000, the task is due from
            // 1,500,000,000 on.
            r->untilNs = scaledNs_ + wait.durationNs;
            frameList_.push_back(self);
            break;
        case TaskWait::Kind::UnscaledTime:
            r->untilNs = unscaledNs_ + wait.durationNs;
            frameList_.push_back(self);
            break;
        case TaskWait::Kind::EndOfFrame:
            endList_.push_back(self);
            break;
        case TaskWait::Kind::TaskDone: {
            Record* other = Find(wait.other);
            // A sub-task that ended within its first step is not found here, so its awaiter goes
            // straight on. Waiting for oneself would have no end.
            if (other == nullptr || wait.other == self) return false;
            other->waiters.push_back(self);
            break;
        }
        case TaskWait::Kind::Load:
            if (!wait.load || wait.load->isDone()) return false;
            loadList_.push_back(self);
            break;
    }
    r->wait = std::move(wait);
    return true;
}

bool TaskScheduler::HostAlive(const Record& r) const {
    // Without a host or a check, a task counts as free to run.
    if (!r.host || !hostAlive_) return true;
    return hostAlive_(r.host);
}

void TaskScheduler::LogFailure(EntityId host, const std::string& what) const {
    std::string where = (host && describeHost_) ? " on " + describeHost_(host) : std::string();
    Log::Error("Task ended by exception" + where + ": " + what);
}

TaskScheduler::FrameWait TaskScheduler::CheckFrameWait(TaskHandle handle) {
    Record& r = *Find(handle);
    auto over = [](bool b) { return b ? FrameWait::Over : FrameWait::Waiting; };
    switch (r.wait.kind) {
        case TaskWait::Kind::Ready:
            return FrameWait::Over;
        case TaskWait::Kind::NextFrame:
            return over(frame_ > r.suspendFrame);
        case TaskWait::Kind::ScaledTime:
            // The frame test makes even a zero duration last until a later frame.
            return over(frame_ > r.suspendFrame && scaledNs_ >= r.untilNs);
        case TaskWait::Kind::UnscaledTime:
            return over(frame_ > r.suspendFrame && unscaledNs_ >= r.untilNs);
        case TaskWait::Kind::Until:
            if (frame_ <= r.suspendFrame) return FrameWait::Waiting;
            return TestCondition(handle);
        default:
            return FrameWait::Waiting;
    }
}

TaskScheduler::FrameWait TaskScheduler::TestCondition(TaskHandle handle) {
    Record* r = Find(handle);
    EntityId host = r->host;
    bool invert = r->wait.invert;
    // Out of the record while it runs: ending the task frees the record's wait, not this.
    std::function<bool()> condition = std::move(r->wait.predicate);
    bool value = false;
    bool threw = true;
    try {
        value = condition();
        threw = false;
    } catch (const std::exception& e) {
        LogFailure(host, e.what());
    } catch (...) {
        LogFailure(host, "unknown exception");
    }
    // The condition may have ended this task, or started tasks that moved the records.
    r = Find(handle);
    if (r == nullptr) return FrameWait::Ended;
    // Put back for the next test, because the call above took it out of the record.
    r->wait.predicate = std::move(condition);
    if (threw) return FrameWait::Failed;
    // Until has invert false, so true ends the wait; while has invert true, so true != true keeps
    // waiting and false ends it.
    return value != invert ? FrameWait::Over : FrameWait::Waiting;
}

void TaskScheduler::RunFramePhase() {
    std::vector<TaskHandle> batch;
    // Tasks that suspend during the phase land in the emptied list and are not tested again in
    // this pass.
    batch.swap(frameList_);
    if (order_ == ResumeOrder::Creation) {
        // Serials only grow, so they give the order of starting.
        std::sort(batch.begin(), batch.end(), [](TaskHandle a, TaskHandle b) { return a.serial < b.serial; });
    }
    std::vector<TaskHandle> keep;
    keep.reserve(batch.size());
    for (TaskHandle handle : batch) {
        Record* r = Find(handle);
        if (r == nullptr || r->running) continue;
        if (!HostAlive(*r)) {
            End(handle, false);
            continue;
        }
        switch (CheckFrameWait(handle)) {
            case FrameWait::Waiting:
                keep.push_back(handle);
                break;
            case FrameWait::Over:
                Resume(handle);
                break;
            case FrameWait::Failed:
                End(handle, false);
                break;
            case FrameWait::Ended:
                break;
        }
    }
    // Those still waiting suspended before those that suspended during this phase.
    keep.insert(keep.end(), frameList_.begin(), frameList_.end());
    frameList_.swap(keep);
}

void TaskScheduler::RunEndOfFrame() {
    std::vector<TaskHandle> batch;
    batch.swap(endList_);
    for (TaskHandle handle : batch) {
        Record* r = Find(handle);
        if (r == nullptr || r->running || r->wait.kind != TaskWait::Kind::EndOfFrame) continue;
        if (!HostAlive(*r)) {
            End(handle, false);
            continue;
        }
        Resume(handle);
    }
}

// Sorts the waiters out before resuming any, since a resumed task may add itself to loadList_
// again. The load is only compared by address.
void TaskScheduler::ResumeLoadWaiters(const AsyncLoad* load) {
    std::vector<TaskHandle> batch;
    std::vector<TaskHandle> keep;
    for (TaskHandle handle : loadList_) {
        Record* r = Find(handle);
        if (r == nullptr || r->wait.kind != TaskWait::Kind::Load) continue;
        (r->wait.load.get() == load ? batch : keep).push_back(handle);
    }
    loadList_.swap(keep);
    for (TaskHandle handle : batch) {
        Record* r = Find(handle);
        if (r == nullptr || r->running) continue;
        if (!HostAlive(*r)) {
            End(handle, false);
            continue;
        }
        Resume(handle);
    }
}

void TaskScheduler::Stop(TaskHandle handle) {
    Record* r = Find(handle);
    if (r == nullptr) return;
    if (r->running) {
        r->stopRequested = true;  // freed when its step returns
        return;
    }
    End(handle, false);
}

void TaskScheduler::StopAllOfHost(EntityId host) {
    auto it = byHost_.find(host.serial);
    if (it == byHost_.end()) return;
    std::vector<TaskHandle> list = std::move(it->second);
    // Taken out of the map first: stopping runs destructors of task locals, which may start tasks
    // on this host and change the map. Such new tasks are not stopped by this call.
    byHost_.erase(it);
    for (TaskHandle handle : list) Stop(handle);
}

void TaskScheduler::StopAll() {
    for (uint32_t i = 0; i < slots_.capacity(); ++i) {
        if (TaskHandle handle = slots_.HandleAt(i)) Stop(handle);
    }
}

void TaskScheduler::End(TaskHandle handle, bool natural) {
    Record r;
    // Taking the record makes the handle stale at once, so a second End for the same task does
    // nothing.
    if (!slots_.Take(handle, r)) return;
    Task::Handle h = r.h;
    if (natural && h.promise().error) LogFailure(r.host, Describe(h.promise().error));
    std::vector<TaskHandle> waiters = std::move(r.waiters);
    // Read before the wait is cleared below. Only a sub-task awaited directly is owned; a task
    // awaited by its handle keeps running.
    TaskHandle ownedChild =
        (r.wait.kind == TaskWait::Kind::TaskDone && r.wait.ownsOther) ? r.wait.other : TaskHandle{};
    r.wait = TaskWait{};
    // Locals' destructors run here; the slot is already free, so they cannot reach this task.
    h.destroy();
    // A sub-task is part of its awaiter's call chain.
    if (ownedChild) Stop(ownedChild);
    if (natural) {
        // A returning sub-task hands control back at once, like a call.
        for (TaskHandle w : waiters) {
            Record* wr = Find(w);
            // An earlier waiter's step may have stopped or resumed this one, so its state is
            // checked again.
            if (wr != nullptr && wr->wait.kind == TaskWait::Kind::TaskDone && !wr->running) {
                if (!HostAlive(*wr)) {
                    End(w, false);
                    continue;
                }
                Resume(w);
            }
        }
    } else {
        // A stopped task's waiters go on in the next task phase, never inside the Stop call.
        for (TaskHandle w : waiters) {
            Record* wr = Find(w);
            if (wr != nullptr && wr->wait.kind == TaskWait::Kind::TaskDone) {
                // A default wait is of kind Ready, which CheckFrameWait reports as over, so the
                // next frame phase to take up the list resumes the task.
                wr->wait = TaskWait{};
                wr->suspendFrame = frame_ - 1;
                frameList_.push_back(w);
            }
        }
    }
}

}  // namespace engine
