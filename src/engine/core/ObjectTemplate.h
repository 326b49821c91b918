#pragma once
#include <functional>
#include <string>

namespace engine {

class Object;
class World;

// A template of an object tree (what an editor keeps as a prefab): code that builds a fresh
// tree and wires the references inside it, returning its root. Instantiate builds one copy:
//   - the root is named after the template with "(Clone)" appended, as editor copies are;
//   - it goes under the parent (or stays a root) in the parent's scene;
//   - keepWorldPlacement keeps the root's world position (its local position is made relative to
//     the parent), otherwise its local position is kept;
//   - the copy's creation steps run once the whole tree is built and placed.
// A builder that throws or returns nothing gives nullptr (logged).
class ObjectTemplate {
public:
    using Builder = std::function<Object*(World&)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(builder_); }

    Object* Instantiate(Object* parent = nullptr, bool keepWorldPlacement = false) const;
    Object* Instantiate(World& world, Object* parent = nullptr, bool keepWorldPlacement = false) const;

    // Destroys every child of the object at once (they are gone from its children now and freed
    // at the end of the frame).
    static void DestroyChildren(Object* parent);

private:
    std::string name_;
    Builder builder_;
};

}  // namespace engine
