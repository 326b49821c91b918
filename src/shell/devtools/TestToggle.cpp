#include "shell/devtools/TestToggle.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

namespace {

void Wire(engine::Toggle* toggle, engine::Ref<engine::CanvasGroup> group) {
    if (toggle == nullptr) return;
    // By reference to the group: it may go before the toggle does.
    toggle->onValueChanged.AddListener([group](bool on) {
        if (auto* g = group.get()) g->setAlpha(on ? 1.f : 0.f);
    });
}

}  // namespace

void TestToggle::OnFirstFrame() {
    Wire(toggle.get(), canvasGroup);
    Wire(toggle1.get(), canvasGroup1);
    Wire(toggle2.get(), canvasGroup2);
}
