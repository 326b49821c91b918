#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/tasks/Waits.h"
#include "support/EngineTest.h"

// Steps that reach into the tree, destroy, add or move things while the world walks over it.
// Run under the asan preset: a walk that reads freed memory fails there.
namespace {

// Steps note "name.step" here: the component itself is gone once freed.
std::vector<std::string>* g_events = nullptr;

class Hooked : public engine::Component {
public:
    std::function<void(Hooked&)> onEnable, onDisable, onDestroy;

protected:
    void Note(const char* step) {
        if (g_events != nullptr) g_events->push_back(object()->name() + "." + step);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override {
        Note("enable");
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override {
        Note("disable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note("destroy");
        if (onDestroy) onDestroy(*this);
    }
};

enum class FreePath { DestroyPhase, SceneUnload, DestroyImmediate };

const char* Name(FreePath path) {
    switch (path) {
        case FreePath::DestroyPhase:
            return "destroy phase";
        case FreePath::SceneUnload:
            return "scene unload";
        case FreePath::DestroyImmediate:
            return "DestroyImmediate";
    }
    return "?";
}

constexpr FreePath kFreePaths[] = {FreePath::DestroyPhase, FreePath::SceneUnload, FreePath::DestroyImmediate};

class WorldLifetimeTest : public qvtest::EngineTest {
protected:
    ~WorldLifetimeTest() override { g_events = nullptr; }
    WorldLifetimeTest() {
        g_events = &events;
        world().scenes().Register("Here", 0, [](engine::World&) {});
        world().scenes().Register("Next", 1, [](engine::World&) {});
    }

    // A fresh scene for each row: whatever an earlier row left goes with the old one.
    void Fresh() {
        world().scenes().LoadScene("Here");
        stepFrames(1);
        log().Clear();
        events.clear();
        baseline_ = world().registry().liveCount();
    }
    // Objects and components alive now that were not before the row.
    size_t added() { return world().registry().liveCount() - baseline_; }
    int count(const std::string& event) const { return static_cast<int>(std::ranges::count(events, event)); }

    Hooked* Make(const std::string& name, engine::Object* parent = nullptr) {
        return world().CreateObject(name, parent)->AddComponent<Hooked>();
    }

    void Free(FreePath path, engine::Object* root) {
        switch (path) {
            case FreePath::DestroyPhase:
                world().Destroy(root);
                stepFrames(1);
                break;
            case FreePath::SceneUnload:
                world().scenes().LoadScene("Next");
                stepFrames(1);
                break;
            case FreePath::DestroyImmediate:
                world().DestroyImmediate(root);
                break;
        }
    }

    std::vector<std::string> events;

private:
    size_t baseline_ = 0;
};

TEST_F(WorldLifetimeTest, LastStepsOfAParentReadItsWholeChildren) {
    for (FreePath path : kFreePaths) {
        SCOPED_TRACE(Name(path));
        Fresh();
        Hooked* root = Make("root");
        Hooked* a = Make("a", root->object());
        Make("a1", a->object());
        Make("b", root->object());
        std::vector<std::string> seen;
        bool handedOutDestroyed = false;
        root->onDestroy = [&](Hooked& self) {
            for (engine::Object* child : self.object()->children()) {
                seen.push_back(child->name());
                for (engine::Object* grandchild : child->children()) seen.push_back(grandchild->name());
            }
            handedOutDestroyed = self.object()->GetComponentInChildren<Hooked>(true) != nullptr;
        };
        stepFrames(1);
        Free(path, root->object());
        EXPECT_EQ(seen, (std::vector<std::string>{"a", "a1", "b"}));
        EXPECT_FALSE(handedOutDestroyed);
        EXPECT_EQ(added(), 0u);
    }
}

TEST_F(WorldLifetimeTest, AddsToAnObjectBeingFreedAreRefusedAndANewObjectJoinsTheActiveScene) {
    for (FreePath path : kFreePaths) {
        SCOPED_TRACE(Name(path));
        Fresh();
        Hooked* root = Make("root");
        Make("child", root->object());
        bool lateJoined = true;
        engine::Object* made = nullptr;
        root->onDestroy = [&](Hooked& self) {
            auto* late = self.object()->AddComponent<Hooked>();
            lateJoined = self.world().registry().Resolve(late->id()) != nullptr ||
                         self.object()->GetComponent<Hooked>() == late;
            made = self.world().CreateObject("made", self.object());
            made->AddComponent<Hooked>();
        };
        stepFrames(1);
        Free(path, root->object());
        EXPECT_FALSE(lateJoined);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Component not added to root"));
        // Not a child of what was freed: a root of the scene that is active once the free is over.
        ASSERT_EQ(world().Find("made"), made);
        EXPECT_EQ(made->parent(), nullptr);
        EXPECT_EQ(made->scene(), world().scenes().activeScene().handle);
        EXPECT_EQ(added(), 2u);  // "made" and its component
    }
}

TEST_F(WorldLifetimeTest, SiblingFreedAtOnceWhileATreeActivatesOrDeactivatesIsNoLongerVisited) {
    for (bool activating : {true, false}) {
        SCOPED_TRACE(activating ? "activating" : "deactivating");
        Fresh();
        engine::Object* parent = world().CreateObject("parent");
        Hooked* a = Make("a", parent);
        Hooked* b = Make("b", parent);
        Make("b1", b->object());
        stepFrames(1);
        if (activating) parent->SetActive(false);
        events.clear();
        engine::Object* victim = b->object();
        auto killB = [victim](Hooked& self) { self.world().DestroyImmediate(victim); };
        (activating ? a->onEnable : a->onDisable) = killB;
        parent->SetActive(activating);
        EXPECT_EQ(parent->children(), (std::vector<engine::Object*>{a->object()}));
        // Freed before the walk reached it: its free disables it (once, when it was enabled) and
        // the walk enables or disables it no more.
        EXPECT_EQ(count("b.enable"), 0);
        EXPECT_EQ(count("b1.enable"), 0);
        EXPECT_EQ(count("b.disable"), activating ? 0 : 1);
        EXPECT_EQ(count("b1.disable"), activating ? 0 : 1);
        EXPECT_EQ(count("b.destroy"), 1);
        EXPECT_EQ(count("b1.destroy"), 1);
        EXPECT_EQ(added(), 3u);  // parent, a and its component
        a->onEnable = a->onDisable = nullptr;
    }
}

struct KillRow {
    const char* name;
    // Which object the first child's last step frees at once.
    const char* victim;
};

TEST_F(WorldLifetimeTest, LastStepThatFreesAnotherPartOfTheFreeRunsEveryStepOnce) {
    const KillRow rows[] = {
        {"later sibling", "root/b"},
        {"earlier sibling", "root/a"},
        {"its own root", "root"},
        {"another root", "other"},
    };
    for (FreePath path : kFreePaths) {
        for (const KillRow& row : rows) {
            SCOPED_TRACE(std::string(Name(path)) + ", " + row.name);
            Fresh();
            Hooked* root = Make("root");
            Hooked* a = Make("a", root->object());
            Hooked* b = Make("b", root->object());
            Make("b1", b->object());
            Make("other");
            stepFrames(1);
            engine::Object* victim = world().Find(row.victim);
            ASSERT_NE(victim, nullptr);
            // b's step runs after a's (children first, in order): a later victim is freed ahead
            // of the walk, an earlier one after its own steps ran.
            Hooked* killer = std::string(row.victim) == "root/a" ? b : a;
            killer->onDestroy = [victim](Hooked& self) { self.world().DestroyImmediate(victim); };
            Free(path, root->object());
            for (const char* name : {"root", "a", "b", "b1"})
                EXPECT_EQ(count(std::string(name) + ".destroy"), 1);
            // The free of "root" alone leaves "other" unless a step frees it.
            bool otherGoes = path == FreePath::SceneUnload || std::string(row.victim) == "other";
            EXPECT_EQ(count("other.destroy"), otherGoes ? 1 : 0);
            EXPECT_EQ(added(), otherGoes ? 0u : 2u);
        }
    }
}

// Objects of a frame: families of a root and four children, each with a component; some start a
// task; some free a sibling from a step, at once or deferred.
class Churner : public engine::Component {
public:
    int kind = 0;

protected:
    void OnCreate() override {
        if (kind % 3 == 0) StartTask(Tick(this));
    }
    void OnFirstFrame() override {
        if (kind % 7 == 1) world().DestroyImmediate(Sibling());
    }
    void OnFrame() override {
        if (kind % 7 == 2) world().Destroy(Sibling());
        if (kind % 7 == 3) {
            if (engine::Object* s = Sibling()) s->SetActive(false);
        }
    }
    void OnDisable() override {
        if (kind % 11 == 4) world().DestroyImmediate(Sibling());
    }
    void OnDestroy() override {
        if (kind % 5 == 4) world().DestroyImmediate(Sibling());
    }

private:
    engine::Object* Sibling() const {
        engine::Object* parent = object()->parent();
        if (parent == nullptr) return object()->childCount() > 0 ? object()->GetChild(0) : nullptr;
        for (engine::Object* s : parent->children()) {
            if (s != object()) return s;
        }
        return nullptr;
    }
    static engine::Task Tick(Churner* self) {
        for (;;) {
            co_await engine::NextFrame{};
            if (self->kind % 13 == 6) self->world().DestroyImmediate(self->Sibling());
        }
    }
};

TEST_F(WorldLifetimeTest, ChurnOfObjectsThatFreeEachOtherLeavesRegistryAndTasksAsTheyWere) {
    Fresh();
    size_t tasksBefore = world().tasks().liveCount();
    constexpr int kFrames = 100;
    constexpr int kObjectsPerFrame = 10000;
    constexpr int kFamily = 5;
    std::vector<std::vector<engine::EntityId>> ages(3);
    int serial = 0;
    size_t maxTasks = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Families live for two frames, then go by Destroy of their root.
        for (engine::EntityId id : ages[frame % 3]) {
            if (auto* o = static_cast<engine::Object*>(world().registry().Resolve(id))) world().Destroy(o);
        }
        ages[frame % 3].clear();
        for (int i = 0; i < kObjectsPerFrame / kFamily; ++i) {
            engine::Object* root = world().CreateObject("family");
            root->AddComponent<Churner>()->kind = serial++;
            for (int k = 1; k < kFamily; ++k) {
                world().CreateObject("member", root)->AddComponent<Churner>()->kind = serial++;
            }
            ages[frame % 3].push_back(root->id());
        }
        stepFrames(1);
        maxTasks = std::max(maxTasks, world().tasks().liveCount());
    }
    EXPECT_GT(maxTasks, tasksBefore);
    for (auto& age : ages) {
        for (engine::EntityId id : age) {
            if (auto* o = static_cast<engine::Object*>(world().registry().Resolve(id))) world().Destroy(o);
        }
    }
    stepFrames(1);
    EXPECT_EQ(added(), 0u);
    EXPECT_EQ(world().tasks().liveCount(), tasksBefore);
    EXPECT_EQ(world().objectCount(), 0u);
}

}  // namespace
