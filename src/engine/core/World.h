#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EntityRegistry.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

// Owns every object, the clock, the task scheduler, the scenes and the input of one run.
// World::Step runs one frame in the order of FramePhase. Structural changes are deferred:
// Destroy marks at once (handles read none, tasks stop) and frees in the destroy phase; scene
// replacement happens only in the immediate-load and scene-load phases.
//
// Sockets and the virtual clock: in virtual mode every frame first lets the idle waiters wait
// for socket activity for up to one frame period of wall time (returning early on activity), so
// a reply that a local peer sends at once is seen before virtual time-outs can pass it by.
class World {
public:
    explicit World(Clock::Mode mode = Clock::Mode::Virtual);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    Clock& clock() { return clock_; }
    TaskScheduler& tasks() { return tasks_; }
    SceneManager& scenes() { return scenes_; }
    Input& input() { return input_; }
    EntityRegistry& registry() { return registry_; }

    // Objects. A new object is active and belongs to the scene being built, else the active scene
    // (or to its parent's scene).
    Object* CreateObject(std::string name, Object* parent = nullptr);
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Frees at once: steps run now, the memory goes when the outermost walk or frame ends, so a
    // step may free its own object or a sibling.
    void DestroyImmediate(Object* object);
    void KeepAcrossSceneLoads(Object* object);
    size_t objectCount() const;

    // Look-ups among loaded objects, in creation order. Inactive ones only when asked.
    template <class T>
    T* FindFirstComponent(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (!o || o->isDestroyed() || (!includeInactive && !o->activeInTree())) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAllComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!o || o->isDestroyed() || (!includeInactive && !o->activeInTree())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    // Active objects with this tag.
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindObjectsWithTag(std::string_view tag) const;
    // An active object by name, or by path from a root ("Canvas/Panel/Button", "/Canvas/Panel").
    Object* Find(std::string_view nameOrPath) const;
    std::vector<Object*> roots() const;

    // While a batch is open, creation steps wait; they run, in creation order, when the outermost
    // batch closes. Scene builds and template copies use it so references are wired first.
    void BeginCreationBatch();
    void EndCreationBatch();

    // One frame.
    void Step();
    // True once a quit request has been served (the quit steps ran).
    bool stopped() const { return stopped_; }

    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);
    void SetPhaseObserver(std::function<void(FramePhase)> observer) { observer_ = std::move(observer); }

    int AddIdleWaiter(std::function<void(int64_t maxWaitNs)> waiter);
    void RemoveIdleWaiter(int id);
    // Lets the idle waiters use up to this much wall time; sleeps when there are none and sleep is set.
    void WaitIdle(int64_t maxWaitNs, bool sleepIfNoWaiter);

    void SendFocus(bool focused);
    void SendPause(bool paused);

    // Names a component for log lines: "Type on path/of/object".
    static std::string Describe(const Component* component);

    // A platform service that lives as long as the world (made on first use with T(World&)),
    // torn down after every task has stopped.
    template <class T>
    T& Service() {
        for (auto& [type, ptr] : services_) {
            if (type == std::type_index(typeid(T))) return *static_cast<T*>(ptr.get());
        }
        auto owned = std::make_shared<T>(*this);
        T* raw = owned.get();
        services_.emplace_back(std::type_index(typeid(T)), std::move(owned));
        return *raw;
    }

private:
    friend class Object;
    friend class Component;
    friend class SceneManager;

    // Object/Component callbacks.
    void RegisterObject(Object* raw, std::unique_ptr<Object> owned);
    void OnComponentAttached(Component* component);
    void OnActivated(Object* object);
    void OnDeactivated(Object* object);
    void CreateComponent(Component* component);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);

    // SceneManager callbacks. Objects made while the old scenes go belong to nextScene.
    void UnloadScenes(int nextScene);
    void BuildScene(int sceneHandle, const std::function<void(World&)>& builder);

    // Held by every walk over objects or components and by every step: memory freed meanwhile
    // is kept until the outermost one ends, so no walk or step reads freed memory.
    class Walk {
    public:
        explicit Walk(World& world) : world_(world) { ++world_.walkDepth_; }
        ~Walk() {
            if (--world_.walkDepth_ == 0) world_.ReleaseFreed();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        World& world_;
    };
    void ReleaseFreed();
    Object* ResolveObject(EntityId id) const;
    Component* ResolveComponent(EntityId id) const;

    void MarkDestroyed(Object* object);
    void FreeObjectTree(Object* object);
    void RunFreeSteps(Component* component);
    void ReleaseObject(Object* object);
    void RunDestroyPhase();
    void RunFirstFrames();
    void RunFrameSteps();
    void RunHooks(FramePhase phase);
    void Phase(FramePhase phase);
    void ServeQuit();

    template <class F>
    void Guarded(Component* component, const char* step, F&& f);

    Clock clock_;
    EntityRegistry registry_;
    TaskScheduler tasks_;
    SceneManager scenes_;
    Input input_;

    std::vector<std::unique_ptr<Object>> objects_;  // creation order; null = freed
    std::vector<Component*> components_;            // registration order; null = freed
    std::vector<EntityId> pendingStart_;
    std::vector<EntityId> batchQueue_;
    int batchDepth_ = 0;
    int buildingScene_ = 0;
    // Keyed by id: whatever is freed before the destroy phase (scene replacement, DestroyImmediate)
    // no longer resolves and is skipped there.
    std::vector<EntityId> destroyQueue_;
    std::vector<EntityId> componentDestroyQueue_;
    bool needsCompaction_ = false;
    int walkDepth_ = 0;
    std::vector<std::unique_ptr<Object>> freedObjects_;
    std::vector<std::unique_ptr<Component>> freedComponents_;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    struct IdleWaiter {
        int id;
        std::function<void(int64_t)> fn;
    };
    std::vector<IdleWaiter> idleWaiters_;
    int nextHookId_ = 1;
    std::function<void(FramePhase)> observer_;
    bool stopped_ = false;
    World* previous_ = nullptr;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
};

}  // namespace engine
