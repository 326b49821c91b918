/*
 * Fills and reads a popup's slots and buttons by position. Each lookup checks the index and then
 * the reference, since a slot may exist but point to nothing.
 */
#include "engine/popups/Popup.h"

#include "engine/platform/Log.h"

namespace engine {

void Popup::SetContent(const PopupContent& content) {
    // Stops at the shorter list: three texts on two slots set two.
    for (size_t i = 0; i < content.texts.size() && i < textSlots.size(); ++i) {
        if (TextGraphic* t = textSlots[i].get()) t->text = content.texts[i];
    }
    for (size_t i = 0; i < content.actions.size() && i < buttons.size(); ++i) {
        Button* b = buttons[i].get();
        // Empty callbacks are skipped, because calling an empty std::function throws.
        if (b != nullptr && content.actions[i]) b->onClick.AddListener(content.actions[i]);
    }
}

bool Popup::SetText(size_t slot, const std::string& value) {
    TextGraphic* t = slot < textSlots.size() ? textSlots[slot].get() : nullptr;
    if (t == nullptr) {
        Log::Error("Popup " + templateName_ + " has no text slot " + std::to_string(slot));
        return false;
    }
    t->text = value;
    return true;
}

// An empty result can mean an empty text or no slot, and nothing is logged.
std::string Popup::text(size_t slot) const {
    TextGraphic* t = slot < textSlots.size() ? textSlots[slot].get() : nullptr;
    return t ? t->text : std::string();
}

Button* Popup::button(size_t index) const { return index < buttons.size() ? buttons[index].get() : nullptr; }

// Calling back() on an empty vector is undefined, hence the test.
Button* Popup::lastButton() const { return buttons.empty() ? nullptr : buttons.back().get(); }

}  // namespace engine
