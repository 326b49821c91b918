#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class Component;
class World;

// A node of the scene tree: name, tag, layer, active flag, parent and children, placement, and
// the components that give it behaviour. Created and destroyed through the World.
class Object : public Entity {
public:
    static constexpr int kPersistentScene = -1;

    Object(World& world, std::string name);
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool HasTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInTree() const;
    void SetActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int index) const;
    void SetParent(Object* parent);
    int OrderAmongSiblings() const;
    void SetOrderAmongSiblings(int index);
    void MakeLastChild();
    void MakeFirstChild();
    Object* root();
    // Finds a descendant by a "/"-separated path of names, e.g. "Panel/Button".
    Object* Find(std::string_view path) const;
    // Names from the root down, joined by "/".
    std::string path() const;

    // The scene instance that owns this object; kPersistentScene if it survives scene loads.
    int scene() const { return scene_; }

    // Placement (3D; widgets keep their own rectangle).
    Vector3 localPosition;
    Vector3 localAngles;
    Vector3 localScale = Vector3::one();
    Vector3 position() const;

    World& world() const { return *world_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (IsDestroyed(*c)) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (IsDestroyed(*c)) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    // Depth first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInTree()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Object* child : children_) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o != nullptr; o = o->parent_) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Ref<Object> ref() { return Ref<Object>(this); }

private:
    friend class World;
    // Out of line, so this header needs no complete Component (Component.h includes this one).
    static bool IsDestroyed(const Component& component);
    void AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInTree()) return;
        for (auto& c : components_) {
            if (IsDestroyed(*c)) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (Object* child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int scene_ = 0;
    size_t worldIndex_ = 0;
};

}  // namespace engine
