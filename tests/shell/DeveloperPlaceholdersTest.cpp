/*
 * Checks in a live scene that, of the calls made here on the devtools placeholders, only
 * ChangeText with a label has an effect, and that the null label, the URL calls and the idle
 * component leave the log empty.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "shell/devtools/AnimationScriptManager.h"
#include "shell/devtools/InventoryPetsManager.h"
#include "shell/devtools/SFSafariView.h"
#include "support/EngineTest.h"

namespace {

class DeveloperPlaceholdersTest : public qvtest::EngineTest {};

TEST_F(DeveloperPlaceholdersTest, ChangeTextSetsTheLabelAndTheRestDoNothing) {
    LoadEmptyScene();
    engine::Object* o = world().CreateObject("Holder");
    auto* label = o->AddComponent<engine::Label>();
    label->text = "old";
    o->AddComponent<InventoryPetsManager>();
    stepFrames(1);
    // Drops the lines from scene loading and set-up, so the final check sees only what comes
    // after.
    log().Clear();
    AnimationScriptManager().ChangeText(label, "new");
    AnimationScriptManager().ChangeText(nullptr, "ignored");
    SFSafariView::LaunchUrl("https://127.0.0.1/");
    SFSafariView::Dismiss();
    stepFrames(3);
    EXPECT_EQ(label->text, "new");
    EXPECT_TRUE(log().lines().empty()) << log().Dump();
}

}  // namespace
