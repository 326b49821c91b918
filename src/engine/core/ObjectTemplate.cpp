/*
 * Builds a copy of an object tree inside a creation batch, so that naming, parenting and placing
 * are done before any component of the copy gets its creation step. Failures of the builder are
 * logged and end in nullptr.
 */
#include "engine/core/ObjectTemplate.h"

#include <exception>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

Object* ObjectTemplate::Instantiate(Object* parent, bool keepWorldPlacement) const {
    World* world = parent ? &parent->world() : World::CurrentOrNull();
    if (world == nullptr) {
        Log::Error("Template " + name_ + ": no world");
        return nullptr;
    }
    return Instantiate(*world, parent, keepWorldPlacement);
}

Object* ObjectTemplate::Instantiate(World& world, Object* parent, bool keepWorldPlacement) const {
    if (!builder_) {
        Log::Error("Template " + name_ + " has no builder");
        return nullptr;
    }
    if (parent != nullptr && parent->isDestroyed()) parent = nullptr;
    Object* root = nullptr;
    // Every path from here reaches EndCreationBatch, since a throwing builder is caught; otherwise
    // the World would hold back creation steps for good.
    world.BeginCreationBatch();
    try {
        root = builder_(world);
    } catch (const std::exception& e) {
        Log::Error("Template " + name_ + " failed: " + e.what());
        root = nullptr;
    } catch (...) {
        Log::Error("Template " + name_ + " failed");
        root = nullptr;
    }
    if (root != nullptr && !root->isDestroyed()) {
        root->setName(name_ + "(Clone)");
        if (root->parent() != nullptr) root->SetParent(nullptr);
        // Read after detaching and before reparenting. With the root at x 5 and the parent at x 3,
        // keeping the world placement gives a local x of 2.
        Vector3 placed = root->localPosition;
        if (parent != nullptr) {
            root->SetParent(parent);
            if (keepWorldPlacement) root->localPosition = placed - parent->position();
        }
    } else if (root == nullptr) {
        Log::Error("Template " + name_ + " built nothing");
    }
    world.EndCreationBatch();
    return root;
}

void ObjectTemplate::DestroyChildren(Object* parent) {
    if (parent == nullptr) return;
    // A copy, because Destroy erases each child from the parent's own list during the loop.
    std::vector<Object*> kids = parent->children();
    for (Object* k : kids) parent->world().Destroy(k);
}

}  // namespace engine
