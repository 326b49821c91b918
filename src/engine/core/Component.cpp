/*
 * Joins a component to its world: switching it on or off goes through EnableComponent and
 * DisableComponent, and tasks are started under the component's id, by which they are later
 * checked and stopped.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

const std::string& Component::name() const { return object_->name(); }

bool Component::isLive() const {
    return enabled_ && !isDestroyed() && object_ != nullptr && object_->activeInTree();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before creation only the flag is kept and the world is not called.
    if (!created_ || isDestroyed()) return;
    if (value) {
        // Under an inactive object the flag changes, but the world is not asked to enable the
        // component.
        if (object_->activeInTree()) world_->EnableComponent(this);
    } else {
        world_->DisableComponent(this);
    }
}

TaskHandle Component::StartTask(Task task) {
    if (isDestroyed() || object_ == nullptr || !object_->activeInTree()) {
        Log::Error("Task could not be started because " + (object_ ? object_->path() : std::string("?")) +
                   " is inactive or destroyed");
        return {};
    }
    return world_->tasks().Start(std::move(task), id());
}

void Component::StopTask(TaskHandle handle) {
    // A handle to another host's task is ignored.
    if (world_->tasks().HostOf(handle) == id()) world_->tasks().Stop(handle);
}

void Component::StopAllTasks() { world_->tasks().StopAllOfHost(id()); }

}  // namespace engine
