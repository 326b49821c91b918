/*
 * Runs the life of objects and components and the fixed order of phases in a frame. The World owns
 * the objects, each object owns its components, and components_ is a flat list of pointers for the
 * frame walks. A component goes from attachment through OnCreate, OnEnable and OnFirstFrame to
 * OnFrame; destruction first marks a tree, later runs its last steps, and gives up the memory only
 * when the outermost Walk ends. Steps may change the tree at any point, so the code resolves ids
 * again or goes by index. Step drives it all, and SceneManager calls back to unload and build
 * scenes.
 */
#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <thread>
#include <typeinfo>
#include <utility>

#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
World* g_current = nullptr;

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The returned buffer comes from malloc and belongs to the caller, hence std::free. On failure
    // it is null, which free accepts, and the raw type name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : type.name();
    std::free(demangled);
    return name;
}
}  // namespace

Entity* ResolveInCurrentWorld(EntityId id) {
    // Handles are looked up in the current world alone; without one, each Ref reads as none.
    if (g_current == nullptr) return nullptr;
    return g_current->registry().Resolve(id);
}

World::World(Clock::Mode mode) : clock_(mode), scenes_(*this) {
    // Worlds nest like a stack, each remembering the one before it. They must be destroyed newest
    // first, or g_current would be set back to a world that is already gone.
    previous_ = g_current;
    g_current = this;
    StaticReset::RunAll();
    // A host is fit to run only while its component is undestroyed and its object active in the
    // tree. The cast relies on hosts being component ids, never object ids.
    tasks_.SetHostCheck([this](EntityId host) {
        Entity* e = registry_.Resolve(host);
        if (e == nullptr || e->isDestroyed()) return false;
        auto* c = static_cast<Component*>(e);
        return c->object() != nullptr && c->object()->activeInTree();
    });
    tasks_.SetHostDescriber([this](EntityId host) {
        Entity* e = registry_.Resolve(host);
        return e ? Describe(static_cast<Component*>(e)) : std::string("a destroyed component");
    });
}

World::~World() {
    // Tasks go first: their frames may hold pointers into objects.
    tasks_.StopAll();
    {
        Walk walk(*this);
        // By index and with the size read again, as last steps may create objects. All roots are
        // marked before the first is freed, so during those steps the whole old world already
        // reads as destroyed.
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (objects_[i] && objects_[i]->parent() == nullptr) MarkDestroyed(objects_[i].get());
        }
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (objects_[i] && objects_[i]->parent() == nullptr) FreeObjectTree(objects_[i].get());
        }
    }
    objects_.clear();
    // Newest first: a later service may use an earlier one.
    while (!services_.empty()) services_.pop_back();
    // Put back last, so steps and service destructors above still find this world as the current
    // one.
    g_current = previous_;
}

World& World::Current() {
    if (g_current == nullptr) {
        Log::Error("No engine world exists");
        std::abort();
    }
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

std::string World::Describe(const Component* component) {
    if (component == nullptr) return "null";
    std::string where = component->object() ? component->object()->path() : std::string("?");
    return TypeName(typeid(*component)) + " on " + where;
}

namespace {
// Nothing a step, builder or hook throws leaves the frame. what() names the failure for the log
// and is only built when something was thrown.
template <class F, class W>
void CatchAll(F&& f, W&& what) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(what() + ": " + e.what());
    } catch (...) {
        Log::Error(what() + ": unknown exception");
    }
}
}  // namespace

template <class F>
void World::Guarded(Component* component, const char* step, F&& f) {
    // The walk holds memory freed during the step until the step is over. A component may thus
    // call DestroyImmediate on its own object and still return, and the error text can still read
    // the component.
    Walk walk(*this);
    CatchAll(std::forward<F>(f),
             [&] { return std::string("Exception in ") + step + " of " + Describe(component); });
}

// ---- objects -------------------------------------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object* raw = owned.get();
    RegisterObject(raw, std::move(owned));
    // While a scene is built or unloaded its handle takes precedence over the active scene; a
    // usable parent's scene then overrides both.
    raw->scene_ = buildingScene_ != 0 ? buildingScene_ : scenes_.activeScene().handle;
    if (parent != nullptr && parent->isDestroyed()) {
        Log::Warning("Object " + raw->name_ + " made a root: its parent " + parent->path() + " is destroyed");
    } else if (parent != nullptr) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->scene_ = parent->scene_;
    }
    return raw;
}

Object* World::ResolveObject(EntityId id) const { return static_cast<Object*>(registry_.Resolve(id)); }

Component* World::ResolveComponent(EntityId id) const {
    return static_cast<Component*>(registry_.Resolve(id));
}

void World::ReleaseFreed() {
    // Moved out first and held as a walk: a destructor may free more.
    ++walkDepth_;
    // The moved-out lists die at the end of each round. Whatever their destructors free lands in
    // the emptied members and is handled by the next round.
    while (!freedComponents_.empty() || !freedObjects_.empty()) {
        auto components = std::move(freedComponents_);
        auto objects = std::move(freedObjects_);
        freedComponents_.clear();
        freedObjects_.clear();
    }
    --walkDepth_;
}

void World::RegisterObject(Object* raw, std::unique_ptr<Object> owned) {
    registry_.Add(raw);
    // The index lets ReleaseObject find the owning slot without a search. It holds until
    // compaction in RunDestroyPhase, which renumbers the list.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
}

size_t World::objectCount() const {
    size_t n = 0;
    for (auto& o : objects_) {
        if (o && !o->isDestroyed()) ++n;
    }
    return n;
}

void World::OnComponentAttached(Component* c) {
    registry_.Add(c);
    c->worldIndex_ = components_.size();
    components_.push_back(c);
    // In a batch the component is queued whatever its activity, which is tested when the batch
    // ends. Outside one, a component of an inactive object gets nothing now; OnActivated creates
    // it later.
    if (batchDepth_ > 0) {
        batchQueue_.push_back(c->id());
    } else if (c->object()->activeInTree()) {
        CreateComponent(c);
    }
}

void World::CreateComponent(Component* c) {
    if (c->created_ || c->isDestroyed()) return;
    // Set before the step, so an OnCreate that switches its own object off and on does not run a
    // second time.
    c->created_ = true;
    Guarded(c, "OnCreate", [&] { c->OnCreate(); });
    if (!c->isDestroyed() && c->isLive()) EnableComponent(c);
    // Queued even if not live at the moment: RunFirstFrames keeps it waiting until it is.
    if (!c->isDestroyed()) pendingStart_.push_back(c->id());
}

void World::EnableComponent(Component* c) {
    if (c->enabledCalled_ || !c->created_) return;
    // This flag pairs the two steps: OnDisable runs only after an OnEnable, and neither twice in a
    // row. It changes before the step runs, so a step that toggles its own object meets the new
    // state.
    c->enabledCalled_ = true;
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
}

void World::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

namespace {
std::vector<EntityId> ComponentIds(const Object* object) {
    std::vector<EntityId> ids;
    ids.reserve(object->components().size());
    for (auto& c : object->components()) ids.push_back(c->id());
    return ids;
}

std::vector<EntityId> ChildIds(const Object* object) {
    std::vector<EntityId> ids;
    ids.reserve(object->children().size());
    for (Object* child : object->children()) ids.push_back(child->id());
    return ids;
}

// Children before their parent.
void CollectTree(const Object* object, std::vector<EntityId>& out) {
    for (Object* child : object->children()) CollectTree(child, out);
    out.push_back(object->id());
}
}  // namespace

// The walks below hold ids, not pointers: a step may destroy, add or move anything, and what is
// gone or has moved away is no longer visited.
void World::OnActivated(Object* object) {
    Walk walk(*this);
    if (!object->activeSelf_ || object->isDestroyed()) return;
    for (EntityId id : ComponentIds(object)) {
        Component* c = ResolveComponent(id);
        if (c == nullptr || c->isDestroyed() || c->object_ != object) continue;
        if (!c->created_) {
            if (batchDepth_ > 0) {
                // The same component may already be queued from its attachment; created_ turns the
                // second turn into a no-op.
                batchQueue_.push_back(c->id());
            } else {
                CreateComponent(c);
            }
        } else if (c->enabled_ && object->activeInTree()) {
            EnableComponent(c);
        }
    }
    for (EntityId id : ChildIds(object)) {
        Object* child = ResolveObject(id);
        if (child == nullptr || child->parent_ != object) continue;
        // Tested again for each child, since a step above may have switched the object off. A
        // child whose own flag is off returns at once, leaving its subtree inactive.
        if (object->activeInTree()) OnActivated(child);
    }
}

void World::OnDeactivated(Object* object) {
    Walk walk(*this);
    for (EntityId id : ComponentIds(object)) {
        Component* c = ResolveComponent(id);
        if (c == nullptr || c->isDestroyed() || c->object_ != object) continue;
        // Tasks end with their object's activity.
        tasks_.StopAllOfHost(c->id());
        DisableComponent(c);
    }
    for (EntityId id : ChildIds(object)) {
        Object* child = ResolveObject(id);
        if (child == nullptr || child->parent_ != object) continue;
        // A child with its own flag off was inactive before this change, so its subtree has no
        // steps due.
        if (child->activeSelf_) OnDeactivated(child);
    }
}

void World::BeginCreationBatch() { ++batchDepth_; }

void World::EndCreationBatch() {
    if (batchDepth_ == 0) return;
    // Only the outermost end drains the queue. A template instantiated inside a scene builder
    // takes the depth from 2 to 1 and returns; its components are created when the scene's batch
    // reaches 0.
    if (--batchDepth_ > 0) return;
    std::vector<EntityId> queue;
    queue.swap(batchQueue_);
    for (EntityId id : queue) {
        Entity* e = registry_.Resolve(id);
        if (e == nullptr || e->isDestroyed()) continue;
        auto* c = static_cast<Component*>(e);
        // One on an inactive object leaves the queue uncreated and is picked up by OnActivated
        // when the object comes on.
        if (c->object()->activeInTree()) CreateComponent(c);
    }
}

void World::KeepAcrossSceneLoads(Object* object) {
    if (object == nullptr || object->isDestroyed()) return;
    // The whole tree is kept, even when a child is passed in, because UnloadScenes judges a tree
    // by the scene of its root.
    Object* root = object->root();
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->scene_ = Object::kPersistentScene;
        for (Object* c : o->children_) stack.push_back(c);
    }
}

void World::MarkDestroyed(Object* object) {
    Walk walk(*this);
    // Marking makes every Ref into the tree read as none at once, but runs no OnDisable or
    // OnDestroy. The created_ and enabledCalled_ flags stay untouched, so RunFreeSteps still knows
    // which of them are due.
    object->destroyed_ = true;
    // By index: an ending task's frame may run code.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (!c->destroyed_) {
            c->destroyed_ = true;
            tasks_.StopAllOfHost(c->id());
        }
    }
    for (size_t i = 0; i < object->children_.size(); ++i) MarkDestroyed(object->children_[i]);
}

void World::Destroy(Object* object) {
    if (object == nullptr || object->isDestroyed()) return;
    MarkDestroyed(object);
    // The tree leaves its parent's list now, while its steps wait for the destroy phase. Only its
    // top is queued, as FreeObjectTree reaches the rest; a later Destroy on any node in it returns
    // early.
    if (object->parent_ != nullptr) {
        std::erase(object->parent_->children_, object);
        object->parent_ = nullptr;
    }
    destroyQueue_.push_back(object->id());
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->isDestroyed()) return;
    tasks_.StopAllOfHost(component->id());
    // The component stays in its object's list until the destroy phase; GetComponent skips it by
    // this flag.
    component->destroyed_ = true;
    componentDestroyQueue_.push_back(component->id());
}

void World::DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    Walk walk(*this);
    // An object already waiting in the destroy queue is freed now; its queued id then resolves to
    // nothing and is passed over.
    if (!object->isDestroyed()) MarkDestroyed(object);
    // Also when only its parent was marked: the parent must not keep a freed child.
    if (object->parent_ != nullptr) {
        std::erase(object->parent_->children_, object);
        object->parent_ = nullptr;
    }
    FreeObjectTree(object);
}

// A component's last steps; its id stops resolving after them, so a second free skips it.
void World::RunFreeSteps(Component* c) {
    // Each flag is cleared before its step, so a step that frees its own component again cannot
    // repeat it. OnDestroy goes only to components that had OnCreate.
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->created_) {
        c->created_ = false;
        Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    // Stopped here as well, since the two steps above may have started new tasks.
    tasks_.StopAllOfHost(c->id());
    registry_.Remove(c->id());
    if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c) {
        // Emptied rather than erased, so walks by index keep their place when a step frees
        // components.
        components_[c->worldIndex_] = nullptr;
    }
    needsCompaction_ = true;
}

// Every step of the tree runs, children first, while all of it is whole; then the tree leaves the
// registry, and its memory goes when the outermost walk ends.
void World::FreeObjectTree(Object* object) {
    Walk walk(*this);
    std::vector<EntityId> tree;
    // For A with child B and grandchild C the list is C, B, A. Steps run in that order, then the
    // reversed loop releases A, B, C.
    CollectTree(object, tree);
    for (EntityId id : tree) {
        Object* o = ResolveObject(id);
        if (o == nullptr) continue;
        for (EntityId cid : ComponentIds(o)) {
            Component* c = ResolveComponent(cid);
            if (c != nullptr && c->object_ == o) RunFreeSteps(c);
        }
    }
    // Parents first, so only the tree's root leaves a list outside the tree.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        if (Object* o = ResolveObject(*it)) ReleaseObject(o);
    }
}

void World::ReleaseObject(Object* object) {
    for (auto& c : object->components_) {
        // Components that have had their last steps no longer resolve and are skipped.
        if (ResolveComponent(c->id()) == c.get()) RunFreeSteps(c.get());
    }
    // Inside the tree the parent has already left the registry, so its list is left alone. Its
    // memory is still held by the surrounding walk, which is why its id can be read.
    if (object->parent_ != nullptr && ResolveObject(object->parent_->id()) == object->parent_) {
        std::erase(object->parent_->children_, object);
        object->parent_ = nullptr;
    }
    registry_.Remove(object->id());
    needsCompaction_ = true;
    size_t index = object->worldIndex_;
    if (index < objects_.size() && objects_[index].get() == object) {
        // Ownership moves to the freed list and leaves a null slot behind; loops over objects_
        // test for such holes until compaction.
        freedObjects_.push_back(std::move(objects_[index]));
    }
}

void World::RunDestroyPhase() {
    Walk walk(*this);
    // Last steps may destroy more, so rounds go on until both queues are empty. Swapping each
    // queue out first keeps new requests from changing the list being walked.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<EntityId> comps;
        comps.swap(componentDestroyQueue_);
        for (EntityId id : comps) {
            auto* c = static_cast<Component*>(registry_.Resolve(id));
            if (c == nullptr || c->object() == nullptr) continue;
            // Out of its object's list before its steps run: they may free the object.
            auto& list = c->object()->components_;
            auto it = std::find_if(list.begin(), list.end(),
                                   [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            if (it == list.end()) continue;
            // Ownership passes to the freed list, which keeps the component alive while its own
            // steps run.
            freedComponents_.push_back(std::move(*it));
            list.erase(it);
            RunFreeSteps(c);
        }
        std::vector<EntityId> objs;
        objs.swap(destroyQueue_);
        for (EntityId id : objs) {
            if (auto* o = static_cast<Object*>(registry_.Resolve(id))) FreeObjectTree(o);
        }
    }
    // Holes are closed here, after the frame's walks by index. Erasing keeps the order, so frame
    // steps still run in registration order, and the indices must be renumbered to match the new
    // slots.
    if (needsCompaction_) {
        needsCompaction_ = false;
        std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o; });
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldIndex_ = i;
    }
}

Object* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_) {
        if (o && o->activeInTree() && o->tag_ == tag) return o.get();
    }
    return nullptr;
}

std::vector<Object*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_) {
        if (o && o->activeInTree() && o->tag_ == tag) out.push_back(o.get());
    }
    return out;
}

std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    for (auto& o : objects_) {
        if (o && !o->isDestroyed() && o->parent_ == nullptr) out.push_back(o.get());
    }
    return out;
}

Object* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    // A bare name matches an active object at any depth, the earliest registered first.
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (auto& o : objects_) {
            if (o && o->activeInTree() && o->name_ == nameOrPath) return o.get();
        }
        return nullptr;
    }
    // A leading slash limits the search to roots: "/Menu" leaves an empty rest, for which
    // Object::Find returns the root itself. Several roots of the same name are tried in turn.
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (auto& o : objects_) {
        if (!o || o->parent_ != nullptr || o->name_ != rootName || !o->activeInTree()) continue;
        Object* found = o->Find(rest);
        // Object::Find ignores activity, so the result is tested here.
        if (found != nullptr && found->activeInTree()) return found;
    }
    return nullptr;
}

// ---- scenes --------------------------------------------------------------------------------

void World::UnloadScenes(int nextScene) {
    Walk walk(*this);
    int previous = buildingScene_;
    buildingScene_ = nextScene;
    std::vector<EntityId> doomed;
    for (auto& o : objects_) {
        // Listed before any step runs, so roots created by the last steps are not in it and live
        // on in the next scene.
        if (o && o->parent_ == nullptr && o->scene_ != Object::kPersistentScene) doomed.push_back(o->id());
    }
    for (EntityId id : doomed) {
        Object* o = ResolveObject(id);
        // All trees are marked before the first is freed, so no last step can take an object of
        // another doomed tree for a live one.
        if (o != nullptr && !o->isDestroyed()) MarkDestroyed(o);
    }
    for (EntityId id : doomed) {
        if (Object* o = ResolveObject(id)) FreeObjectTree(o);
    }
    buildingScene_ = previous;
}

void World::BuildScene(int sceneHandle, const std::function<void(World&)>& builder) {
    int previous = buildingScene_;
    buildingScene_ = sceneHandle;
    BeginCreationBatch();
    CatchAll(
        [&] {
            if (builder) builder(*this);
        },
        [] { return std::string("Scene builder failed"); });
    // Restored before the creation steps run. Objects those steps create without a parent take the
    // active scene, which Activate has already set to this handle.
    buildingScene_ = previous;
    EndCreationBatch();
}

// ---- the frame -----------------------------------------------------------------------------

int World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    // Hooks and idle waiters share one counter, so an id passed to the wrong remove function
    // matches nothing.
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemovePhaseHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

int World::AddIdleWaiter(std::function<void(int64_t)> waiter) {
    int id = nextHookId_++;
    idleWaiters_.push_back({id, std::move(waiter)});
    return id;
}

void World::RemoveIdleWaiter(int id) {
    std::erase_if(idleWaiters_, [id](const IdleWaiter& w) { return w.id == id; });
}

void World::WaitIdle(int64_t maxWaitNs, bool sleepIfNoWaiter) {
    if (maxWaitNs <= 0) return;
    if (idleWaiters_.empty()) {
        if (sleepIfNoWaiter) std::this_thread::sleep_for(std::chrono::nanoseconds(maxWaitNs));
        return;
    }
    auto start = std::chrono::steady_clock::now();
    // A copy, so a waiter may add or remove waiters while it runs.
    std::vector<IdleWaiter> waiters = idleWaiters_;
    for (auto& w : waiters) {
        int64_t used =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                .count();
        if (used >= maxWaitNs) break;
        // The waiters share one budget: of 16 ms, a first waiter that takes 10 leaves 6 for the
        // next.
        w.fn(maxWaitNs - used);
    }
    // Waiters that return early leave the rest of the time to be slept when the caller asked for
    // sleep.
    if (sleepIfNoWaiter) {
        int64_t used =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                .count();
        if (used < maxWaitNs) std::this_thread::sleep_for(std::chrono::nanoseconds(maxWaitNs - used));
    }
}

void World::RunHooks(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<std::function<void()>> run;
    // The selection is fixed before the first hook runs: one removed by an earlier hook still runs
    // this time, and one added waits for the next run of the phase.
    for (auto& h : hooks_) {
        if (h.phase == phase) run.push_back(h.fn);
    }
    for (auto& fn : run) {
        CatchAll(fn, [phase] { return std::string("Exception in ") + FramePhaseName(phase) + " hook"; });
    }
}

void World::Phase(FramePhase phase) {
    if (observer_) observer_(phase);
}

void World::RunFirstFrames() {
    std::vector<EntityId> pending;
    // Swapped out, so components created by a first-frame step collect in pendingStart_ and wait
    // for the next frame.
    pending.swap(pendingStart_);
    std::vector<EntityId> keep;
    for (EntityId id : pending) {
        Entity* e = registry_.Resolve(id);
        if (e == nullptr || e->isDestroyed()) continue;
        auto* c = static_cast<Component*>(e);
        if (c->started_) continue;
        if (!c->isLive()) {
            keep.push_back(id);
            continue;
        }
        // Set before the step, so one that throws is logged and not tried again.
        c->started_ = true;
        Guarded(c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
    }
    // Those still waiting go ahead of the ones created during this walk, which keeps creation
    // order.
    keep.insert(keep.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(keep);
}

void World::RunFrameSteps() {
    // The count is taken up front, so components attached by a frame step are not visited in this
    // walk.
    size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c == nullptr || !c->started_ || !c->isLive()) continue;
        Guarded(c, "OnFrame", [&] { c->OnFrame(); });
    }
}

void World::ServeQuit() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c == nullptr || !c->created_ || !c->isLive()) continue;
        Guarded(c, "OnQuit", [&] { c->OnQuit(); });
    }
    // Set after the steps; from then on Step returns at once.
    stopped_ = true;
}

void World::Step() {
    if (stopped_) return;
    Walk walk(*this);
    int rate = Application::targetFrameRate();
    // In virtual mode idle waiters get up to one frame period of real time. With no waiters the
    // frame starts without a pause.
    if (clock_.mode() == Clock::Mode::Virtual) WaitIdle(Clock::FramePeriodNs(rate), false);

    Phase(FramePhase::Clock);
    clock_.BeginFrame(rate);
    // The scheduler gets the new time before any phase can run game code, so tasks started by a
    // scene load already count from this frame.
    tasks_.SetTime(clock_.frameCount(), clock_.timeNs(), clock_.unscaledTimeNs());

    Phase(FramePhase::ImmediateLoads);
    // A scene built here gets its first-frame and frame steps in this same frame. One activated in
    // the later load phase has missed both and gets them in the next.
    scenes_.RunImmediateLoads();

    Phase(FramePhase::FirstFrame);
    RunFirstFrames();

    Phase(FramePhase::Input);
    input_.Latch();
    RunHooks(FramePhase::Input);

    Phase(FramePhase::Frame);
    RunFrameSteps();

    Phase(FramePhase::Tasks);
    tasks_.RunFramePhase();

    Phase(FramePhase::SceneLoad);
    scenes_.RunLoadPhase();

    Phase(FramePhase::Tweens);
    RunHooks(FramePhase::Tweens);

    Phase(FramePhase::EndOfFrame);
    tasks_.RunEndOfFrame();

    Phase(FramePhase::Destroy);
    RunDestroyPhase();

    if (Application::IsQuitRequested()) {
        ServeQuit();
        // A stopped world has no further destroy phase, so what OnQuit destroyed is freed now.
        RunDestroyPhase();
    }
}

void World::SendFocus(bool focused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // Unlike OnFrame, this also reaches components still waiting for their first-frame step;
        // SendPause follows the same rule.
        if (c == nullptr || !c->created_ || !c->isLive()) continue;
        Guarded(c, "OnFocus", [&] { c->OnFocus(focused); });
    }
}

void World::SendPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c == nullptr || !c->created_ || !c->isLive()) continue;
        Guarded(c, "OnPause", [&] { c->OnPause(paused); });
    }
}

}  // namespace engine
