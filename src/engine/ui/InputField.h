#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A one-line text entry. Selecting an interactable field focuses it; typing changes its text,
// each change notifying onValueChanged with the new text; ending the edit (or losing the
// selection while focused) notifies onEndEdit. The text is cut at characterLimit (0: no limit of
// its own) and never exceeds kMaxTextLength bytes, since typed text comes from outside.
// The text label shows the text (asterisks for a password field); the placeholder shows while
// the text is empty.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, Password };
    static constexpr size_t kMaxTextLength = 16 * 1024;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    Ref<TextGraphic> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    // Appends as typing does: one change (and one notification) per character.
    void Type(std::string_view typed);
    bool isFocused() const { return focused_; }
    void Focus();
    // Ends editing: onEndEdit with the text, if focused.
    void EndEdit();
    // What the text label shows.
    std::string shownText() const;

    void OnSelect() override;
    void OnDeselect() override;

private:
    std::string Limit(std::string_view value) const;
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
