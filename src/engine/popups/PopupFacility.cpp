/*
 * Get copies a registered template onto the facility's canvas and wires the copy: a button press
 * hides it, being shown moves it to the front and being hidden destroys it. Show adds the content
 * and starts the popup. The order of the canvas's children serves as the stacking order, which
 * shownPopups and topPopup read back.
 */
#include "engine/popups/PopupFacility.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/popups/Popup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

PopupFacility::PopupFacility(World& world) : world_(world), touchDetector_(world) {}

void PopupFacility::RegisterTemplate(ObjectTemplate popupTemplate) {
    // The name is copied out before the next line moves the template away.
    std::string name = popupTemplate.name();
    templates_[name] = std::move(popupTemplate);
}

bool PopupFacility::HasTemplate(std::string_view name) const {
    return templates_.find(name) != templates_.end();
}

Object* PopupFacility::canvas() {
    // An empty Ref means no canvas yet or one that is gone, and either way a new one is made.
    if (Object* c = canvas_.get()) return c;
    Object* c = world_.CreateObject(kCanvasName);
    c->AddComponent<UiRect>();
    c->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    world_.KeepAcrossSceneLoads(c);
    canvas_ = Ref<Object>(c);
    return c;
}

Popup* PopupFacility::Get(std::string_view name) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::Error("Popup template not found: " + std::string(name));
        return nullptr;
    }
    Object* parent = canvas();
    // Held in a batch so the copy is made inactive before any of its creation steps run.
    world_.BeginCreationBatch();
    Object* root = it->second.Instantiate(world_, parent, false);
    Popup* popup = root ? root->GetComponent<Popup>() : nullptr;
    if (root != nullptr) root->SetActive(false);
    // Results are checked after this call, so the batch is closed on the failure path too.
    world_.EndCreationBatch();
    if (popup == nullptr) {
        Log::Error("Popup template " + std::string(name) + " makes no popup");
        // Without this the unusable copy would stay on the canvas.
        if (root != nullptr) world_.Destroy(root);
        return nullptr;
    }
    root->setName(std::string(name));
    popup->templateName_ = std::string(name);
    // The listeners hold this reference and test it when they run, rather than relying on a raw
    // pointer.
    Ref<Popup> ref(popup);
    for (auto& b : popup->buttons) {
        if (Button* button = b.get()) {
            button->onClick.AddSceneListener([ref] {
                if (Popup* p = ref.get()) p->Hide();
            });
        }
    }
    // Captures this, so the facility must outlive the popups it made.
    popup->onShown.AddSceneListener([this, ref] {
        if (Popup* p = ref.get()) {
            // Moved before the event is raised, so a handler already finds the popup last among
            // the children.
            p->object()->MakeLastChild();
            onShown.Invoke(*p);
        }
    });
    popup->onHidden.AddSceneListener([this, ref] {
        if (Popup* p = ref.get()) world_.Destroy(p->object());
    });
    return popup;
}

Popup* PopupFacility::Show(std::string_view name, const PopupContent& content) {
    Popup* p = Get(name);
    if (p == nullptr) return nullptr;
    // Set before showing, so the popup appears with its texts in place.
    p->SetContent(content);
    p->Show(true);
    return p;
}

std::vector<Popup*> PopupFacility::shownPopups() const {
    std::vector<Popup*> out;
    Object* c = canvas_.get();
    if (c == nullptr) return out;
    for (Object* child : c->children()) {
        Popup* p = child->GetComponent<Popup>();
        // Leaves out popups that were fetched but not shown, and children without a Popup.
        if (p != nullptr && child->activeInTree() && p->isShown()) out.push_back(p);
    }
    return out;
}

Popup* PopupFacility::topPopup() const {
    std::vector<Popup*> shown = shownPopups();
    return shown.empty() ? nullptr : shown.back();
}

}  // namespace engine
