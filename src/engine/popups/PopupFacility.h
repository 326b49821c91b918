#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/popups/PopupContent.h"
#include "engine/ui/TouchDetector.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Object;
class Popup;
class World;

// Popups by template name. Every Get makes a fresh copy of the template (so no slot keeps an
// earlier popup's text), hidden, on the facility's own canvas ("Popups", sorting order
// kSortingOrder, surviving scene loads). Show it with Popup::Show; the newest shown is on top.
// Each of its buttons hides it when pressed, and a hidden popup is freed. A popup fetched but
// never shown stays, hidden, on that canvas: show what you fetch.
//
// A template's root must carry a Popup whose slots and buttons the template wires.
class PopupFacility {
public:
    static constexpr int kSortingOrder = 1000;
    static constexpr const char* kCanvasName = "Popups";

    explicit PopupFacility(World& world);
    PopupFacility(const PopupFacility&) = delete;
    PopupFacility& operator=(const PopupFacility&) = delete;

    // By the template's name; a later registration of a name replaces the earlier one.
    void RegisterTemplate(ObjectTemplate popupTemplate);
    bool HasTemplate(std::string_view name) const;
    // A fresh, hidden popup, or nullptr (logged) when the name is unknown or the template is no popup.
    Popup* Get(std::string_view name);
    // Get, SetContent and an animated Show.
    Popup* Show(std::string_view name, const PopupContent& content);

    // Popups shown and not hiding, bottom first.
    std::vector<Popup*> shownPopups() const;
    Popup* topPopup() const;
    Object* canvas();
    TouchDetector& touchDetector() { return touchDetector_; }

    // Raised when a popup is shown (the app prints it).
    UiEvent<Popup&> onShown;

private:
    World& world_;
    std::map<std::string, ObjectTemplate, std::less<>> templates_;
    Ref<Object> canvas_;
    TouchDetector touchDetector_;
};

}  // namespace engine
