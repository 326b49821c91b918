/*
 * Drives a single popup from key presses, polled once per frame, through one shared reference.
 * Create fills that reference and places the popup; the other keys re-read it each time and do
 * nothing while it is empty. DD derives the popup's phase from its shown flag, its alpha and
 * whether its object is active.
 */
#include "shell/devtools/TestPopupOder.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/popups/Popup.h"
#include "engine/popups/PopupFacility.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"

using engine::Log;

namespace {

std::string Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

void TestPopupOder::OnFirstFrame() {
    vectorPos = {0.f, 900.f, 0.f};
    vectorAncPos = {0.f, -900.f};
}

void TestPopupOder::OnFrame() {
    engine::Input& input = world().input();
    if (input.GetKeyDown("g")) Create();
    if (input.GetKeyDown("s")) {
        Log::Info("S");
        if (auto* p = popupNews.get()) p->Show();
    }
    if (input.GetKeyDown("h")) {
        Log::Info("H");
        if (auto* p = popupNews.get()) p->Hide();
    }
    if (input.GetKeyDown("d")) {
        Log::Info("D");
        if (auto* p = popupNews.get()) world().Destroy(p->object());
    }
    if (input.GetKeyDown("q")) {
        // Create, Show and Hide run within one frame, so Hide arrives before any fade-in has had a
        // frame to play.
        Create();
        if (auto* p = popupNews.get()) {
            p->Show();
            p->Hide();
        }
    }
}

void TestPopupOder::Create() {
    // Overwrites the reference, so later S, H and D presses act on the popup obtained last.
    popupNews = world().Service<engine::PopupFacility>().Get(kPopupName);
    engine::Popup* p = popupNews.get();
    if (p == nullptr) return;  // the facility logged the unknown name
    p->object()->localPosition = vectorPos;
    if (auto* rect = p->GetComponent<engine::UiRect>()) rect->setAnchoredPosition(vectorAncPos);
}

void TestPopupOder::DD() {
    engine::Popup* p = popupNews.get();
    if (p == nullptr) return;
    engine::Object* o = p->object();
    float alpha = p->group()->alpha();
    bool shown = p->isShown();
    // The view keeps no phase of its own: a fade still under way tells showing from shown.
    Log::Info("IsShowing = " + Flag(shown && alpha < 1.f));
    // No longer shown but still active means the hide has not finished. Once the object is
    // inactive, IsHidden turns True instead, so the two are never True together.
    Log::Info("IsHiding = " + Flag(!shown && o->activeSelf()));
    Log::Info("IsHidden = " + Flag(!shown && !o->activeSelf()));
    Log::Info("IsVisible = " + Flag(o->activeInTree() && engine::CanvasGroup::EffectiveAlpha(o) > 0.f));
    Log::Info("isActiveAndEnabled = " + Flag(p->enabled() && o->activeInTree()));
}
