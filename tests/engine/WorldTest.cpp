/*
 * Steps an engine World frame by frame and compares the exact order of component steps, scene
 * loads, phase hooks and destruction with fixed lists. Probe components append their steps to the
 * events vector of the running fixture, which they reach through one global pointer. A test
 * usually builds objects, sets labels, steps some frames and then compares the whole list, so an
 * extra or missing step fails as surely as a misplaced one. Where earlier steps would get in the
 * way, the list is cleared first. Later tests cover double freeing, exceptions that are not
 * std::exception, and focus and pause delivery.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Time.h"
#include "engine/tasks/Waits.h"
#include "support/EngineTest.h"

namespace {

// Engine components cannot reach the test fixture, so the list to write to is passed through this
// global. It is null while no WorldTest fixture is alive.
std::vector<std::string>* g_events = nullptr;

// Records each step as the label, a dot and the step name: label "a" gives "a.create". The label
// is read when the step runs, so one set after OnCreate is absent from the create entry.
class Probe : public engine::Component {
public:
    std::string label;
    Probe* peer = nullptr;
    // A snapshot taken in OnCreate; setting peer afterwards does not change it.
    bool sawPeerInCreate = false;
    int frames = 0;

protected:
    void Note(const std::string& what) {
        // Without the null test, a Probe step that runs after the fixture has cleared the pointer
        // would crash.
        if (g_events) g_events->push_back(label + "." + what);
    }
    void OnCreate() override {
        sawPeerInCreate = peer != nullptr;
        Note("create");
    }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override {
        ++frames;
        Note("frame");
    }
    void OnDestroy() override { Note("destroy"); }
    void OnQuit() override { Note("quit"); }
};

class Other : public engine::Component {};

// Throws in every frame step, to check that one failing component does not stop the others.
class Thrower : public engine::Component {
protected:
    void OnFrame() override { throw std::runtime_error("step failed"); }
};

class WorldTest : public qvtest::EngineTest {
protected:
    WorldTest() { g_events = &events; }
    // The destructor body runs before events is destroyed and before the base destructor. Probes
    // torn down later than this therefore find a null pointer and do not write into a dead vector.
    ~WorldTest() override { g_events = nullptr; }
    std::vector<std::string> events;
};

// Creation steps are held back until the scene builder returns. Otherwise OnCreate of "a" would
// run inside AddComponent, before "b" exists and before peer is set.
TEST_F(WorldTest, SceneBuildWiresReferencesBeforeCreationSteps) {
    world().scenes().Register("A", 0, [](engine::World& w) {
        auto* a = w.CreateObject("a")->AddComponent<Probe>();
        auto* b = w.CreateObject("b")->AddComponent<Probe>();
        a->label = "a";
        b->label = "b";
        a->peer = b;
    });
    world().scenes().LoadScene(0);
    stepFrames(1);
    auto* a = world().Find("a")->GetComponent<Probe>();
    // peer is the last thing the builder assigns, so a true value proves that OnCreate came after
    // the whole build.
    EXPECT_TRUE(a->sawPeerInCreate);
    // The immediate load comes before the first-frame phase of the same frame.
    EXPECT_EQ(events, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable", "a.first",
                                                "b.first", "a.frame", "b.frame"}));
}

// An inactive object gets no step at all, not even OnCreate. The first SetActive(true) runs create
// and enable before it returns; the frame step follows with the next frame.
TEST_F(WorldTest, InactiveObjectIsCreatedWhenFirstActivated) {
    LoadEmptyScene();
    auto* o = world().CreateObject("late");
    // Must come before AddComponent: outside a scene build, a component added to an active object
    // is created at once.
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>();
    p->label = "p";
    stepFrames(2);
    EXPECT_TRUE(events.empty());
    o->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p.create", "p.enable"}));
    stepFrames(1);
    EXPECT_EQ(events.back(), "p.frame");
    o->SetActive(false);
    EXPECT_EQ(events.back(), "p.disable");
    // Copied so that the two frames below can be shown to add nothing while the object is
    // inactive.
    int frames = p->frames;
    stepFrames(2);
    EXPECT_EQ(p->frames, frames);
}

// The child is never switched off itself. Its state follows from the parent, and activating the
// parent runs the child's delayed creation steps.
TEST_F(WorldTest, ChildOfInactiveParentWaitsForTheParent) {
    LoadEmptyScene();
    auto* parent = world().CreateObject("parent");
    parent->SetActive(false);
    auto* child = world().CreateObject("child", parent);
    child->AddComponent<Probe>()->label = "c";
    EXPECT_FALSE(child->activeInTree());
    // The search passes over inactive objects unless its argument is true, even when it starts
    // from an inactive one.
    EXPECT_EQ(parent->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(parent->GetComponentInChildren<Probe>(true), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"c.create", "c.enable"}));
}

TEST_F(WorldTest, LookUps) {
    LoadEmptyScene();
    auto* root = world().CreateObject("Canvas");
    auto* panel = world().CreateObject("Panel", root);
    auto* button = world().CreateObject("Button", panel);
    button->AddComponent<Probe>();
    button->setTag("GameLoop");
    auto* hidden = world().CreateObject("Hidden");
    hidden->AddComponent<Other>();
    hidden->setTag("GameLoop");
    // Deactivated after tagging, so "Hidden" carries the same tag as the button and must still be
    // left out of the tag look-ups.
    hidden->SetActive(false);

    EXPECT_EQ(world().Find("Canvas/Panel/Button"), button);
    // A leading slash is accepted and gives the same kind of match as a path that starts with the
    // root's name.
    EXPECT_EQ(world().Find("/Canvas/Panel"), panel);
    // A bare name also finds an object that is nested two levels down.
    EXPECT_EQ(world().Find("Button"), button);
    EXPECT_EQ(world().Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(button->path(), "Canvas/Panel/Button");
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), button->GetComponent<Probe>());
    // The search upwards starts at the object itself, not at its parent.
    EXPECT_EQ(button->GetComponentInParent<Probe>(), button->GetComponent<Probe>());
    EXPECT_EQ(world().FindFirstComponent<Probe>(), button->GetComponent<Probe>());
    EXPECT_EQ(world().FindFirstComponent<Other>(), nullptr);
    EXPECT_NE(world().FindFirstComponent<Other>(true), nullptr);
    EXPECT_EQ(world().FindWithTag("GameLoop"), button);
    EXPECT_EQ(world().FindObjectsWithTag("GameLoop").size(), 1u);
}

// Destroy has two stages. Handles and look-ups lose the object at once, while the disable and
// destroy steps and the freeing wait for the next frame's end. Raw pointers held by other code
// thus stay readable until then.
TEST_F(WorldTest, DestroyMarksAtOnceAndFreesAtEndOfFrame) {
    LoadEmptyScene();
    auto* o = world().CreateObject("doomed");
    auto* p = o->AddComponent<Probe>();
    p->label = "d";
    engine::Ref<Probe> ref(p);
    engine::Ref<engine::Object> objRef(o);
    stepFrames(1);
    // Drops the create, enable, first and frame entries, so that what follows comes from the
    // destruction alone.
    events.clear();
    world().Destroy(o);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(world().Find("doomed"), nullptr);
    EXPECT_EQ(p->label, "d");  // memory still valid within the frame
    EXPECT_TRUE(events.empty());
    stepFrames(1);
    // There is no "d.frame" here: a marked component gets no further frame step, although the
    // frame runs in full before it is freed.
    EXPECT_EQ(events, (std::vector<std::string>{"d.disable", "d.destroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, DestroyingAComponentLeavesTheObject) {
    LoadEmptyScene();
    auto* o = world().CreateObject("o");
    auto* p = o->AddComponent<Probe>();
    // The component is hidden from GetComponent immediately but leaves the object's component list
    // during the next frame.
    world().Destroy(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    stepFrames(1);
    EXPECT_EQ(o->components().size(), 0u);
    EXPECT_EQ(world().Find("o"), o);
}

TEST_F(WorldTest, HandleFromAnEarlierWorldReadsAsNone) {
    LoadEmptyScene();
    engine::Ref<Probe> ref(world().CreateObject("x")->AddComponent<Probe>());
    EXPECT_TRUE(ref);
    {
        engine::World other;  // becomes current; same slot indexes
        other.CreateObject("y")->AddComponent<Probe>();
        // The slot index is taken in the new world too, so a handle that compared indexes alone
        // would wrongly resolve to the Probe of "y".
        EXPECT_FALSE(ref);
    }
    // When the inner world is gone the fixture's world is current again, and the untouched handle
    // resolves as before.
    EXPECT_TRUE(ref);
}

// The thrower is added first, so its exception comes up before the Probe's turn. Three frames give
// three Probe steps and three log entries: the thrower is neither removed nor disabled after
// failing.
TEST_F(WorldTest, ExceptionInAStepIsLoggedAndTheFrameGoesOn) {
    LoadEmptyScene();
    world().CreateObject("t")->AddComponent<Thrower>();
    auto* p = world().CreateObject("p")->AddComponent<Probe>();
    stepFrames(3);
    EXPECT_EQ(p->frames, 3);
    EXPECT_EQ(log().Count("step failed"), 3);
}

// Quit is only a request. The next frame still runs its frame steps, then the quit steps, and only
// then does the world stop.
TEST_F(WorldTest, QuitFinishesTheFrameRunsQuitStepsAndStops) {
    LoadEmptyScene();
    auto* p = world().CreateObject("p")->AddComponent<Probe>();
    p->label = "p";
    stepFrames(1);
    events.clear();
    engine::Application::Quit();
    EXPECT_FALSE(world().stopped());
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"p.frame", "p.quit"}));
    EXPECT_TRUE(world().stopped());
    stepFrames(3);
    // One frame before Quit and one that finishes it make 2; the three steps after the stop add
    // none.
    EXPECT_EQ(p->frames, 2);
}

// Adds its own entries to the phase trace. In frame 3 it starts one task that waits for the end of
// the frame and one that waits for a background load, which shows where each kind of wait resumes.
class PhaseRecorder : public engine::Component {
public:
    std::vector<std::string>* out = nullptr;
    std::shared_ptr<engine::AsyncLoad> load;

protected:
    void OnFirstFrame() override { out->push_back("first-frame step"); }
    void OnFrame() override {
        // Frame 1 builds the boot scene and frame 2 gives the first-frame step, so the work falls
        // in frame 3. Adding a stepFrames call to the test's setup would shift this.
        if (Time::frameCount() == 3) {
            out->push_back("frame step");
            StartTask(Steps(out));
            load = world().scenes().LoadSceneInBackground("Next");
            // load must be assigned before this call, because the task receives its own copy of
            // the pointer as an argument.
            StartTask(AwaitLoad(out, load));
        }
    }
    // Static, with the list passed as a parameter: the coroutine frame keeps its own copy, so the
    // task does not read the component after a suspension.
    static engine::Task Steps(std::vector<std::string>* out) {
        co_await engine::EndOfFrame{};
        out->push_back("end-of-frame wait");
    }
    static engine::Task AwaitLoad(std::vector<std::string>* out, std::shared_ptr<engine::AsyncLoad> load) {
        co_await load;
        out->push_back("load waiter");
    }
    using Time = engine::Time;
};

class NewSceneProbe : public engine::Component {
public:
    // Static because the scene builder captures nothing and has no list to hand over. Both steps
    // use it without a null test, so it must be set before the scene "Next" is built.
    static std::vector<std::string>* out;

protected:
    void OnCreate() override { out->push_back("new scene creation step"); }
    void OnFirstFrame() override { out->push_back("new scene first-frame step"); }
};
std::vector<std::string>* NewSceneProbe::out = nullptr;

// Fixes the order of all phases in one frame, together with the place of hooks, tasks and scene
// activation inside them. Phase names come from the observer, the other entries from the
// components, tasks and hooks.
TEST_F(WorldTest, OneFrameRunsThePhasesInOrder) {
    std::vector<std::string> trace;
    NewSceneProbe::out = &trace;
    world().scenes().Register("Boot", 0, [](engine::World&) {});
    world().scenes().Register("Next", 1,
                              [](engine::World& w) { w.CreateObject("n")->AddComponent<NewSceneProbe>(); });
    world().scenes().LoadScene(0);
    stepFrames(1);
    auto* keeper = world().CreateObject("keeper");
    // The recorder's waits end after "Next" has replaced "Boot" in the same frame, so its object
    // has to outlive that replacement.
    world().KeepAcrossSceneLoads(keeper);
    auto* rec = keeper->AddComponent<PhaseRecorder>();
    rec->out = &trace;
    int hookIn = world().AddPhaseHook(engine::FramePhase::Input, [&] { trace.push_back("input hook"); });
    int hookTw = world().AddPhaseHook(engine::FramePhase::Tweens, [&] { trace.push_back("tween hook"); });
    // The observer is told of a phase before its work is done, which is why "Input" precedes
    // "input hook" and "Frame" precedes "frame step".
    world().SetPhaseObserver([&](engine::FramePhase p) { trace.push_back(engine::FramePhaseName(p)); });
    stepFrames(1);  // frame 2: first-frame step
    trace.clear();
    stepFrames(1);  // frame 3: the frame under test
    // The hooks write to a local vector by reference and must be gone before it is destroyed.
    // Removing them here also keeps the next frame's trace free of hook entries.
    world().RemovePhaseHook(hookIn);
    world().RemovePhaseHook(hookTw);
    // The load requested in the Frame phase activates in SceneLoad of the same frame: first the
    // new scene's creation step, then the code waiting for the load.
    const std::vector<std::string> expected = {
        "Clock",       "ImmediateLoads", "FirstFrame", "Input",      "input hook",
        "Frame",       "frame step",     "Tasks",      "SceneLoad",  "new scene creation step",
        "load waiter", "Tweens",         "tween hook", "EndOfFrame", "end-of-frame wait",
        "Destroy"};
    EXPECT_EQ(trace, expected);
    trace.clear();
    world().SetPhaseObserver(nullptr);
    stepFrames(1);
    // The new scene's first-frame step waits for the following frame, since FirstFrame had already
    // passed when the scene was built.
    EXPECT_EQ(trace, std::vector<std::string>{"new scene first-frame step"});
    NewSceneProbe::out = nullptr;
}

}  // namespace

namespace {

// Destroys itself in its frame step and starts a background load that activates in the same frame.
class LeavesWithTheScene : public Probe {
protected:
    void OnFrame() override {
        Probe::OnFrame();
        // The component is now marked for the Destroy phase, but the scene replacement frees its
        // object earlier, in SceneLoad.
        world().Destroy(this);
        world().scenes().LoadSceneInBackground("Next");
    }
};

// A component marked by Destroy can lose its whole object before the mark is handled. Both routes,
// scene replacement and DestroyImmediate, must drop the pending mark, or the component would be
// freed a second time.
TEST_F(WorldTest, DestroyedComponentFreedWithItsObjectInTheSameFrameIsFreedOnce) {
    world().scenes().Register("Next", 1, [](engine::World&) {});
    struct Row {
        const char* name;
        bool sceneReplaces;  // else DestroyImmediate of the object
    };
    for (const Row& row : {Row{"scene replacement", true}, Row{"DestroyImmediate", false}}) {
        SCOPED_TRACE(row.name);
        events.clear();
        // Capturing row by reference is fine here, because the builder runs in the stepFrames call
        // of the same loop pass.
        world().scenes().Register("Here", 0, [&row](engine::World& w) {
            auto* o = w.CreateObject("o");
            Probe* p = row.sceneReplaces ? o->AddComponent<LeavesWithTheScene>() : o->AddComponent<Probe>();
            p->label = "p";
        });
        world().scenes().LoadScene("Here");
        stepFrames(1);
        if (!row.sceneReplaces) {
            auto* o = world().Find("o");
            ASSERT_NE(o, nullptr);
            world().Destroy(o->GetComponent<Probe>());
            world().DestroyImmediate(o);
        }
        // Gives the Destroy phase two chances to handle a stale mark; a second free would appear
        // as a second "p.destroy".
        stepFrames(2);
        EXPECT_EQ(std::count(events.begin(), events.end(), "p.destroy"), 1);
        EXPECT_EQ(world().Find("o"), nullptr);
    }
}

// The child is freed at once while its parent is only marked. It must be unlinked, or the parent's
// later destruction would visit a freed child.
TEST_F(WorldTest, DestroyImmediateOfAChildOfAMarkedParentLeavesTheParentsList) {
    LoadEmptyScene();
    auto* parent = world().CreateObject("parent");
    parent->AddComponent<Probe>()->label = "parent";
    auto* child = world().CreateObject("child", parent);
    child->AddComponent<Probe>()->label = "child";
    stepFrames(1);
    events.clear();
    world().Destroy(parent);
    world().DestroyImmediate(child);
    // parent can still be read here because marked objects keep their memory until the next
    // frame's Destroy phase.
    EXPECT_TRUE(parent->children().empty());
    stepFrames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "child.destroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "parent.destroy"), 1);
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(WorldTest, BuilderOrHookThrowingAnythingIsLoggedAndTheBatchCloses) {
    world().scenes().Register("Throws", 0, [](engine::World& w) {
        w.CreateObject("built")->AddComponent<Probe>()->label = "built";
        // An int is not a std::exception, so a handler for that type alone would let it through.
        throw 42;
    });
    world().scenes().LoadScene(0);
    EXPECT_NO_THROW(stepFrames(1));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Scene builder failed"));
    // Objects made before the throw are kept and still get their creation steps.
    EXPECT_EQ(events.front(), "built.create");
    events.clear();
    // No batch is left open: a new component is created at once.
    world().CreateObject("later")->AddComponent<Probe>();
    EXPECT_EQ(events, (std::vector<std::string>{".create", ".enable"}));  // unlabelled at creation

    int hook = world().AddPhaseHook(engine::FramePhase::Input, [] { throw 7; });
    auto* built = world().Find("built")->GetComponent<Probe>();
    int frames = built->frames;
    EXPECT_NO_THROW(stepFrames(2));
    world().RemovePhaseHook(hook);
    // Input runs before Frame, so two full counts show that the throwing hook did not cut the
    // frame short.
    EXPECT_EQ(built->frames, frames + 2);
    EXPECT_EQ(log().Count("Input hook"), 2);
}

class AppEvents : public engine::Component {
public:
    std::vector<std::string> seen;

protected:
    void OnFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

// Four components must hear nothing: one created and then deactivated with its object, one
// disabled, one marked for destruction and one never created.
TEST_F(WorldTest, FocusAndPauseReachOnlyLiveCreatedComponents) {
    LoadEmptyScene();
    auto* live = world().CreateObject("live")->AddComponent<AppEvents>();
    auto* inactiveObject = world().CreateObject("inactive");
    auto* inactive = inactiveObject->AddComponent<AppEvents>();
    inactiveObject->SetActive(false);
    auto* disabled = world().CreateObject("disabled")->AddComponent<AppEvents>();
    disabled->SetEnabled(false);
    auto* doomed = world().CreateObject("doomed")->AddComponent<AppEvents>();
    auto* neverActive = world().CreateObject("never");
    neverActive->SetActive(false);
    auto* uncreated = neverActive->AddComponent<AppEvents>();
    stepFrames(1);
    // Only marked, with no frame stepped afterwards, so doomed->seen can still be read below.
    world().Destroy(doomed->object());

    world().SendFocus(false);
    world().SendPause(true);
    world().SendPause(false);
    world().SendFocus(true);
    EXPECT_EQ(live->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(inactive->seen.empty());
    EXPECT_TRUE(disabled->seen.empty());
    EXPECT_TRUE(doomed->seen.empty());
    EXPECT_TRUE(uncreated->seen.empty());
}

}  // namespace
