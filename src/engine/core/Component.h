#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {

class Object;
class World;

// Behaviour attached to an object. The world calls the steps:
//   OnCreate      once, when the object is first active (after a scene build or template copy
//                 has wired every reference);
//   OnEnable/OnDisable  when the component becomes active-and-enabled or stops being so;
//   OnFirstFrame  once, in the first-frame phase of the first frame it is active-and-enabled;
//   OnFrame       every frame after that while active-and-enabled;
//   OnDestroy     when it is freed (object destroyed or scene unloaded), if it was created;
//   OnQuit, OnFocus, OnPause  application events, sent to active components.
// An exception thrown from a step is logged and does not leave the step.
class Component : public Entity {
public:
    Component() = default;
    ~Component() override = default;

    Object* object() const { return object_; }
    World& world() const { return *world_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isLive() const;

    // Starts a task that lives and dies with this component; its first step runs inside this
    // call. On an inactive object nothing starts (logged) and the handle reads as none.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();

    template <class T>
    T* GetComponent() const;

    Ref<Component> ref() { return Ref<Component>(this); }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}

private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    World* world_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    size_t worldIndex_ = 0;
};

}  // namespace engine

// Templates that need both classes.
namespace engine {
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
}  // namespace engine
