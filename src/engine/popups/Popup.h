#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/popups/PopupContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/View.h"

namespace engine {

// A popup made from a template of the popup facility: a view with ordered text slots and ordered
// buttons, both wired by the template. The facility makes every button hide its popup when
// pressed (a scene listener, so it runs before the content's callbacks) and frees the popup once
// hidden.
class Popup : public View {
public:
    Popup() { showScaleFrom = 0.8f; }

    std::vector<Ref<TextGraphic>> textSlots;
    std::vector<Ref<Button>> buttons;

    const std::string& templateName() const { return templateName_; }
    void SetContent(const PopupContent& content);
    // False (logged) when there is no such slot.
    bool SetText(size_t slot, const std::string& text);
    std::string text(size_t slot) const;
    size_t textSlotCount() const { return textSlots.size(); }
    size_t buttonCount() const { return buttons.size(); }
    Button* button(size_t index) const;
    Button* lastButton() const;

private:
    friend class PopupFacility;
    std::string templateName_;
};

}  // namespace engine
