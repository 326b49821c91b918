#include "app/ClientReporter.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiDriver.h"
#include "shell/loop/AssetBundleInfoController.h"
#include "shell/loop/AssetBundleManager.h"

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

bool IsUnder(const engine::Object* o, const engine::Object* ancestor) {
    for (; o != nullptr; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

// "40%" gives 40; anything else (a success text) is no percentage.
bool Percent(const std::string& text, int& out) {
    if (text.size() < 2 || text.back() != '%') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size() - 1, out);
    return ec == std::errc{} && end == text.data() + text.size() - 1;
}

}  // namespace

ClientReporter::ClientReporter(engine::World& world, engine::UiDriver& driver, Output out)
    : world_(world), driver_(driver), out_(std::move(out)) {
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
            break;
        }
        out += "  button " + button->object()->path() + ": " + OneLine(captionText) + "\n";
    }
    out.pop_back();
    return out;
}

void ClientReporter::ReportBundleProgress() {
    AssetBundleManager* bundles = AssetBundleManager::instance();
    const AssetBundleInfoController* bar = bundles ? bundles->infoController.get() : nullptr;
    if (bar == nullptr) return;
    const std::string& progress = bar->progressText();
    const std::string& content = bar->contentText();
    bool print = false;
    // Each file sets the content again and each step clears it: a text only once in a row.
    if (!content.empty() && content != barContent_) {
        barContent_ = content;
        print = true;
    }
    if (progress != barProgress_) {
        barProgress_ = progress;
        int percent = 0;
        if (!Percent(progress, percent)) {
            print = print || !progress.empty();
        } else if (barPercent_ < 0 || percent == 0 || percent == 100 ||
                   std::abs(percent - barPercent_) >= kProgressStep) {
            print = true;
        }
    }
    if (!print) return;
    int percent = 0;
    if (Percent(progress, percent)) barPercent_ = percent;
    std::string line = "-- bundles";
    if (!progress.empty()) line += " " + progress;
    if (!content.empty()) line += " " + OneLine(content);
    out_(line);
}

void ClientReporter::AfterFrame() {
    ReportBundleProgress();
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
