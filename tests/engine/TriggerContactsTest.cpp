#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/standins/Trigger2D.h"
#include "engine/standins/TriggerContacts2D.h"
#include "engine/standins/TriggerReceiver2D.h"
#include "engine/tweens/Easing.h"
#include "engine/tweens/Tweens.h"
#include "support/EngineTest.h"

namespace {

// Writes "enter A>B" / "exit A>B" (own object, then the other) into a shared list.
class Recorder : public engine::Component, public engine::TriggerReceiver2D {
public:
    std::vector<std::string>* events = nullptr;
    void OnTriggerEnter2D(engine::Trigger2D& mine, engine::Trigger2D& other) override {
        events->push_back("enter " + mine.object()->name() + ">" + other.object()->name());
    }
    void OnTriggerExit2D(engine::Trigger2D& mine, engine::Trigger2D& other) override {
        events->push_back("exit " + mine.object()->name() + ">" + other.object()->name());
    }
};

class TriggerContactsTest : public qvtest::EngineTest {
protected:
    TriggerContactsTest() { LoadEmptyScene(); }
    engine::Trigger2D* Make(const std::string& name, float x, float y, float w, float h) {
        engine::Object* o = world().CreateObject(name);
        o->localPosition = {x, y, 0.f};
        auto* t = o->AddComponent<engine::Trigger2D>();
        t->size = {w, h};
        o->AddComponent<Recorder>()->events = &events;
        return t;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
    std::vector<std::string> events;
};

TEST_F(TriggerContactsTest, OverlapNeedsASharedAreaAndFollowsParentsAndOffset) {
    struct Case {
        float x, y, w, h;
        bool overlaps;
    } cases[] = {
        {0.f, 0.f, 2.f, 2.f, true},     // same place
        {1.9f, 0.f, 2.f, 2.f, true},    // a sliver
        {2.f, 0.f, 2.f, 2.f, false},    // edges touch only
        {0.f, -2.5f, 2.f, 2.f, false},  // below
        {0.f, 0.f, 0.5f, 0.5f, true},   // inside
    };
    engine::Trigger2D* a = Make("A", 0.f, 0.f, 2.f, 2.f);
    for (const Case& c : cases) {
        engine::Trigger2D* b = Make("B", c.x, c.y, c.w, c.h);
        EXPECT_EQ(a->Overlaps(*b), c.overlaps) << c.x << "," << c.y;
        EXPECT_EQ(b->Overlaps(*a), c.overlaps);
        world().DestroyImmediate(b->object());
    }
    // World placement: the parent's offset and the trigger's own offset add up.
    engine::Object* parent = world().CreateObject("Parent");
    parent->localPosition = {10.f, 0.f, 0.f};
    engine::Trigger2D* child = Make("C", -10.f, 3.f, 2.f, 2.f);
    child->object()->SetParent(parent);
    EXPECT_FALSE(a->Overlaps(*child));
    child->offset = {0.f, -3.f};
    EXPECT_TRUE(a->Overlaps(*child));
}

TEST_F(TriggerContactsTest, AMoveReportsEnterOnceAndExitOnceToBothSidesAfterTheTweenStep) {
    Make("Area", 0.f, 0.f, 10.f, 1.f);
    engine::Trigger2D* picture = Make("Pic", 0.f, -6.f, 2.f, 2.f);
    stepFrames(2);
    EXPECT_TRUE(Take().empty());
    // Up through the area and beyond: 12 units in 1 s, linear.
    float seenAtEnter = -100.f;
    engine::Tweens::LocalMoveY(picture->object(), 6.f, 1.f).SetEase(engine::Ease::Linear).OnUpdate([&] {
        // Updates run before the contact test of the same frame.
        if (events.empty()) seenAtEnter = picture->object()->localPosition.y;
    });
    while (events.empty()) stepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter Area>Pic", "enter Pic>Area"}));
    // The contact began at the position the last update left: its top edge above the area's bottom.
    EXPECT_GT(seenAtEnter + 1.f, -0.5f);
    EXPECT_LE(seenAtEnter + 1.f - 12.f / 30.f, -0.5f);
    stepSeconds(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit Area>Pic", "exit Pic>Area"}));
    stepFrames(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerContactsTest, DisablingDeactivatingOrDestroyingEndsTheContactOnTheOtherSide) {
    engine::Trigger2D* area = Make("Area", 0.f, 0.f, 4.f, 4.f);
    engine::Trigger2D* pic = Make("Pic", 0.f, 0.f, 2.f, 2.f);
    stepFrames(1);
    EXPECT_EQ(Take().size(), 2u);
    EXPECT_EQ(world().Service<engine::TriggerContacts2D>().contactCount(), 1);

    pic->SetEnabled(false);
    stepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit Area>Pic", "exit Pic>Area"}));
    pic->SetEnabled(true);
    stepFrames(1);
    EXPECT_EQ(Take().size(), 2u);

    pic->object()->SetActive(false);
    stepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit Area>Pic"}));  // an inactive object hears nothing
    pic->object()->SetActive(true);
    stepFrames(1);
    EXPECT_EQ(Take().size(), 2u);

    world().Destroy(area->object());
    stepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"exit Pic>Area"}));
    EXPECT_EQ(world().Service<engine::TriggerContacts2D>().contactCount(), 0);
}

// A receiver that destroys what it touches: the other side hears nothing more, and nothing breaks.
class Eater : public engine::Component, public engine::TriggerReceiver2D {
public:
    int enters = 0;
    void OnTriggerEnter2D(engine::Trigger2D&, engine::Trigger2D& other) override {
        ++enters;
        world().Destroy(other.object());
    }
};

TEST_F(TriggerContactsTest, AReceiverMayDestroyTheOtherSideInItsCall) {
    engine::Object* eater = world().CreateObject("Eater");
    eater->AddComponent<engine::Trigger2D>()->size = {4.f, 4.f};
    auto* e = eater->AddComponent<Eater>();
    Make("Food1", 0.f, 0.f, 1.f, 1.f);
    Make("Food2", 1.f, 0.f, 1.f, 1.f);
    stepFrames(2);
    EXPECT_EQ(e->enters, 2);
    EXPECT_TRUE(Take().empty());  // the food was gone before its own receivers were told
    EXPECT_EQ(world().Service<engine::TriggerContacts2D>().contactCount(), 0);
}

}  // namespace
