/*
 * Hands objects to DelayedDestroy, steps the world and checks when they are gone. The tests look
 * at each object through a Ref, which turns false once its object is destroyed, where a raw
 * pointer would dangle. The last test covers the visibility of a skinned mesh.
 */
#include <gtest/gtest.h>

#include "engine/core/DelayedDestroy.h"
#include "engine/core/World.h"
#include "engine/standins/SkinnedMeshRenderer.h"
#include "support/EngineTest.h"

namespace {

class DelayedDestroyTest : public qvtest::EngineTest {
protected:
    DelayedDestroyTest() { LoadEmptyScene(); }
};

TEST_F(DelayedDestroyTest, ObjectsGoOnceTheirScaledWaitIsOver) {
    engine::Object* soon = world().CreateObject("Soon");
    engine::Object* late = world().CreateObject("Late");
    engine::Object* child = world().CreateObject("Child", late);
    engine::Ref<engine::Object> soonRef(soon), lateRef(late), childRef(child);
    engine::DelayedDestroy::After(soon, 0.5f);
    engine::DelayedDestroy::After(late, 2.f);
    // A null object must be accepted and leave nothing pending.
    engine::DelayedDestroy::After(nullptr, 1.f);

    // At double speed the two seconds pass in one real second.
    world().clock().setTimeScale(2.f);
    // 0.2 real seconds make 0.4 scaled ones, short of 0.5; the next 0.1 brings 0.6.
    stepSeconds(0.2);
    EXPECT_TRUE(soonRef);
    stepSeconds(0.1);
    EXPECT_FALSE(soonRef);
    EXPECT_TRUE(lateRef);
    // 0.9 real seconds so far, 1.8 scaled: still short of 2. The next 0.2 brings 2.2.
    stepSeconds(0.6);
    EXPECT_TRUE(lateRef);
    stepSeconds(0.2);
    EXPECT_FALSE(lateRef);
    // The child had no wait of its own; it goes with its parent.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world().Service<engine::DelayedDestroy>().pending(), 0u);
}

TEST_F(DelayedDestroyTest, AnObjectDestroyedMeanwhileIsSkippedAndNoWaitGoesThisFrame) {
    engine::Object* gone = world().CreateObject("Gone");
    engine::DelayedDestroy::After(gone, 1.f);
    world().Destroy(gone);
    stepFrames(1);
    EXPECT_EQ(world().Service<engine::DelayedDestroy>().pending(), 0u);

    engine::Object* now = world().CreateObject("Now");
    engine::Ref<engine::Object> ref(now);
    // A negative wait counts as already over.
    engine::DelayedDestroy::After(now, -3.f);
    stepFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(DelayedDestroyTest, ASkinnedMeshIsVisibleWhileEnabledOnAnActiveObject) {
    engine::Object* model = world().CreateObject("Model");
    auto* mesh = world().CreateObject("Body", model)->AddComponent<engine::SkinnedMeshRenderer>();
    EXPECT_TRUE(mesh->visible());
    mesh->SetEnabled(false);
    EXPECT_FALSE(mesh->visible());
    mesh->SetEnabled(true);
    // The mesh stays enabled; its parent being inactive is enough to hide it.
    model->SetActive(false);
    EXPECT_FALSE(mesh->visible());
}

}  // namespace
