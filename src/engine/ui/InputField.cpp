/*
 * Holds the text of an entry field and keeps its label and placeholder in step with it. Setting
 * text cuts it to the limits in one go, while typing appends character by character; both store
 * the text first, then call Show, then notify, so listeners find the label already up to date.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

namespace engine {
namespace {
// Length of the longest prefix of at most maxChars characters (UTF-8) and maxBytes bytes that
// does not split a character.
size_t PrefixLength(std::string_view s, size_t maxChars, size_t maxBytes) {
    // Counts whole characters from their lead bytes. "aé" takes 3 bytes, so with maxBytes 2 the
    // result is 1, not half of the é.
    size_t i = 0, chars = 0;
    while (i < s.size() && chars < maxChars) {
        size_t len = 1;
        auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0xF0)
            len = 4;
        else if (b >= 0xE0)
            len = 3;
        else if (b >= 0xC0)
            len = 2;
        if (i + len > s.size() || i + len > maxBytes) break;
        i += len;
        ++chars;
    }
    return i;
}
}  // namespace

std::string InputField::Limit(std::string_view value) const {
    // A character takes at least one byte, so the byte count serves as "no character limit".
    size_t maxChars = characterLimit > 0 ? static_cast<size_t>(characterLimit) : value.size();
    return std::string(value.substr(0, PrefixLength(value, maxChars, kMaxTextLength)));
}

void InputField::SetText(std::string_view value) {
    std::string limited = Limit(value);
    // Compared after cutting: with a limit of 3, setting "abcd" over "abc" changes and notifies
    // nothing.
    if (limited == text_) return;
    text_ = std::move(limited);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    text_ = Limit(value);
    Show();
}

void InputField::Type(std::string_view typed) {
    size_t chars = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so this counts characters, not bytes.
    for (unsigned char c : text_) chars += (c & 0xC0) != 0x80 ? 1 : 0;
    size_t i = 0;
    while (i < typed.size()) {
        size_t len = PrefixLength(typed.substr(i), 1, typed.size() - i);
        if (len == 0) len = 1;  // a broken byte is typed as it is
        if (characterLimit > 0 && chars >= static_cast<size_t>(characterLimit)) break;
        if (text_.size() + len > kMaxTextLength) break;
        text_.append(typed.substr(i, len));
        i += len;
        ++chars;
        Show();
        onValueChanged.Invoke(text_);
    }
}

void InputField::Focus() {
    if (IsInteractable()) focused_ = true;
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the call, so a listener that calls EndEdit again does not notify twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() { Focus(); }

void InputField::OnDeselect() { EndEdit(); }

std::string InputField::shownText() const {
    if (contentType == ContentType::Password) {
        size_t chars = 0;
        for (unsigned char c : text_) chars += (c & 0xC0) != 0x80 ? 1 : 0;
        return std::string(chars, '*');
    }
    return text_;
}

void InputField::Show() {
    if (TextGraphic* t = textComponent.get()) {
        t->text = shownText();
        // Typed tags must show as they were typed, not act as markup.
        t->richText = false;
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

}  // namespace engine
