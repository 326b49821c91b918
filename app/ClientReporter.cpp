/*
 * Writes popups and scene changes to an output function as text. Popups arrive through a listener
 * that the constructor adds to the world's popup facility and the destructor removes, while
 * AfterFrame finds scene changes by comparing the active scene's handle with the last one seen.
 * The world and the driver are held by reference and must outlive the reporter, and out has to be
 * callable, as it is called without a test.
 */
#include "app/ClientReporter.h"

#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiDriver.h"

namespace {

std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out.push_back(c);
        }
    }
    return out;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

// An object counts as under itself, so a text on the button's own object is a caption too.
bool IsUnder(const engine::Object* o, const engine::Object* ancestor) {
    for (; o != nullptr; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

}  // namespace

ClientReporter::ClientReporter(engine::World& world, engine::UiDriver& driver, Output out)
    : world_(world), driver_(driver), out_(std::move(out)) {
    // The listener holds this, so it must be removed before the reporter goes away.
    listener_ = world_.Service<engine::PopupFacility>().onShown.AddListener(
        [this](engine::Popup& popup) { out_(DescribePopup(popup, world_.clock().unscaledTime())); });
}

ClientReporter::~ClientReporter() {
    world_.Service<engine::PopupFacility>().onShown.RemoveListener(listener_);
}

std::string ClientReporter::DescribePopup(const engine::Popup& popup, double atSeconds) {
    std::string out = "== popup " + popup.templateName() + " at " + Seconds(atSeconds) + "\n";
    // The text slots that are no button's caption, then each button with its caption.
    for (size_t i = 0; i < popup.textSlotCount(); ++i) {
        const engine::TextGraphic* slot = popup.textSlots[i].get();
        // A null slot is skipped but still counted, so the printed number is the slot's index:
        // with slot 1 null the output has text 0 and text 2.
        if (slot == nullptr) continue;
        bool caption = false;
        for (const auto& b : popup.buttons) {
            if (const engine::Button* button = b.get(); button && IsUnder(slot->object(), button->object()))
                caption = true;
        }
        if (!caption) out += "  text " + std::to_string(i) + ": " + OneLine(slot->text) + "\n";
    }
    for (const auto& b : popup.buttons) {
        const engine::Button* button = b.get();
        if (button == nullptr) continue;
        std::string captionText;
        for (const engine::TextGraphic* t :
             button->object()->GetComponentsInChildren<engine::TextGraphic>()) {
            captionText = t->text;
            // The first text found is the caption; a button without one is printed with an empty
            // caption.
            break;
        }
        out += "  button " + button->object()->path() + ": " + OneLine(captionText) + "\n";
    }
    out.pop_back();
    return out;
}

void ClientReporter::AfterFrame() {
    // This stands before the scene test on purpose: a scene found below sets dumpPending_, and the
    // dump waits for the next call. In the other order it would come in the same frame.
    if (dumpPending_) {
        dumpPending_ = false;
        std::string dump = driver_.Dump();
        out_("-- on screen\n" + (dump.empty() ? std::string("(nothing)\n") : dump) + "--");
    }
    const engine::SceneInfo& scene = world_.scenes().activeScene();
    if (scene.handle != sceneHandle_) {
        sceneHandle_ = scene.handle;
        out_("== scene " + scene.name + " (build " + std::to_string(scene.buildIndex) + ") at " +
             Seconds(world_.clock().unscaledTime()));
        dumpPending_ = true;
    }
}
