/*
 * Parks a task that awaits a scene load by giving the scheduler a Load wait.
 */
#include "engine/core/AsyncLoad.h"

#include "engine/tasks/TaskScheduler.h"

namespace engine {

bool AsyncLoadAwaiter::await_suspend(Task::Handle h) const {
    TaskWait w{TaskWait::Kind::Load};
    w.load = *load;
    // A false result resumes the task at once instead of suspending it.
    return h.promise().scheduler->Suspend(h.promise().self, std::move(w));
}

}  // namespace engine
