/*
 * Keeps the scene tree consistent: parent links, child order, activity and the scene each node
 * belongs to. Child lists hold plain pointers, while the World owns the memory. Whenever a change
 * of flag or parent flips the effective activity of a node, the World is told through OnActivated
 * or OnDeactivated and runs the component steps. Attaching a component also ends in the World,
 * which settles when its creation step runs.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

bool Object::IsDestroyed(const Component& component) { return component.isDestroyed(); }

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

bool Object::activeInTree() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return !isDestroyed();
}

// Effective activity is compared before and after the flag changes. Under an inactive parent only
// the flag moves and no step runs; OnActivated reads the flag later, when the parent comes on.
void Object::SetActive(bool active) {
    if (active == activeSelf_ || isDestroyed()) return;
    bool before = activeInTree();
    activeSelf_ = active;
    bool after = activeInTree();
    if (before == after) return;
    if (after) {
        world_->OnActivated(this);
    } else {
        world_->OnDeactivated(this);
    }
}

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)];
}

namespace {
// The setter is passed in because scene_ is private: the lambda written inside SetParent may touch
// it, this free function may not.
void SetSceneOfTree(Object* o, int scene, void (*setter)(Object*, int)) {
    setter(o, scene);
    for (Object* c : o->children()) SetSceneOfTree(c, scene, setter);
}
}  // namespace

void Object::SetParent(Object* parent) {
    if (parent == parent_ || parent == this || isDestroyed()) return;
    if (parent != nullptr && parent->isDestroyed()) {
        Log::Warning("Object " + path() + " not moved under " + parent->path() + ": it is destroyed");
        return;
    }
    for (Object* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) return;  // no cycles
    }
    bool before = activeInTree();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    // Only a new parent hands its scene to the subtree. Moving to no parent keeps the old scene,
    // so a persistent object stays persistent as a root.
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        SetSceneOfTree(this, parent_->scene_, [](Object* o, int s) { o->scene_ = s; });
    }
    // Steps run last, once both child lists and the scene are settled, because they may read or
    // change the tree.
    bool after = activeInTree();
    if (before != after) {
        if (after) {
            world_->OnActivated(this);
        } else {
            world_->OnDeactivated(this);
        }
    }
}

int Object::OrderAmongSiblings() const {
    if (parent_ == nullptr) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// The object is taken out first, so the index counts the remaining siblings. With A, B, C, moving
// A to 1 gives B, A, C, and 2 or more puts it last.
void Object::SetOrderAmongSiblings(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Object::MakeLastChild() {
    if (parent_ != nullptr) SetOrderAmongSiblings(static_cast<int>(parent_->children_.size()));
}

void Object::MakeFirstChild() { SetOrderAmongSiblings(0); }

Object* Object::root() {
    Object* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return o;
}

// Empty parts are skipped, so "/Panel//Button" works like "Panel/Button" and an empty path gives
// this object. Each level takes the first child of that name without backtracking: of two children
// named Panel, only the first is searched. Activity is not checked.
Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (Object* c : current->children_) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Object*>(current);
}

std::string Object::path() const {
    if (parent_ == nullptr) return name_;
    return parent_->path() + "/" + name_;
}

Vector3 Object::position() const {
    // Enough for placement look-ups: offsets add up, scale and rotation of parents are not applied.
    Vector3 p = localPosition;
    for (const Object* o = parent_; o != nullptr; o = o->parent_) p = p + o->localPosition;
    return p;
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    raw->world_ = world_;
    if (isDestroyed()) {
        // Refused, but kept with the object so the caller's pointer stays valid: it never runs a
        // step and goes with the object.
        Log::Warning("Component not added to " + path() + ": the object is destroyed");
        raw->destroyed_ = true;
        components_.push_back(std::move(component));
        return;
    }
    components_.push_back(std::move(component));
    // Outside a creation batch, OnCreate of an active object's component runs inside this call,
    // before AddComponent returns its pointer to the caller.
    world_->OnComponentAttached(raw);
}

}  // namespace engine
